/*
 * Packs singles and dates into two 16-bit halves and back; when joining, only the low 16 bits of
 * each argument count.
 */
#include "bus/BusConversions.h"

#include <bit>
#include <cmath>

namespace orvo::BusKonvertierung {
namespace {
constexpr double tag2000 = 36526.0;  // day number of 1 January 2000
constexpr double sekundenProTag = 86400.0;

std::uint32_t joined(std::int32_t high, std::int32_t low) {
    return (static_cast<std::uint32_t>(high) & 0xFFFFu) << 16 |
           (static_cast<std::uint32_t>(low) & 0xFFFFu);
}
}  // namespace

float IntsToFloat(std::int32_t high, std::int32_t low) {
    return std::bit_cast<float>(joined(high, low));
}

void FloatToInts(float value, std::int32_t& high, std::int32_t& low) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Both halves come out from 0 to 65535; 1.0f, bits 0x3F800000, gives 16256 and 0.
    high = static_cast<std::int32_t>(bits >> 16);
    low = static_cast<std::int32_t>(bits & 0xFFFFu);
}

double IntsToDate(std::int32_t high, std::int32_t low) {
    // Example: halves 0 and 43200 join to 43200 seconds, half a day, giving 36526.5, noon on 1
    // January 2000.
    return tag2000 + static_cast<double>(joined(high, low)) / sekundenProTag;
}

void DateToInts(double tagzahl, std::int32_t& high, std::int32_t& low) {
    const double sekunden = std::round((tagzahl - tag2000) * sekundenProTag);
    // Dates before 2000 clamp to 0 and those past the 32-bit range to 0xFFFFFFFF instead of
    // wrapping.
    const auto bits = sekunden <= 0              ? 0u
                      : sekunden >= 4294967295.0 ? 0xFFFFFFFFu
                                                 : static_cast<std::uint32_t>(sekunden);
    high = static_cast<std::int32_t>(bits >> 16);
    low = static_cast<std::int32_t>(bits & 0xFFFFu);
}

}  // namespace orvo::BusKonvertierung
