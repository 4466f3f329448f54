#pragma once
// The material-moisture part of a simulated instrument: its material groups, user curves,
// the internal value that settles after some polls, and the favourite materials, all
// reached through the sub-function channel (function 248).
#include <QJsonValue>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "bus/SubFunctions.h"

namespace orvo::sim {

// One user curve as the instrument stores it: 16-bit words.
struct SimFeuchteKurve {
    std::array<std::int32_t, 3> name{};  // character pairs, first in the low byte
    std::int32_t nass = 2000;            // thresholds × 100
    std::int32_t trocken = 800;
    std::int32_t komp = 0;               // signed; 32767 = wood
    std::array<std::int32_t, 20> ref{};  // signed, × 100
    std::array<std::int32_t, 20> feuchte{};
};

struct SimFeuchte {
    std::array<std::int32_t, 4> gruppen{};  // materials of the groups h, b, P, S
    std::int32_t kurvenzahl = 4;            // what sub-code 16 reports (may exceed 4)
    std::array<SimFeuchteKurve, 4> kurven{};
    double letzteAenderung = 0;  // day number of the last curve change
    std::int32_t interner = 0;   // internal value × 100
    int beruhigt = 1;            // the poll of sub-code 8 that first gives the value; 0: never
    int abfragen = 0;            // polls since the last start of a measurement
    std::int32_t favoritenzahl = 0;
    std::array<std::int32_t, 8> favoriten{};
    bool freigegeben = false;  // the write-enable was sent
};

// The write-enable value the instruments of the family expect with sub-code 249.
constexpr std::int32_t SimSchreibFreigabe = SubFunktion::SchreibFreigabeWert;

// Reads the "moisture" object of an instrument; nothing with the reason in `fehler`.
std::optional<SimFeuchte> FeuchteLesen(const QJsonValue& v, QString& fehler);
// Back into its JSON form, keeping unknown keys of `vorher`.
QJsonValue FeuchteJson(const SimFeuchte& f, const QJsonValue& vorher);

// Function 248 on an instrument with a moisture part: the sub-code (+ 256 for a write) in
// the double, the data in the integer. `tagzahl` gives the instrument's time of the request,
// asked only by a write (it costs a conversion to local time).
std::int16_t FeuchteAntwort(SimFeuchte& f, std::span<double> values, std::int32_t& integer,
                            const std::function<double()>& tagzahl);

}  // namespace orvo::sim
