#pragma once
// The pressure configuration file (".kdm"): the configuration table of the pressure page
// as text, one entry per line in print zones of 14 characters.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "pages/pressure/Pressure.h"

namespace orvo {

// The header line of a pressure configuration file.
inline constexpr const char* PrDateiKopf = "Orvo Pr Konfiguratonsdatei";

// The whole file for a table, written at `jetzt` by the program `programm`.
QByteArray PrKonfigDateiText(const PrKonfigTabelle& t, const QDateTime& jetzt,
                             const QString& programm);

// Writes the file; the previous file stays whole when the write fails. Throws
// Laufzeitfehler 75 when the file cannot be written.
void PrKonfigDateiSchreiben(const QString& pfad, const PrKonfigTabelle& t);

// Reads the entries of a file into `t` (the values; kind and codes are the instrument's
// own and stay). False when the file has no accepted header or no "PrConfiguration" line:
// nothing is changed then. Throws Laufzeitfehler on a malformed entry (13 type mismatch,
// 9 an index beyond 17, 6 a number too large) and 53 when the file cannot be opened.
bool PrKonfigDateiLesen(const QByteArray& inhalt, PrKonfigTabelle& t);
bool PrKonfigDateiLesen(const QString& pfad, PrKonfigTabelle& t);

}  // namespace orvo
