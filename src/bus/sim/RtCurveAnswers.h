#pragma once
// What a simulated resistance thermometer answers on the sub-function channel: its curve
// flag word, the user curve's points and last change, and the resistance measurement.
#include <QDateTime>
#include <cstdint>

#include "bus/sim/BusDescription.h"

namespace orvo::sim {

// `code` is the request's double: the sub-code, plus 256 for a write.
std::int16_t RtKurveBeantworten(SimInstrument& instrument, int code, std::int32_t& integer,
                                const QDateTime& jetzt);

}  // namespace orvo::sim
