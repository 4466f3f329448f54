#pragma once
// What the curve, moisture-curve and pressure-configuration files share: the 8-bit code
// page of the chosen language, fields in print zones of 14 characters, fixed-point numbers
// with a full stop, the header lines that start the data, the reader of items and lines,
// and a save that never damages the previous file.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvo {

// The code page of the language chosen (Windows-1250 for Czech, Windows-1252 otherwise).
// Characters it lacks are written as "?"; every byte reads back as some character.
QByteArray AchtBitKodieren(const QString& text);
QString AchtBitDekodieren(const QByteArray& bytes);

// A file is never larger than this; anything beyond is no file of ours.
inline constexpr qint64 GeraeteDateiGroesseMax = 1 << 20;

// A piece of a file name made of outside data (an instrument's type name): letters A to Z,
// digits and "-" only, any other run of characters as one "-", at most 32 characters, so that
// it can never name another folder or a hidden file; `ersatz` when nothing is left.
QString DateinamenTeil(const QString& text, const QString& ersatz);

// The common start of every file: the program's name, the date in the locale's long format
// and the time in its short format.
QStringList DateiAnfang(const QString& programm, const QDateTime& jetzt);
// The lines as a file holds them: each ended by CR LF, in the language's code page.
QByteArray DateiBytes(const QStringList& zeilen);

// Fields in print zones of 14 characters: every field but the last padded to the next zone.
QString Zonenzeile(const QStringList& felder);

// A fixed-point field holds fewer than 10^15 units of its last place: so many digits a
// double carries exactly.
inline constexpr double FestkommaEinheitenMax = 1e15;
// The value rounded half away from zero to `dezimalen` decimals, a full stop, "-" also
// before a 0 integer part ("-0.50000"); nothing for a value the field cannot hold.
std::optional<QString> FestkommaText(double wert, int dezimalen);
// A cell as the user typed it (see EingabeZahl) as fixed-point text; nothing when it holds
// no number or one the field cannot hold.
std::optional<QString> FestkommaZelle(const QString& zelle, int dezimalen);
// A fixed-point field: an optional "-", digits, a full stop and digits (at least one digit
// in all); the fraction counts as many places as it has digits. Nothing for anything else
// and for a value that FestkommaText could not write back with `dezimalen` places.
std::optional<double> FestkommaWert(const QString& feld, int dezimalen);

// The header lines accepted when reading, whatever page wrote the file.
const QStringList& DateiKoepfe();
inline const QString AbgleichKopf = QStringLiteral("Abgleichpunkte");
// The page of the instrument window a file belongs to, by its first accepted header: 1 a
// resistance-thermometer curve, 2 a moisture curve, 7 a pressure configuration (an older
// configuration header followed by a "PrConfiguration" line); 0 none of them.
int DateiInhaltsSeite(const QByteArray& inhalt);
// The message for a file that page `seite` (1, 2, 7) did not take: text 724, or for a file
// of another page's kind (`fremdeSeite`, see DateiInhaltsSeite) what it holds and what the
// page takes.
QString DateiUnverstandenMeldung(int fremdeSeite, int seite);

// The lines of a file for the readers.
class DateiLeser {
  public:
    explicit DateiLeser(const QByteArray& inhalt);
    bool ende() const { return rest_.isEmpty() && pos_ >= zeilen_.size(); }
    // The next item: a line, or its part up to the next comma; leading and trailing blanks
    // removed. Nothing at the end of the file.
    std::optional<QString> element();
    // The rest of the current line, or the next line.
    std::optional<QString> zeile();
    // Items until one equals one of `gesucht`; false at the end of the file.
    bool suchen(const QStringList& gesucht);
    // An item that is an integer from 0 to `hoechstens`.
    std::optional<int> anzahl(int hoechstens);

  private:
    QStringList zeilen_;
    qsizetype pos_ = 0;
    QString rest_;
    bool restOffen_ = false;
};

// Reads a whole file: nothing when it cannot be read, `fehler` then holds the run-time error
// number (53 missing, 75 no access); a file larger than any of ours is read as empty.
std::optional<QByteArray> GeraeteDateiLesen(const QString& pfad, int& fehler);

}  // namespace orvo
