/*
 * Simulates a pressure handheld's configuration. A constant table gives each setting's sub-code,
 * default, accepted range and signedness. StandardDruck fills a new configuration from that table,
 * and DruckBeantworten routes function 194 to the display-unit write and other functions to the
 * sub-function handler. Table settings are read or written only while the sub-function state is 0.
 * The state itself and the tare are handled before that check.
 */
#include "bus/sim/PressureAnswers.h"

#include <algorithm>
#include <cmath>

#include "bus/Bus.h"

namespace orvo::sim {
namespace {

struct Einstellung {
    int subCode;
    std::int32_t standard, min, max;
    bool vorzeichen;  // travels as a signed 16-bit number
};

// The instrument's settings with their defaults and the ranges it accepts.
constexpr Einstellung einstellungen[] = {
    {9, 30, 4, 121, false},
    {8, 0, 0, 3, false},
    {7, 0, 0, 120, false},
    {10, 0, 0, 1, false},
    {11, 2, 0, 4, false},
    {12, 100, -19999, 19999, true},
    {14, 2, 0, 3, false},
    {15, 0, 0, 2, false},
    {16, 10, 1, 60, false},
    {22, 0, 0, 3, false},
    {28, 2, 0, 4, false},
    {27, 1250, 100, 32000, false},
    {21, 10000, 1000, 19999, false},
    {20, 200, -1000, 10000, true},
    {19, 10132, 1000, 19999, false},
    {23, 1, 0, 2, false},
    {24, 5, 0, 1000, false},
};

constexpr int zustandCode = 0;
constexpr int taraCode = 32;
// Added to a sub-code to mark a write.
constexpr int schreiben = 256;

const Einstellung* einstellung(int subCode) {
    for (const Einstellung& e : einstellungen)
        if (e.subCode == subCode) return &e;
    return nullptr;
}

// The bus carries 16 bits: what the instrument holds, as 0..65535.
std::int32_t alsWort(std::int32_t wert) {
    // A stored -1000 travels as 64536.
    return wert & 0xFFFF;
}

std::int16_t subFunktion(SimDruck& d, double selektor, std::int32_t& integer) {
    const long code = std::lround(selektor);
    const bool schreibt = code >= schreiben;
    const int subCode = static_cast<int>(schreibt ? code - schreiben : code);
    if (subCode == zustandCode) {
        if (schreibt)
            d.state = integer;
        else
            integer = d.state;
        return BusStatus::Ok;
    }
    if (subCode == taraCode && schreibt) {
        // Only tare values 1 and 2 are accepted.
        if (integer != 1 && integer != 2) return BusStatus::Bereich;
        d.tare = integer;
        return BusStatus::Ok;
    }
    const Einstellung* e = einstellung(subCode);
    const auto gehalten = d.settings.find(subCode);
    // Another page's sub-function state hides the configuration.
    if (!e || gehalten == d.settings.end() || d.state != 0) return BusStatus::NichtUnterstuetzt;
    if (!schreibt) {
        integer = alsWort(gehalten->second);
        return BusStatus::Ok;
    }
    std::int32_t neu = integer;
    // Signed settings accept the 16-bit pattern, so 65516 becomes -20 before the range check.
    if (e->vorzeichen && neu > 32767 && neu <= 65535) neu -= 65536;
    if (neu < e->min || neu > e->max) {
        // A rejected value returns the kept one in integer.
        integer = alsWort(gehalten->second);
        return BusStatus::Bereich;
    }
    gehalten->second = neu;
    return BusStatus::Ok;
}

// The display unit is the unit of channel 1.
std::int16_t einheitSchreiben(SimInstrument& g, const SimDruck& d, std::int32_t& integer) {
    SimKanal& k = g.channels.front();
    // The unit cannot change while the logger holds records.
    if (g.logger && g.logger->records > 0) return BusStatus::NichtUnterstuetzt;
    if (std::find(d.units.begin(), d.units.end(), integer) == d.units.end()) {
        integer = k.unit;
        return BusStatus::Bereich;
    }
    k.unit = integer;
    return BusStatus::Ok;
}

}  // namespace

SimDruck StandardDruck() {
    SimDruck d;
    for (const Einstellung& e : einstellungen) d.settings[e.subCode] = e.standard;
    d.units = {21, 20, 22, 24, 25, 27, 28, 71, 18, 19, 0};
    return d;
}

std::int16_t DruckBeantworten(SimInstrument& g, int function, std::span<double> values,
                              std::int32_t& integer) {
    if (!g.pressure) return BusStatus::NichtUnterstuetzt;
    if (function == 194) return einheitSchreiben(g, *g.pressure, integer);
    return subFunktion(*g.pressure, values[0], integer);
}

}  // namespace orvo::sim
