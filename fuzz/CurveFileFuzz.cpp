// Feeds arbitrary bytes to the curve file reader: it reports a format error, never crashes,
// and never takes more points than a curve has.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pages/rtcurve/CurveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvo::RtDateiInhalt inhalt = orvo::RtKurvenDateiLesen(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (inhalt.datei.punkte.size() > orvo::RtPunktzahl) std::abort();
    return 0;
}
