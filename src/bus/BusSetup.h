#pragma once
// Chooses the bus of a run: the vendor's library when one is configured or lies beside the
// program, else the simulator; wrapped in the request trace when a trace file is named.
#include <QString>
#include <memory>

#include "bus/Bus.h"

namespace orvo {

namespace sim {
class Simulator;
}

struct BusOptionen {
    QString bibliothek;      // vendor library path; empty: the stored one, else the default
    QString simulatorDatei;  // bus description; empty: the stored one, else the demo bus
    QString traceDatei;      // empty: the stored one, else no trace
};

struct BusWahl {
    std::unique_ptr<Bus> bus;
    sim::Simulator* simulator = nullptr;  // the simulator inside `bus`, when it is one
    // False when a named library, description or trace file could not be used. The
    // desktop program goes on with what it got; orvocli stops.
    bool ok = true;
};

// Problems are reported once through the message service; a library that cannot be used
// falls back to the simulator.
BusWahl BusErstellen(const BusOptionen& optionen);

}  // namespace orvo
