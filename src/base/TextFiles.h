#pragma once
// The program's own text files (.lid, .txt): Latin-1 lines ended by CR LF, headed by the
// program name, the date, the time and a title line.
#include <QString>
#include <QStringList>

namespace orvo {

// Program name, the date in the locale's long format, the time in its short format, title.
QStringList DateiKopf(const QString& titel);

// An integer as a file field: a blank (a minus sign for a negative value), digits, a blank.
QString ZahlFeld(int zahl);

// Writes the lines to a temporary file beside `pfad` and puts it in place of an existing
// one only when complete. 0, or the run-time error number of the failure.
int TextDateiSchreiben(const QString& pfad, const QStringList& zeilen);
// The same for bytes as they are.
int DateiSchreiben(const QString& pfad, const QByteArray& inhalt);

}  // namespace orvo
