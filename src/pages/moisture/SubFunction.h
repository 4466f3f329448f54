#pragma once
// Requests of the sub-function channel (function 248) within a transfer:
// the double carries the sub-code (+ 256 for a write), the integer the data both ways.
#include <cstdint>

#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/SubFunctions.h"

namespace orvo {

// The sub-function channel at the address the transfer took for its instrument.
inline Bus::Antwort UnterfunktionLesen(const BusTransfer& transfer, int code) {
    return SubFunktion::Lesen(bus(), transfer.adresse, code);
}

inline Bus::Antwort UnterfunktionSchreiben(const BusTransfer& transfer, int code,
                                           std::int32_t zahl) {
    return SubFunktion::Schreiben(bus(), transfer.adresse, code, zahl);
}

// Signed 16-bit data arrives as 0..65535.
constexpr std::int32_t Vorzeichen16(std::int32_t wort) {
    return wort > 32767 ? wort - 65536 : wort;
}

}  // namespace orvo
