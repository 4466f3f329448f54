/*
 * Reads and writes the user's settings as text under "section/key" in a native per-user QSettings
 * store, opened afresh for each access. Numbers are parsed from the stored text and forced into
 * the int range. Typed wrappers add defaults and range rules for the port, language, port names,
 * window placement, recent files, print options and paths. Port names live in a second store named
 * by PortNamenProdukt. DatumsformatLesen derives the global date order and separator from the
 * current locale.
 */
#include "base/Einstellungen.h"

#include <QLocale>
#include <QSettings>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"

namespace orvo::Einstellungen {
namespace {

// Organisation and application get the same name, so each product name selects its own store.
QSettings speicher(const char* anwendung) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(anwendung),
                     QString::fromLatin1(anwendung));
}

QString lesenIn(const char* anwendung, const QString& section, const QString& key,
                const QString& standard) {
    QSettings s = speicher(anwendung);
    const QVariant v = s.value(section + QLatin1Char('/') + key);
    // A stored empty string is valid and comes back as it is; only a missing key yields the
    // default.
    return v.isValid() ? v.toString() : standard;
}

void schreibenIn(const char* anwendung, const QString& section, const QString& key,
                 const QString& value) {
    QSettings s = speicher(anwendung);
    s.setValue(section + QLatin1Char('/') + key, value);
}

// Truncates towards zero and clamps to int, e.g. 3.9 gives 3 and 1e12 gives 2147483647; NaN and
// infinities give 0, so a corrupt entry never reaches an undefined conversion.
int alsInt(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

const QString interfaceSection = QStringLiteral("Interface");
const QString mdiSection = QStringLiteral("MDI Settings");
const QString recentSection = QStringLiteral("Recent Files");
const QString printSection = QStringLiteral("Print");
const QString folderSection = QStringLiteral("Folders");

QString recentKey(int k) {
    return QStringLiteral("RecentFile%1").arg(k);
}

}  // namespace

QString Lesen(const QString& section, const QString& key, const QString& standard) {
    return lesenIn(Produkt, section, key, standard);
}

void Schreiben(const QString& section, const QString& key, const QString& value) {
    schreibenIn(Produkt, section, key, value);
}

int ZahlLesen(const QString& section, const QString& key, int standard) {
    // The default is passed as text and parsed like a stored value, so both take the same path
    // through FuehrendeZahl.
    const QString text = Lesen(section, key, QString::number(standard));
    return alsInt(FuehrendeZahl(text));
}

int Port() {
    // A number no COM port has counts as none, so the port dialog asks again.
    const int port = ZahlLesen(interfaceSection, QStringLiteral("Port"), 0);
    // For example, a stored 256 or -1 reads as 0.
    return port >= 1 && port <= 255 ? port : 0;
}

void PortSchreiben(int port) {
    Schreiben(interfaceSection, QStringLiteral("Port"), QString::number(port));
}

QString Sprache() {
    return Lesen(QStringLiteral("International"), QStringLiteral("Language"),
                 QStringLiteral("NONE"));
}

void SpracheSchreiben(const QString& kuerzel) {
    Schreiben(QStringLiteral("International"), QStringLiteral("Language"), kuerzel);
}

QString GespeicherterPortName(int port) {
    const QString name = lesenIn(PortNamenProdukt, interfaceSection,
                                 QStringLiteral("PortName%1").arg(port), QString());
    // A name stored by an earlier version that took the dialog's prompt for a name.
    for (const int basis : {texts::GermanBase, texts::EnglishBase, texts::CzechBase})
        if (name == TextVonId(basis + 8)) return QString();
    return name;
}

QString PortName(int port) {
    const QString name = GespeicherterPortName(port);
    // When no usable name is stored the prompt, text 8, is shown; GespeicherterPortName compares
    // against text 8 of each language base for that reason.
    return name.isEmpty() ? Text(8) : name;
}

void PortNameSchreiben(int port, const QString& name) {
    // The name is cut to PortNameLaenge before the leading blanks go, so a name with leading
    // blanks is stored shorter than the limit; trailing blanks stay, e.g. "  abc " is stored as
    // "abc ".
    QString gekuerzt = name.left(PortNameLaenge);
    qsizetype blanks = 0;
    while (blanks < gekuerzt.size() && gekuerzt.at(blanks) == QLatin1Char(' ')) ++blanks;
    gekuerzt.remove(0, blanks);
    schreibenIn(PortNamenProdukt, interfaceSection, QStringLiteral("PortName%1").arg(port),
                gekuerzt);
}

QString DateiOrdner(const QString& art) {
    return Lesen(folderSection, art);
}

void DateiOrdnerSchreiben(const QString& art, const QString& ordner) {
    Schreiben(folderSection, art, ordner);
}

Platzierung PlatzierungLesen() {
    const Platzierung standard;
    Platzierung p;
    p.state = ZahlLesen(mdiSection, QStringLiteral("State"), standard.state);
    p.sizeX = ZahlLesen(mdiSection, QStringLiteral("SizeX"), standard.sizeX);
    p.sizeY = ZahlLesen(mdiSection, QStringLiteral("SizeY"), standard.sizeY);
    p.top = ZahlLesen(mdiSection, QStringLiteral("Top"), standard.top);
    p.left = ZahlLesen(mdiSection, QStringLiteral("Left"), standard.left);
    return p;
}

