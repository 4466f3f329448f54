#pragma once
// Bus descriptions of a resistance thermometer with a user curve, for the curve tests.
#include <string>

#include "sensors/RtStandard.h"

namespace orvo::test {

// A thermometer at address 1 whose user curve is in use; `kurve` and `extra` hold further
// keys of its curve and of the instrument, each followed by a comma.
inline std::string Thermometer(int version = 15, const std::string& kurve = {},
                               const std::string& extra = {}) {
    return R"({"instruments": [{"address": 1, "typeId": "32500123", "version": )" +
           std::to_string(version) + ", " + extra + R"("rtCurve": {)" + kurve +
           R"("user": true}}]})";
}

// The curve's 50 points: the Pt100 table with every resistance raised by `mehr`.
inline std::string Pt100Punkte(double mehr) {
    std::string json = R"("points": [)";
    for (int i = 0; i < RtPunktzahl; ++i)
        json += (i ? "," : "") + std::string("[") +
                std::to_string(Pt100TabellenWiderstand(i) + mehr) + "," +
                std::to_string(Pt100TabellenTemperatur(i)) + "]";
    return json + "], ";
}

}  // namespace orvo::test
