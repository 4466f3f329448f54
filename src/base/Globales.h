#pragma once
// Small stateless helpers whose exact output reaches grids, labels, printouts and files.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace orvo {

// The system's short-date order (0 month-day-year, 1 day-month-year, 2 year-month-day) and
// separator, read at start-up from the locale.
inline int DatumsFolge = 1;
inline QString DatumsTrenner = QStringLiteral(".");

// Text of a zero-terminated 256-byte buffer: up to the first zero byte, at most 255
// characters, one Latin-1 character per byte.
QString BytesZuText(const QByteArray& buffer);
QString BytesZuText(const char* buffer, int size);

// The value with 0, 2, 3, 4 or 5 decimals, one decimal for any other count; halves are
// rounded away from zero; the locale's decimal separator.
QString ZahlText(double value, int decimals);

// The value with `stellen` decimals as the program shows measured values: the locale's
// decimal separator, no separator between groups of thousands ("1013,25", not "1.013,25").
QString Dezimalzahl(double wert, int stellen);

// The date in the order DatumsFolge with DatumsTrenner between two-digit day and month and
// the four-digit year.
QString DatumText(const QDate& date);

// DatumText of the date, a blank and the time with seconds.
QString DatumZeitText(const QDateTime& datum);

// Reads a number written with "." as decimal point, whatever the locale says. Throws
// Laufzeitfehler 13 when the digits after the point are not a number.
double PunktZahl(const QString& text);

// The leading number of a text, as a lenient reader takes it: blanks are skipped, reading
// stops at the first character that cannot continue the number; no number gives 0.
double FuehrendeZahl(const QString& text);

// A number as the user typed it into a box: with the locale's decimal separator or with "."
// as decimal point, never with group separators; nothing when the text is no number.
std::optional<double> EingabeZahl(const QString& text);

// A typed number as a 32-bit integer, halves to the even neighbour; nothing when it does
// not fit.
std::optional<std::int32_t> GanzzahlGerade(double value);

// Waits until the clock has advanced by the given seconds, without handling events.
void Warten(float seconds);

// Dates on the bus are day numbers since 30 December 1899, the time of day as fraction.
QDateTime DatumVonTagzahl(double tagzahl);
double TagzahlVonDatum(const QDateTime& datum);

}  // namespace orvo
