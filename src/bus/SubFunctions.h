#pragma once
// Bus function 248 reaches an instrument's numbered settings: the double carries the
// sub-code for a read and the sub-code + 256 for a write, the integer carries the data.
#include <cstdint>

namespace orvo::SubFunktion {

constexpr std::int16_t Funktion = 248;
constexpr int Schreiben = 256;  // added to the sub-code of a write

// Sub-code 0 selects the state of the sub-function space.
constexpr int Zustand = 0;
constexpr std::int32_t ZustandNormal = 0;
constexpr std::int32_t ZustandLoggerIds = 1;
constexpr std::int32_t ZustandHistorie = 2;

// Written with this value before an instrument takes curve or ID words.
constexpr int Freigabe = 249;
constexpr std::int32_t FreigabeWert = 0x5AA5;

}  // namespace orvo::SubFunktion
