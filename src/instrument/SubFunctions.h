#pragma once
// The sub-function channel (bus function 248) to the instrument's numbered settings, and
// the fixed values of the instrument family that go with some of its sub-codes.
#include <cstdint>

#include "bus/Bus.h"

namespace orvo::Unterfunktion {

constexpr std::int16_t Funktion = 248;
// A write sends the sub-code plus this.
constexpr int Schreibend = 256;

// Sent once before curve, identifier and configuration data; without it the instrument
// refuses those writes.
constexpr int SchreibFreigabe = 249;
constexpr std::int32_t SchreibFreigabeWert = 0x5A3C;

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

}  // namespace orvo::Unterfunktion
