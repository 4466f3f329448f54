/*
 * Writes a trend recording as CSV. Free functions turn the header and each row into UTF-8 bytes
 * ended by CR LF, and CsvAufzeichnung writes those bytes to FILE.part. beginnen opens the part
 * file and writes the BOM and header, and it hands out the recording only if both succeed. zeile
 * appends rows while ganz_ counts the bytes of complete writes, and beenden closes the file and
 * renames it over FILE. A failed row truncates the file back to ganz_ and ends the recording, so
 * the part file holds only whole rows.
 */
#include "trend/CsvRecording.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/OwnTexts.h"

namespace orvo {
namespace {

const QByteArray Zeilenende = QByteArrayLiteral("\r\n");

// Lets a spreadsheet take the file as UTF-8 (the names and units are not ASCII).
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

QString teilDatei(const QString& pfad) {
    return pfad + QStringLiteral(".part");
}

// std::filesystem takes the platform's native encoding: a wide string on Windows, and elsewhere
// the file-name encoding that QFile uses.
std::filesystem::path dateiPfad(const QString& pfad) {
#ifdef Q_OS_WIN
    return std::filesystem::path(pfad.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(pfad).toStdString());
#endif
}

}  // namespace

QString CsvFeld(const QString& text) {
    static const QString besondere = QStringLiteral(",\"\r\n");
    bool quoten = false;
    // A comma, double quote, CR or LF anywhere forces quotes: a,b becomes "a,b", and say "x"
    // becomes "say ""x""".
    for (QChar c : text) quoten = quoten || besondere.contains(c);
    if (!quoten) return text;
    QString innen = text;
    innen.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + innen + QLatin1Char('"');
}

QString CsvZeit(const QDateTime& zeit) {
    // The offset always as +HH:MM, also for UTC, so every row says it the same way.
    const int versatz = zeit.offsetFromUtc();
    // Example: +3600 s gives 60 minutes and "+01:00"; -16200 s gives 270 minutes and "-04:30".
    const int minuten = std::abs(versatz) / 60;
    return zeit.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) +
           (versatz < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minuten / 60, 2, 10, QLatin1Char('0'))
               .arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

QString CsvSpalte(const TrendKanal& kanal) {
    return kanal.einheit.isEmpty()
               ? kanal.name
               : kanal.name + QStringLiteral(" [") + kanal.einheit + QLatin1Char(']');
}

QByteArray CsvKopf(const std::vector<TrendKanal>& kanaele) {
    QStringList felder{CsvFeld(EigenerTextVon(EigenerText::TrendZeit))};
    for (const TrendKanal& k : kanaele) felder << CsvFeld(CsvSpalte(k));
    return felder.join(QLatin1Char(',')).toUtf8() + Zeilenende;
}

QByteArray CsvZeile(const TrendZeile& zeile) {
    QStringList felder{CsvZeit(zeile.zeit)};
    // An empty optional leaves an empty field, and a channel with no decimals entry gets 6; 21.5
    // with 2 decimals is written as 21.50.
    for (std::size_t k = 0; k < zeile.werte.size(); ++k)
        felder << (zeile.werte[k]
                       ? QString::number(*zeile.werte[k], 'f',
                                         k < zeile.dezimalen.size() ? zeile.dezimalen[k] : 6)
                       : QString());
    return felder.join(QLatin1Char(',')).toUtf8() + Zeilenende;
}

// datei_ names FILE.part from the start, and pfad_ keeps the target that beenden renames to.
CsvAufzeichnung::CsvAufzeichnung(const QString& pfad) : pfad_(pfad), datei_(teilDatei(pfad)) {}

CsvAufzeichnung::~CsvAufzeichnung() {
    // A recording that is still running when destroyed is still renamed over FILE; a rename
    // failure is then only kept in fehler_.
    if (laeuft()) beenden();
}

std::unique_ptr<CsvAufzeichnung> CsvAufzeichnung::beginnen(const QString& pfad,
                                                           const std::vector<TrendKanal>& kanaele,
                                                           QString& fehler) {
    // The object is made with new because the constructor is private and make_unique cannot reach
    // it.
    std::unique_ptr<CsvAufzeichnung> a(new CsvAufzeichnung(pfad));
    // Unbuffered: each row goes to the system as it is written, and a failed one stays out.
    if (!a->datei_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fehler = a->datei_.errorString();
        return nullptr;
    }
    // The BOM and header count toward ganz_, so a later truncation never cuts into them.
    if (!a->schreiben(Bom + CsvKopf(kanaele))) {
        fehler = a->fehler_;
        a->datei_.close();
        // A part file that cannot take the header is deleted, and FILE is left untouched.
        a->datei_.remove();
        return nullptr;
    }
    return a;
}

bool CsvAufzeichnung::schreiben(const QByteArray& bytes) {
    // ganz_ grows only when every byte was written and the flush succeeded.
    if (datei_.write(bytes) == bytes.size() && datei_.flush()) {
        ganz_ += bytes.size();
        return true;
    }
    fehler_ = datei_.errorString();
    return false;
}

bool CsvAufzeichnung::zeile(const TrendZeile& z) {
    if (!laeuft()) return false;
    if (schreiben(CsvZeile(z))) {
        ++zeilen_;
        return true;
    }
    // A row written in part would be read as a short one: the file ends before it.
    const QString grund = fehler_;
    // Cutting the file back to ganz_ drops the bytes of the failed row. beenden may overwrite
    // fehler_ with a rename error, so the row's cause is put back afterwards.
    datei_.resize(ganz_);
    beenden();
    fehler_ = grund;
    return false;
}

bool CsvAufzeichnung::beenden() {
    // On a second call this returns true unless an earlier write or rename failed.
    if (!laeuft()) return fehler_.isEmpty();
    datei_.close();
    std::error_code fehler;
    // rename replaces an existing FILE. The file is already closed, so laeuft() is false even if
    // the rename fails and the rows stay in FILE.part.
    std::filesystem::rename(dateiPfad(datei_.fileName()), dateiPfad(pfad_), fehler);
    if (fehler) fehler_ = QString::fromStdString(fehler.message());
    return !fehler;
}

}  // namespace orvo
