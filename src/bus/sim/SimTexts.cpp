/*
 * Maps library codes to the texts the simulator returns from its text routines: German for the
 * plain code and English when the code carries an offset of 4096. Units, measurands, statuses and
 * value errors remove the offset, look the code up in their own Paar table through the linear
 * search in suche, and fall back to a generic text when nothing matches. Type names work
 * differently: the family comes from the top 12 bits of the type ID and has one text only, with a
 * hex fallback.
 */
#include "bus/sim/SimTexts.h"

#include <cmath>

namespace orvo::sim {
namespace {

// Offset that selects English; for units and measurands, any code at or above it is English.
constexpr int englisch = 4096;

struct Paar {
    int code;
    const char* deutsch;
    const char* englisch;
};

// Returns the first matching entry; a code not in the table gives the fallback in the same
// language.
QString suche(const Paar* tabelle, std::size_t n, int code, bool inEnglisch, const Paar& sonst) {
    for (std::size_t i = 0; i < n; ++i)
        if (tabelle[i].code == code)
            return QString::fromUtf8(inEnglisch ? tabelle[i].englisch : tabelle[i].deutsch);
    return QString::fromUtf8(inEnglisch ? sonst.englisch : sonst.deutsch);
}

constexpr Paar einheiten[] = {
    {1, "°C", "°C"},        {2, "°F", "°F"},      {3, "K", "K"},          {4, "%r.F.", "%RH"},
    {5, "°C TP", "°C DP"},  {6, "g/kg", "g/kg"},  {7, "%", "%"},          {8, "pH", "pH"},
    {9, "mV", "mV"},        {10, "Ohm", "Ohm"},   {11, "Digit", "digit"}, {12, "m/s", "m/s"},
    {18, "mmHg", "mmHg"},   {19, "inHg", "inHg"}, {20, "bar", "bar"},     {21, "mbar", "mbar"},
    {22, "Pa", "Pa"},       {23, "hPa", "hPa"},   {24, "kPa", "kPa"},     {25, "MPa", "MPa"},
    {26, "mmH2O", "mmH2O"}, {27, "psi", "psi"},   {28, "mH2O", "mH2O"},   {71, "inH2O", "inH2O"},
};

constexpr Paar messarten[] = {
    {1, "Temperatur", "temperature"},
    {2, "rel. Feuchte", "rel. humidity"},
    {3, "Taupunkt", "dew point"},
    {4, "abs. Feuchte", "abs. humidity"},
    {5, "Druck", "pressure"},
    {6, "Differenzdruck", "differential pressure"},
    {7, "Strömung", "flow speed"},
    {8, "pH-Wert", "pH value"},
    {9, "Redoxspannung", "redox voltage"},
    {10, "Widerstand", "resistance"},
    {16, "Materialfeuchte", "material moisture"},
};

constexpr Paar status[] = {
    {0, "kein Fehler", "no error"},
    {-1, "Schnittstelle nicht vorhanden", "interface not available"},
    {-20, "Schnittstelle nicht geöffnet", "interface not open"},
    {-22, "Übertragungsfehler", "transmission error"},
    {-23, "keine Antwort vom Gerät", "no answer from the instrument"},
    {-32, "falsche Übertragungsgeschwindigkeit", "wrong transmission speed"},
    {-36, "Wert mit Warnung", "value with warning"},
    {-38, "Funktion nicht unterstützt", "function not supported"},
    {-44, "Wert außerhalb des zulässigen Bereichs", "value out of the permitted range"},
};

constexpr Paar wertFehler[] = {
    {20000, "Messbereich überschritten", "overrange"},
    {20001, "Messbereich unterschritten", "underrange"},
    {20002, "Fühlerbruch", "sensor break"},
    {20003, "Fühlerkurzschluss", "sensor short circuit"},
    {20004, "Batterie leer", "battery low"},
    {20005, "kein Messwert", "no value"},
};

constexpr Paar familien[] = {
    {0x301, "Orvo TH 301", ""}, {0x325, "Orvo RT 325", ""}, {0x425, "Orvo RT 425", ""},
    {0x625, "Orvo RT 625", ""}, {0x925, "Orvo RT 925", ""}, {0x327, "Orvo MF 327", ""},
    {0x328, "Orvo MF 328", ""}, {0x627, "Orvo MF 627", ""}, {0x628, "Orvo MF 628", ""},
    {0x927, "Orvo MF 927", ""}, {0x928, "Orvo MF 928", ""}, {0x337, "Orvo PH 337", ""},
    {0x338, "Orvo PH 338", ""}, {0x370, "Orvo PH 370", ""}, {0x937, "Orvo PH 937", ""},
    {0x938, "Orvo PH 938", ""}, {0x341, "Orvo PR 341", ""}, {0x342, "Orvo PR 342", ""},
    {0x372, "Orvo PR 372", ""}, {0x441, "Orvo PR 441", ""}, {0x442, "Orvo PR 442", ""},
};

}  // namespace

QString EinheitText(std::int32_t code) {
    const bool en = code >= englisch;
    // Unknown units give an empty text. Code 4100 is unit 4 in English, "%RH", while 4200 matches
    // nothing.
    return suche(einheiten, std::size(einheiten), en ? code - englisch : code, en, {0, "", ""});
}

QString MessartText(std::int32_t code) {
    const bool en = code >= englisch;
    return suche(messarten, std::size(messarten), en ? code - englisch : code, en,
                 {0, "Messgröße", "measurand"});
}

QString TypText(std::int32_t typeId) {
    // Shifts the unsigned ID right by 20, so even a negative ID yields its top 12 bits: 0x32700000
    // gives family 0x327.
    const int familie = static_cast<int>(static_cast<std::uint32_t>(typeId) >> 20);
    for (const Paar& p : familien)
        if (p.code == familie) return QString::fromLatin1(p.deutsch);
    // An unknown family is named by its upper-case hex digits: family 0xABC gives "Orvo ABC".
    return QStringLiteral("Orvo ") + QString::number(familie, 16).toUpper();
}

QString StatusText(std::int32_t statusCode) {
    // German statuses are 0 or negative; the English ones arrive shifted up by 4096.
    const bool en = statusCode > englisch / 2;
    return suche(status, std::size(status), en ? statusCode - englisch : statusCode, en,
                 {0, "unbekannter Fehler", "unknown error"});
}

QString WertFehlerText(double value) {
    // Value errors start at 20000, so English ones start at 24096, and anything lower is read as
    // German.
    const bool en = value >= 20000.0 + englisch;
    // Floors before the lookup, so 20002.7 still finds code 20002.
    const double code = std::floor(en ? value - englisch : value);
    // Codes above 2e9 are looked up as 0, which no entry has, so huge values get the generic text.
    return suche(wertFehler, std::size(wertFehler), code > 2.0e9 ? 0 : static_cast<int>(code), en,
                 {0, "Messwertfehler", "value error"});
}

}  // namespace orvo::sim
