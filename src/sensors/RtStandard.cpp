/*
 * Computes the Pt100 and Ni100 standard curves and turns curve values into the editor's texts.
 * Three fixed 50-point temperature sets back it: Standard, which fills the Pt100 table and is also
 * the starting value of the program-wide RtStuetzpunkte; Werksschein, the other set the support
 * points can be switched to; and the Ni100 temperatures. RtStuetzpunkte is shared, mutable state
 * that the two Stuetzpunkte functions overwrite whole. The table functions read Standard and not
 * RtStuetzpunkte, so switching the support points never changes the Pt100 table.
 */
#include "sensors/RtStandard.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/Globales.h"

namespace orvo {
namespace {

constexpr std::array<double, RtPunktzahl> Standard = {
    -200, -190, -180, -170, -160, -150, -140, -130, -120, -110, -100, -80, -60, -40, -20, -5,  0,
    5,    20,   40,   60,   80,   100,  120,  140,  160,  180,  200,  220, 250, 280, 310, 340, 370,
    400,  430,  460,  490,  520,  550,  580,  610,  640,  670,  700,  730, 760, 790, 820, 850};

constexpr std::array<double, RtPunktzahl> Werksschein = {
    -200, -180, -160, -140, -120, -100, -80, -60, -40, -20, -10, -5,  0,   5,   10,  20,  30,
    40,   50,   60,   70,   80,   100,  120, 140, 160, 180, 200, 220, 250, 280, 310, 340, 370,
    400,  430,  460,  490,  520,  550,  580, 610, 640, 670, 700, 730, 760, 790, 820, 850};

constexpr std::array<double, RtPunktzahl> Ni100Temperaturen = {
    -60, -55, -50, -45, -40, -35, -30, -25, -20, -16, -12, -10, -8,  -6,  -4,  -2,  0,
    2,   4,   6,   8,   10,  12,  16,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110,
    120, 130, 140, 150, 160, 170, 180, 190, 200, 220, 240, 260, 280, 300, 320, 340};

// A single as the decimal number it stands for (138.5055 rather than 138.50549316...), so
// that its text shows what was written.
double AlsDezimal(float wert) {
    // The buffer starts zeroed and to_chars may use all but its last byte, so the text always ends
    // in a zero for strtod.
    std::array<char, 32> puffer{};
    // Without a format, to_chars writes the shortest text that reads back as the same float, e.g.
    // "138.5055"; strtod turns that into the double nearest 138.5055 rather than the float's exact
    // binary value.
    const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size() - 1, wert);
    // If to_chars fails, the float is only widened.
    return ergebnis.ec == std::errc() ? std::strtod(puffer.data(), nullptr) : wert;
}

double gerundet(double wert, int dezimalen) {
    const double faktor = std::pow(10.0, dezimalen);
    // Example: gerundet(138.50554, 4) gives 1385055.4, rounded to 1385055, then 138.5055; halves
    // round away from zero.
    return std::round(wert * faktor) / faktor;
}

}  // namespace

std::array<double, RtPunktzahl> RtStuetzpunkte = Standard;

void StuetzpunkteStandard() {
    RtStuetzpunkte = Standard;
}

void StuetzpunkteWerksschein() {
    RtStuetzpunkte = Werksschein;
}

double Pt100Widerstand(double t) {
    constexpr double A = 3.9083e-3, B = -5.775e-7, C = -4.183e-12;
    // The C term applies only at and below 0 °C; at 0 both branches give 100 ohms.
    if (t > 0) return 100.0 * (1.0 + A * t + B * t * t);
    return 100.0 * (1.0 + A * t + B * t * t + C * (t - 100.0) * t * t * t);
}

double Ni100Widerstand(double t) {
    const double t2 = t * t;
    return 100.0 *
           (1.0 + 5.485e-3 * t + 6.65e-6 * t2 + 2.805e-11 * t2 * t2 + 2.111e-17 * t2 * t2 * t2);
}

double Pt100TabellenWiderstand(int i) {
    // at() throws std::out_of_range for any i outside 0..49.
    const double t = Standard.at(static_cast<std::size_t>(i));
    // The table holds this one point with three decimals only.
    if (t == -110) return 56.193;
    const double r = Pt100Widerstand(t);
    // Below 100 ohms five decimals, from 100 on four, the same split ErgebnisText uses for its
    // text.
    return gerundet(r, r < 100 ? 5 : 4);
}

double Pt100TabellenTemperatur(int i) {
    return Standard.at(static_cast<std::size_t>(i));
}

RtTabelle Pt100Tabelle() {
    RtTabelle t;
    // Each row holds the resistance text with five decimals and the temperature text with three.
    for (int i = 0; i < RtPunktzahl; ++i)
        t.push_back({ZahlText(Pt100TabellenWiderstand(i), 5),
                     ZahlText(Standard[static_cast<std::size_t>(i)], 3)});
    return t;
}

RtTabelle Ni100Tabelle() {
    RtTabelle t;
    for (double temperatur : Ni100Temperaturen)
        t.push_back({ErgebnisText(Ni100Widerstand(temperatur)), ZahlText(temperatur, 3)});
    return t;
}

QString WiderstandText(float wert) {
    // The sentinel is compared exactly, which matches any value stored from the same float
    // constant.
    return wert == RtUngelesen ? QStringLiteral("---") : ZahlText(AlsDezimal(wert), 5);
}

QString TemperaturText(float wert) {
    return wert == RtUngelesen ? QStringLiteral("---") : ZahlText(AlsDezimal(wert), 3);
}

QString ErgebnisText(double wert) {
    // From 100 ohms on, only four decimals are formatted and a '0' is appended, so 138.50554
    // becomes "138.5055" + "0" = "138.50550".
    return wert < 100 ? ZahlText(wert, 5) : ZahlText(wert, 4) + QLatin1Char('0');
}

}  // namespace orvo
