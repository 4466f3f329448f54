#pragma once
// What a simulated instrument answers to one request on one of its channels.
#include <QDateTime>
#include <cstdint>
#include <span>

#include "bus/sim/BusDescription.h"

namespace orvo::sim {

// `kanal` counts from 0; `jetzt` is the PC's time, from which the instrument's clock and a
// running logger advance.
std::int16_t Beantworten(SimInstrument& instrument, int kanal, int function,
                         std::span<double> values, std::int32_t& integer, const QDateTime& jetzt);

// The bulk read of the logger IDs (KLTransmitString function 3): `anzahl` bytes of the IDs
// one after another, as far as the buffer holds them.
std::int16_t LoggerIdsLesen(SimInstrument& instrument, QByteArray& puffer, std::int32_t anzahl);

}  // namespace orvo::sim
