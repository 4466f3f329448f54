// Any bytes as a moisture curve file: the reader never crashes and keeps within its sizes.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pages/moisture/MoistureCurveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvo::McDateiDaten d = orvo::McDateiLesen(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (d.punkte.size() > orvo::McPunkte) std::abort();
    orvo::McEditor e;
    orvo::McDateiEinsetzen(d, e);
    return 0;
}
