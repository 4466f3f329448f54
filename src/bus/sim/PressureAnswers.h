#pragma once
// What a simulated pressure handheld answers to its configuration requests.
#include <cstdint>
#include <span>

#include "bus/sim/BusDescription.h"

namespace orvo::sim {

// Function 248 (sub-codes in the double, + 256 to write; data in the integer) and 194 (the
// display unit written). -38 for an instrument without a pressure configuration.
std::int16_t DruckBeantworten(SimInstrument& instrument, int function, std::span<double> values,
                              std::int32_t& integer);

}  // namespace orvo::sim
