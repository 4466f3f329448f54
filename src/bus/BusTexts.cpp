/*
 * Turns bus library answers into display texts: most calls fill a zeroed 256-byte buffer through
 * the installed bus and convert it to a string. Codes passed to the library are shifted by
 * DllSprachOffset to choose the language.
 */
#include "bus/BusTexts.h"

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"

namespace orvo {
namespace {
QString alsText(const TextPuffer& puffer) {
    return BytesZuText(puffer.data(), static_cast<int>(puffer.size()));
}
}  // namespace

QString BusFehlerText(std::int16_t status) {
    // Zero-initialised so that the text still ends when the library writes nothing.
    TextPuffer puffer{};
    bus().GetErrorMessageRet(status + DllSprachOffset, puffer);
    return FehlerPrefix + QString::number(status) + QStringLiteral(": ") + alsText(puffer);
}

QString TypTextVon(std::int32_t typeId) {
    // The unsigned cast makes negative ids large, so they go to the library; ids 0 to 1048575 are
    // the standard type.
    if (static_cast<std::uint32_t>(typeId) <= 0xFFFFFu) return QStringLiteral("Orvo Std");
    TextPuffer puffer{};
    bus().GetType(typeId, puffer);
    return alsText(puffer);
}

QString EinheitTextVon(std::int32_t code) {
    TextPuffer puffer{};
    bus().GetUnit(code + DllSprachOffset, puffer);
    return alsText(puffer);
}

QString MessartTextVon(std::int32_t code) {
    // The library names measuring kinds in German and English only.
    if (SprachBasis == texts::CzechBase)
        if (const auto name = MessartName(code)) return *name;
    TextPuffer puffer{};
    bus().GetMeasurement(code + DllSprachOffset, puffer);
    return alsText(puffer);
}

QString WertFehlerText(double value) {
    TextPuffer puffer{};
    bus().GetErrorMessageFL(value + DllSprachOffset, puffer);
    return alsText(puffer);
}

QString DllVersionText(std::int16_t versionNumber) {
    const auto v = static_cast<std::uint16_t>(versionNumber);
    // Example: 0x0214 gives "KORAL32e.DLL V2.14"; the minor is zero-padded, so 0x0305 gives
    // "V3.05".
    return QStringLiteral("KORAL32e.DLL V") + QString::number(v >> 8, 16).toUpper() +
           QLatin1Char('.') + QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString DllVersionText() { return DllVersionText(bus().GetVersionNumber()); }

bool BibliothekVeraltet() { return bus().GetVersionNumber() < 0x0214; }

}  // namespace orvo
