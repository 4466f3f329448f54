// Feeds arbitrary text to the number readers used for settings and device files, and, a line
// per box, to the check of the print margins kept in the settings.
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/Globales.h"
#include "base/RuntimeError.h"
#include "print/PrintChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orvo::FuehrendeZahl(text);
    try {
        orvo::PunktZahl(text);
    } catch (const orvo::Laufzeitfehler&) {
    }
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    std::array<QString, 4> raender;
    for (int i = 0; i < 4 && i < zeilen.size(); ++i) raender[i] = zeilen.at(i);
    orvo::RaenderPruefen(raender, 200.0, 287.0);
    return 0;
}
