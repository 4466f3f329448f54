#pragma once
// A resistance thermometer for the backup tests: an alarm channel, corrections, the
// power-off time and a 50-point user curve in use; no logger records.
#include <string>

#include "rtcurve/RtThermometer.h"

namespace orvo::test {

inline std::string SicherungsBus(const std::string& typId = "32500123") {
    std::string json = Thermometer(
        15, R"("count": 50, )" + Pt100Punkte(0.5),
        R"("powerOff": 30, "channels": [{"kind": 1, "unit": 1, "decimals": 1, "min": -200,
           "max": 850, "value": 21.5,
           "alarm": {"on": true, "horn": false, "min": 0, "max": 50, "delay": 5},
           "corrections": {"offset": 0, "scale": 0}}], )");
    json.replace(json.find("32500123"), 8, typId);
    return json;
}

}  // namespace orvo::test
