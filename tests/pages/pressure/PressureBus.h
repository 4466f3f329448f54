#pragma once
// A pressure handheld at address 4 for the pressure page's tests: `einstellungen` holds
// settings beside the defaults (sub-code → value, JSON), `extra` further keys of its
// pressure configuration (each after a comma), `datensaetze` the records its logger holds.
#include <string>

namespace orvo::test {

inline std::string DruckBus(const std::string& einstellungen = {}, const std::string& extra = {},
                            int datensaetze = 0) {
    return R"({"instruments": [{"address": 4, "typeId": "34100008", "version": 11,
        "channels": [{"kind": 5, "unit": 21, "decimals": 1, "min": 0, "max": 2000,
                      "value": 1013.2}],
        "logger": {"on": true, "cyclic": true, "cycle": 1, "state": 7, "records": )" +
           std::to_string(datensaetze) + R"(},
        "pressure": {"settings": {)" +
           einstellungen + "}" + extra + "}}]}";
}

}  // namespace orvo::test
