#pragma once
// The pressure configuration file (".kdm"): the configuration table of the pressure page
// as text, one entry per line in print zones of 14 characters.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "pages/pressure/Pressure.h"

namespace orvo {

// The header line of a pressure configuration file.
inline constexpr const char* PrDateiKopf = "Orvo Pr Konfiguratonsdatei";

// The whole file for a table, written at `jetzt` by the program `programm`.
QByteArray PrKonfigDateiText(const PrKonfigTabelle& t, const QDateTime& jetzt,
                             const QString& programm);

// What a read found beside the values: the page of a file of another kind (see
// DateiInhaltsSeite), and the entries the file leaves out, in ascending order.
struct PrDateiBefund {
    int fremdeSeite = 0;
    QList<int> fehlend;
};

// Reads the values of a file's entries into `t`; entries the file leaves out keep theirs.
// False (text 724, nothing changed) when the file has no pressure configuration header or
// no "PrConfiguration" line, or an entry's index lies outside 0..17 or its kind or codes are
// not those of the fixed table: the file supplies values, never the bus functions. Throws
// Laufzeitfehler on a malformed entry (13 type mismatch, 6 a number too large), nothing
// changed.
bool PrKonfigDateiLesen(const QByteArray& inhalt, PrKonfigTabelle& t,
                        PrDateiBefund* befund = nullptr);

}  // namespace orvo
