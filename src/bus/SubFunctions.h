#pragma once
// Bus function 248 reaches an instrument's numbered settings: the double carries the
// sub-code for a read and the sub-code + 256 for a write, the integer carries the data both
// ways. Here too the fixed values of the instrument family that go with some sub-codes.
#include <cstdint>

#include "bus/Bus.h"

namespace orvo::SubFunktion {

constexpr std::int16_t Funktion = 248;
// A write sends the sub-code plus this.
constexpr int Schreibend = 256;

// Sub-code 0 selects the state of the sub-function space.
constexpr int Zustand = 0;
constexpr std::int32_t ZustandNormal = 0;
constexpr std::int32_t ZustandLoggerIds = 1;
constexpr std::int32_t ZustandHistorie = 2;

// Sent once before curve, identifier and configuration data; without it the instrument
// refuses those writes.
constexpr int SchreibFreigabe = 249;
constexpr std::int32_t SchreibFreigabeWert = 0x5AA5;

// Makes a resistance thermometer measure its sensor's resistance for an adjustment.
constexpr int Messbefehl = 12;
constexpr std::int32_t MessbefehlWert = 0x00A5;

// A read: the integer goes out as 0 and carries the answer.
inline Bus::Antwort Lesen(Bus& b, int adresse, int sub) {
    return b.Senden(static_cast<std::int16_t>(adresse), Funktion, sub, 0);
}
inline Bus::Antwort Schreiben(Bus& b, int adresse, int sub, std::int32_t zahl) {
    return b.Senden(static_cast<std::int16_t>(adresse), Funktion, sub + Schreibend, zahl);
}

}  // namespace orvo::SubFunktion
