#pragma once
// Requests of the sub-function channel (function 248) at an instrument's base address:
// the double carries the sub-code (+ 256 for a write), the integer the data both ways.
#include <cstdint>

#include "bus/Bus.h"
#include "bus/SubFunctions.h"
#include "instrument/Instrument.h"

namespace orvo {

// The sub-function channel at the instrument's base address.
inline Bus::Antwort UnterfunktionLesen(const Geraet& g, int code) {
    return SubFunktion::Lesen(bus(), g.Basisadresse, code);
}

inline Bus::Antwort UnterfunktionSchreiben(const Geraet& g, int code, std::int32_t zahl) {
    return SubFunktion::Schreiben(bus(), g.Basisadresse, code, zahl);
}

// Signed 16-bit data arrives as 0..65535.
constexpr std::int32_t Vorzeichen16(std::int32_t wort) {
    return wort > 32767 ? wort - 65536 : wort;
}

}  // namespace orvo
