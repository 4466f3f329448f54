#pragma once
// How the bus splits singles and dates into two 16-bit halves. The simulator and the test
// library use these; the vendor library brings its own.
#include <cstdint>

namespace orvo::BusKonvertierung {

// The single's 32 bits: high half first, low half second.
float IntsToFloat(std::int32_t high, std::int32_t low);
void FloatToInts(float value, std::int32_t& high, std::int32_t& low);

// A date as seconds since 1 January 2000 00:00 in 32 bits, high half first; the result is
// a day number since 30 December 1899 with the time as fraction.
double IntsToDate(std::int32_t high, std::int32_t low);
void DateToInts(double tagzahl, std::int32_t& high, std::int32_t& low);

}  // namespace orvo::BusKonvertierung
