#include "pages/pressure/PressureFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "base/FileFormat.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "base/Version.h"

namespace orvo {
namespace {

const QString VersionKennung = QStringLiteral("PrConfiguration");

// Up to 15 significant digits, a full stop and fraction digits only when needed.
QString zahlFeld(double x) {
    QString ziffern = QString::number(x < 0 ? -x : x, 'g', 15).toUpper();
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + ziffern + QLatin1Char(' ');
}

qint64 ganzzahl(const QString& text, qint64 min, qint64 max) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    if (n < min || n > max) throw Laufzeitfehler(Fehlernummer::Ueberlauf);
    return n;
}

// An entry as the file gives it; false when its index, kind or codes are not those of the
// fixed table (they would choose the bus functions of the write).
bool eintragLesen(const QStringList& felder, PrKonfigTabelle& t) {
    const qint64 i = ganzzahl(felder.at(0), -2147483648ll, 2147483647ll);
    if (i < 0 || i >= PrAnzahl) return false;
    const auto k = static_cast<std::size_t>(i);
    const PrFestEintrag& fest = PrFest[k];
    if (felder.size() < 3) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    const qint64 art = ganzzahl(felder.at(1), -32768, 32767);
    const qint64 code = ganzzahl(felder.at(2), -32768, 32767);
    if (art != fest.art || code != fest.code) return false;
    // Kind 0 carries the write function before the value and the floating value after.
    if (felder.size() != (art != 0 ? 4 : 6)) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    if (art == 0 && ganzzahl(felder.at(3), -32768, 32767) != fest.schreibCode) return false;
    t.PrKonfigWert[k] = static_cast<std::int32_t>(
        ganzzahl(felder.at(art != 0 ? 3 : 4), -2147483648ll, 2147483647ll));
    if (art == 0) {
        bool ok = false;
        const double x = felder.at(5).toDouble(&ok);
        if (!ok) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
        t.PrKonfigWertDbl[k] = x;
    }
    return true;
}

}  // namespace

QByteArray PrKonfigDateiText(const PrKonfigTabelle& t, const QDateTime& jetzt,
                             const QString& programm) {
    QStringList zeilen = DateiAnfang(programm, jetzt);
    zeilen << QLatin1String(PrDateiKopf)
           << QStringLiteral("%1 V%2.%3.%4")
                  .arg(VersionKennung)
                  .arg(build::VersionMajor)
                  .arg(build::VersionMinor)
                  .arg(build::VersionRevision);
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        QStringList felder{ZahlFeld(static_cast<int>(i)), ZahlFeld(t.PrKonfigArt[i]),
                           ZahlFeld(t.PrKonfigCode[i])};
        if (t.PrKonfigArt[i] != 1) felder << ZahlFeld(t.PrKonfigSchreibCode[i]);
        felder << ZahlFeld(t.PrKonfigWert[i]);
        if (t.PrKonfigArt[i] != 1) felder << zahlFeld(t.PrKonfigWertDbl[i]);
        felder << QStringLiteral("// ") + t.PrKonfigName[i];
        zeilen << Zonenzeile(felder);
    }
    return DateiBytes(zeilen);
}

bool PrKonfigDateiLesen(const QByteArray& inhalt, PrKonfigTabelle& t, PrDateiBefund* befund) {
    // A curve file's counts and points are no configuration entries.
    const int seite = DateiInhaltsSeite(inhalt);
    if (seite != 7) {
        if (befund) befund->fremdeSeite = seite;
        return false;
    }
    DateiLeser z(inhalt);
    if (!z.suchen(DateiKoepfe())) return false;
    for (bool version = false; !version;) {
        const auto e = z.element();
        if (!e) return false;
        version = e->contains(VersionKennung);
    }

    PrKonfigTabelle neu = t;
    neu.FesteSpaltenFuellen();
    std::array<bool, PrAnzahl> gelesen{};
    for (auto zeile = z.zeile(); zeile; zeile = z.zeile()) {
        // The name behind "//" is the reader's, not the instrument's.
        const QString daten = zeile->section(QStringLiteral("//"), 0, 0);
        const QStringList felder =
            daten.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (felder.isEmpty()) continue;
        if (!eintragLesen(felder, neu)) return false;
        const int index = felder.at(0).toInt();  // 0..17, as the entry was read
        gelesen[static_cast<std::size_t>(index)] = true;
        if (index == PrAnzahl - 1) break;
    }
    t = neu;
    if (befund)
        for (int i = 0; i < PrAnzahl; ++i)
            if (!gelesen[static_cast<std::size_t>(i)]) befund->fehlend << i;
    return true;
}

}  // namespace orvo
