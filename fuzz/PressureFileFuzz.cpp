// Feeds arbitrary bytes to the reader of pressure configuration files, and what it read to
// the page's display of a loaded table.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "base/RuntimeError.h"
#include "pages/pressure/PressureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray inhalt(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orvo::PrKonfigTabelle t;
    t.FesteSpaltenFuellen();
    try {
        if (orvo::PrKonfigDateiLesen(inhalt, t)) orvo::PrAnzeigeVon(t);
    } catch (const orvo::Laufzeitfehler&) {
    }
    return 0;
}
