#pragma once
// Texts made from the bus library's answers, in the language of this run.
#include <QString>
#include <cstdint>

namespace orvo {

// FehlerPrefix, the status, ": " and the library's text of the status.
QString BusFehlerText(std::int16_t status);
// The library's type name for ids above 0xFFFFF, else "Orvo Std".
QString TypTextVon(std::int32_t typeId);
QString EinheitTextVon(std::int32_t code);
QString MessartTextVon(std::int32_t code);
// The library's text of an error value (a value above 19999 encodes a sensor state).
QString WertFehlerText(double value);
// "KORAL32e.DLL V" major in hex, ".", minor as two upper-case hex digits.
QString DllVersionText();
// The installed library is older than 2.14, the oldest this program works with.
bool BibliothekVeraltet();
QString DllVersionText(std::int16_t versionNumber);

}  // namespace orvo
