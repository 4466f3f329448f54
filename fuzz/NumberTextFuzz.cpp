// Feeds arbitrary text to the number readers used for settings and device files.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "base/Globales.h"
#include "base/RuntimeError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orvo::FuehrendeZahl(text);
    try {
        orvo::PunktZahl(text);
    } catch (const orvo::Laufzeitfehler&) {
    }
    return 0;
}
