// Feeds arbitrary bytes to the reader of logger-ID files, and checks that an entry written
// by the program reads back as one item, whatever it holds.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pages/loggerids/LoggerIds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orvo::LidDateiItems(bytes);
    // Entries start with their number and hold no line ends.
    QString eintrag = QStringLiteral("001: ") + QString::fromLatin1(bytes);
    eintrag.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QStringList items = orvo::LidDateiItems(orvo::LidDateiZeile(eintrag).toLatin1() + "\r\n");
    if (items.size() != 1 || items.front() != eintrag) std::abort();
    return 0;
}
