#pragma once
// Opening the port with its speed fallback, testing a port, and the list of ports with
// their names.
#include <QString>
#include <cstdint>
#include <vector>

namespace orvo {

// Opens at 4800 and probes address 1; only a -32 answer (wrong speed) closes and reopens
// at 3840. Returns the status of the opening in force.
std::int16_t PortOeffnen(int port);

// Closes the port; no instrument window holds it any more.
void PortSchliessen();

struct PortEintrag {
    int port;
    QString text;  // "COM", the number, ": ", the stored name
};
std::vector<PortEintrag> PortListe();

// The port dialog's OK: tests the port (open and close at once); on failure shows text 718
// with the bus error and returns false; else stores port and name, sets ComPort, clears
// ErstStart and returns true.
bool PortUebernehmen(int port, const QString& name);

}  // namespace orvo
