#pragma once
// The result of the last bus search, kept for the whole run, and the search itself.
#include <QString>
#include <cstdint>
#include <vector>

namespace orvo {

// Instruments the last search accepted; after a failed opening or bus scan the failing
// status; 0 before any search.
inline int AnzahlGefunden = 0;
struct Gefunden {
    int adresse;
    std::uint32_t typId;
    QString text;  // "Address", the address with at least two digits, the type text
};
inline std::vector<Gefunden> GefundeneGeraete;

// Members whose top hexadecimal digit of the type id is 3, 4 to 7, 9 or B to F are
// instruments of this program.
bool IdAkzeptiert(std::uint32_t typId);

// Scans the opened bus and keeps the accepted members. Returns the member count of the
// scan (negative: the bus failed); AnzahlGefunden then holds the accepted count.
int BusDurchsuchen();

// Asks a found instrument for its type (function 12) before its window opens; the status.
std::int16_t GeraetAntwortet(int adresse);

}  // namespace orvo
