// Feeds arbitrary bytes to the bus description reader; a description that reads must also
// survive being written and read again.
#include <QByteArray>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include "bus/sim/BusDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString fehler;
    const auto beschreibung = orvo::sim::BeschreibungLesen(json, &fehler);
    if (!beschreibung) return 0;
    if (!orvo::sim::BeschreibungLesen(orvo::sim::BeschreibungSchreiben(*beschreibung), &fehler)) {
        std::fprintf(stderr, "written description does not read: %s\n", qPrintable(fehler));
        std::abort();
    }
    return 0;
}
