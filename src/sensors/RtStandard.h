#pragma once
// Standard sensor curves (Pt100 after EN 60751, Ni100 after DIN 43760), the support
// temperatures the regressions evaluate their fit at, and the texts of curve values.
#include <QString>
#include <array>
#include <vector>

namespace orvo {

constexpr int RtPunktzahl = 50;  // support points of every instrument curve
// A curve value that could not be read (or was not acknowledged).
constexpr float RtUngelesen = -999999.0f;

// One row of the curve editor: the texts of its resistance and temperature cells.
struct RtZeile {
    QString widerstand;
    QString temperatur;
    bool operator==(const RtZeile&) const = default;
};
using RtTabelle = std::vector<RtZeile>;

double Pt100Widerstand(double t);
double Ni100Widerstand(double t);

// The support temperatures of the whole program; the standard set from the start.
extern std::array<double, RtPunktzahl> RtStuetzpunkte;
void StuetzpunkteStandard();
void StuetzpunkteWerksschein();

// The fixed Pt100 table and the Ni100 curve, as the buttons put them into the editor.
RtTabelle Pt100Tabelle();
RtTabelle Ni100Tabelle();
// The resistance of the Pt100 table's row i (0-based), as the adjustments start from it.
double Pt100TabellenWiderstand(int i);
double Pt100TabellenTemperatur(int i);

// Editor texts: resistance "0.00000", temperature "0.000"; "---" for an unread value.
QString WiderstandText(float wert);
QString TemperaturText(float wert);
// A resistance an adjustment computed: five decimals, the fifth a 0 from 100 ohms on.
QString ErgebnisText(double wert);

}  // namespace orvo