void PlatzierungSchreiben(const Platzierung& p) {
    Schreiben(mdiSection, QStringLiteral("State"), QString::number(p.state));
    // When minimised or maximised, the stored size and position are left untouched, so they keep
    // the last normal geometry.
    if (p.state != 0) return;
    Schreiben(mdiSection, QStringLiteral("SizeX"), QString::number(p.sizeX));
    Schreiben(mdiSection, QStringLiteral("SizeY"), QString::number(p.sizeY));
    Schreiben(mdiSection, QStringLiteral("Top"), QString::number(p.top));
    Schreiben(mdiSection, QStringLiteral("Left"), QString::number(p.left));
}

QStringList LetzteDateien() {
    QStringList dateien;
    // An empty first slot means no list at all, even if later slots hold names; empty later slots
    // are skipped, so the list can hold fewer than RecentFileAnzahl entries.
    if (Lesen(recentSection, recentKey(1)).isEmpty()) return dateien;
    for (int k = 1; k <= RecentFileAnzahl; ++k) {
        const QString datei = Lesen(recentSection, recentKey(k));
        if (!datei.isEmpty()) dateien.append(datei);
    }
    return dateien;
}

void LetzteDateiHinzufuegen(const QString& datei) {
    if (datei.isEmpty()) return;
#ifdef Q_OS_WIN
    // On Windows, paths that differ only in case count as the same file.
    const Qt::CaseSensitivity gleich = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity gleich = Qt::CaseSensitive;
#endif
    // For example, with A,B,C,D stored, adding C gives C,A,B,D, and adding E gives E,A,B,C,D, cut
    // to E,A,B,C.
    QStringList dateien{datei};
    for (const QString& alt : LetzteDateien())
        if (alt.compare(datei, gleich) != 0) dateien.append(alt);
    while (dateien.size() > RecentFileAnzahl) dateien.removeLast();
    QSettings s = speicher(Produkt);
    s.beginGroup(recentSection);
    // Slots beyond the list are removed rather than left with older names, so LetzteDateien cannot
    // read stale entries.
    for (int k = 1; k <= RecentFileAnzahl; ++k) {
        if (k <= dateien.size())
            s.setValue(recentKey(k), dateien.at(k - 1));
        else
            s.remove(recentKey(k));
    }
}

Druckeinstellungen DruckeinstellungenLesen() {
    const Druckeinstellungen standard;
    Druckeinstellungen d;
    d.spaceTop = Lesen(printSection, QStringLiteral("Space Top"), standard.spaceTop);
    d.spaceBottom = Lesen(printSection, QStringLiteral("Space bottom"), standard.spaceBottom);
    d.spaceLeft = Lesen(printSection, QStringLiteral("Space Left"), standard.spaceLeft);
    d.spaceRight = Lesen(printSection, QStringLiteral("Space Right"), standard.spaceRight);
    // A missing option defaults to on; any stored nonzero number reads as on.
    d.optionPrintdate = ZahlLesen(printSection, QStringLiteral("Option Printdate"), 1) != 0;
    d.optionRemark = ZahlLesen(printSection, QStringLiteral("Option Remark"), 1) != 0;
    return d;
}

void DruckeinstellungenSchreiben(const Druckeinstellungen& d) {
    Schreiben(printSection, QStringLiteral("Space Top"), d.spaceTop);
    Schreiben(printSection, QStringLiteral("Space bottom"), d.spaceBottom);
    Schreiben(printSection, QStringLiteral("Space Left"), d.spaceLeft);
    Schreiben(printSection, QStringLiteral("Space Right"), d.spaceRight);
    Schreiben(printSection, QStringLiteral("Option Printdate"),
              d.optionPrintdate ? QStringLiteral("1") : QStringLiteral("0"));
    Schreiben(printSection, QStringLiteral("Option Remark"),
              d.optionRemark ? QStringLiteral("1") : QStringLiteral("0"));
}

QString Bibliothek() {
    return Lesen(interfaceSection, QStringLiteral("Library"));
}
QString TraceDatei() {
    return Lesen(interfaceSection, QStringLiteral("TraceFile"));
}
QString Simulatorbeschreibung() {
    return Lesen(interfaceSection, QStringLiteral("Simulator"));
}

void DatumsformatLesen() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    const qsizetype y = format.indexOf(QLatin1Char('y'));
    // Order 1 is the fallback when a field letter is missing or the order is neither M-d-y (0) nor
    // y-M-d (2), so "dd.MM.yy" (d 0, M 3, y 6) gives 1, "M/d/yy" gives 0 and "yyyy-MM-dd" gives 2.
    DatumsFolge = 1;
    if (d >= 0 && m >= 0 && y >= 0) {
        if (m < d && d < y)
            DatumsFolge = 0;
        else if (y < m && m < d)
            DatumsFolge = 2;
    }
    // The separator: the first run of characters between two fields.
    DatumsTrenner = QStringLiteral(".");
    // i skips the letters of the first field, and j then skips the non-letters after it; e.g.
    // "dd.MM.yyyy" gives i 2, j 3 and the separator ".". When no second field follows (j at the
    // end), "." stays.
    qsizetype i = 0;
    while (i < format.size() && format.at(i).isLetter()) ++i;
    qsizetype j = i;
    while (j < format.size() && !format.at(j).isLetter()) ++j;
    // A blank is none: a blank parts a date from its time ("d MMM yyyy" of the C locale).
    if (j > i && j < format.size() && !format.mid(i, j - i).trimmed().isEmpty())
        DatumsTrenner = format.mid(i, std::min<qsizetype>(j - i, 100));
}

}  // namespace orvo::Einstellungen
