#pragma once
// The benchmarks' instrument: one of the demo bus, identified as its window identifies it,
// with messages on stderr.
#include <QTextStream>
#include <memory>

#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/sim/Simulator.h"
#include "instrument/Instrument.h"

namespace orvo::bench {

struct DemoInstrument {
    explicit DemoInstrument(int adresse) : geraet(adresse) {
        auto simulator = sim::Simulator::demo();
        bus = simulator.get();
        installBus(std::move(simulator));
        installMessages(std::make_unique<StreamMessages>(fehlerausgabe));
        bus->KLOpenCom(2, 4800, 8);
        geraet.KanalzahlLesen();
        geraet.GeraetIdentifizieren();
    }

    QTextStream fehlerausgabe{stderr};
    sim::Simulator* bus = nullptr;
    Geraet geraet;
};

}  // namespace orvo::bench
