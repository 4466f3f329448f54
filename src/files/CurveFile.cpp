#include "files/CurveFile.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "base/Globales.h"
#include "base/RuntimeError.h"

namespace orvo {
namespace {

constexpr int Zone = 14;
const QByteArray Kopf = "OrvoRt Linearisierungstabelle";
const QByteArray Abgleich = "Abgleichpunkte";

// Fields in print zones: each but the last is filled up to the next zone start.
QByteArray zonen(const QList<QByteArray>& felder) {
    QByteArray zeile;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        zeile += felder.at(i);
        if (i + 1 < felder.size()) zeile += QByteArray(Zone - zeile.size() % Zone, ' ');
    }
    return zeile;
}

QByteArray ganzzahlFeld(qsizetype n) {
    return (n < 0 ? "-" : " ") + QByteArray::number(std::abs(n)) + ' ';
}

// The reader walks the lines; `naechstesElement` gives the next item as the lenient
// reader takes it (a line, or its part up to a comma), without leading blanks.
class Zeilen {
  public:
    explicit Zeilen(const QByteArray& inhalt) {
        for (QByteArray z : inhalt.split('\n')) {
            if (z.endsWith('\r')) z.chop(1);
            zeilen_ << QString::fromLatin1(z);
        }
        if (!zeilen_.isEmpty() && zeilen_.back().isEmpty()) zeilen_.removeLast();
    }
    std::optional<QString> element() {
        if (rest_.isEmpty()) {
            if (pos_ >= zeilen_.size()) return std::nullopt;
            rest_ = zeilen_.at(pos_++);
            if (rest_.isEmpty()) return QString();
        }
        const qsizetype komma = rest_.indexOf(QLatin1Char(','));
        QString e = komma < 0 ? rest_ : rest_.left(komma);
        rest_ = komma < 0 ? QString() : rest_.mid(komma + 1);
        return e.trimmed();
    }
    std::optional<QString> zeile() {
        if (!rest_.isEmpty()) {
            QString r = rest_;
            rest_.clear();
            return r;
        }
        if (pos_ >= zeilen_.size()) return std::nullopt;
        return zeilen_.at(pos_++);
    }

  private:
    QStringList zeilen_;
    qsizetype pos_ = 0;
    QString rest_;
};

// A field as written: a sign, digits, a full stop and exactly `k` decimals.
std::optional<double> festkomma(const QString& feld, int k) {
    static const QRegularExpression muster[] = {
        QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{2}$")),
        QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{3}$")),
        QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{4}$")),
        QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{5}$"))};
    if (k < 2 || k > 5 || !muster[k - 2].match(feld).hasMatch()) return std::nullopt;
    return QLocale::c().toDouble(feld);
}

std::optional<int> anzahl(Zeilen& z, int hoechstens) {
    const auto e = z.element();
    if (!e) return std::nullopt;
    bool ok = false;
    const int n = e->toInt(&ok);
    if (!ok || n < 0 || n > hoechstens) return std::nullopt;
    return n;
}

bool punkteLesen(Zeilen& z, RtDateiInhalt& r) {
    const auto n = anzahl(z, RtPunktzahl);
    if (!n || *n < 1) return false;
    r.datei.punkte.assign(static_cast<std::size_t>(*n), RtZeile{});
    for (int i = 0; i < *n; ++i) {
        const auto zeile = z.zeile();
        if (!zeile) return false;
        const QStringList felder = zeile->simplified().split(QLatin1Char(' '));
        if (felder.size() != 3) return false;
        const auto w = festkomma(felder.at(1), 5);
        const auto t = festkomma(felder.at(2), 3);
        if (!w || !t) return false;
        r.datei.punkte[static_cast<std::size_t>(i)] = {ZahlText(*w, 5), ZahlText(*t, 3)};
    }
    return true;
}

bool referenzenLesen(Zeilen& z, RtDateiInhalt& r) {
    for (auto e = z.element(); e; e = z.element()) {
        if (*e != QLatin1String(Abgleich)) continue;
        const auto m = anzahl(z, 10000);
        if (!m) return false;
        r.hatReferenzen = *m > 0;
        for (int i = 0; i < *m; ++i) {
            const auto zeile = z.zeile();
            if (!zeile) return false;
            const QStringList f = zeile->simplified().split(QLatin1Char(' '));
            if (f.size() < 2 || f.size() > 3) return false;
            const QString& tsoll = f.size() == 3 ? f.at(2) : f.at(0);
            if (!tsoll.contains(QLatin1Char('.'))) return false;
            try {
                r.datei.referenzen.push_back(
                    {f.size() == 3 ? ZahlText(PunktZahl(f.at(0)), 5) : QString(),
                     ZahlText(PunktZahl(f.at(1)), 5), ZahlText(PunktZahl(tsoll), 3)});
            } catch (const Laufzeitfehler&) {
                return false;
            }
        }
        return true;
    }
    return true;
}

}  // namespace

QByteArray FestkommaText(double wert, int dezimalen) {
    const double faktor = std::pow(10.0, dezimalen);
    const double ganz = std::round(std::fabs(wert) * faktor);
    const auto einheiten = static_cast<qint64>(ganz / faktor);
    const auto bruch = static_cast<qint64>(ganz - static_cast<double>(einheiten) * faktor);
    QByteArray text = (wert < 0 && ganz != 0) ? "-" : "";
    text += QByteArray::number(einheiten) + '.' +
            QByteArray::number(bruch).rightJustified(dezimalen, '0');
    return text;
}

std::optional<QByteArray> RtKurvenDateiSchreiben(const RtKurvenDatei& d, const QString& programm,
                                                 const QDateTime& jetzt, int* fehlerZeile) {
    const QLocale locale;
    QList<QByteArray> zeilen{programm.toLatin1(),
                             locale.toString(jetzt.date(), QLocale::LongFormat).toLatin1(),
                             locale.toString(jetzt.time(), QLocale::ShortFormat).toLatin1(), Kopf,
                             ganzzahlFeld(static_cast<qsizetype>(d.punkte.size()))};
    for (std::size_t i = 0; i < d.punkte.size(); ++i) {
        const auto w = EingabeZahl(d.punkte[i].widerstand);
        const auto t = EingabeZahl(d.punkte[i].temperatur);
        if (!w || !t) {
            if (fehlerZeile) *fehlerZeile = static_cast<int>(i + 1);
            return std::nullopt;
        }
        zeilen << zonen({QByteArray::number(static_cast<qulonglong>(i + 1)), FestkommaText(*w, 5),
                         FestkommaText(*t, 3)});
    }
    if (!d.referenzen.empty()) {
        zeilen << Abgleich << ganzzahlFeld(static_cast<qsizetype>(d.referenzen.size()));
        for (const RtReferenz& r : d.referenzen) {
            const auto w = EingabeZahl(r.widerstand);
            const auto soll = EingabeZahl(r.tsoll);
            if (!w || !soll) return std::nullopt;
            // A reference without actual value (from a file) keeps the two-field form.
            if (const auto ist = EingabeZahl(r.tist))
                zeilen << zonen(
                    {FestkommaText(*ist, 5), FestkommaText(*w, 5), FestkommaText(*soll, 3)});
            else
                zeilen << zonen({FestkommaText(*soll, 3), FestkommaText(*w, 5)});
        }
    }
    return zeilen.join("\r\n") + "\r\n";
}

RtDateiInhalt RtKurvenDateiLesen(const QByteArray& inhalt) {
    static const QStringList koepfe{QStringLiteral("OrvoRt Linearisierungstabelle"),
                                    QStringLiteral("KeltA Linearisierungstabelle"),
                                    QStringLiteral("OrvoMc Linearisierungstabelle"),
                                    QStringLiteral("VqKonfi"),
                                    QStringLiteral("KeltB Konfigurationsdatei"),
                                    QStringLiteral("Orvo Pr Konfiguratonsdatei")};
    RtDateiInhalt r;
    Zeilen z(inhalt);
    bool kopf = false;
    while (!kopf) {
        const auto e = z.element();
        if (!e) break;
        kopf = koepfe.contains(*e);
    }
    r.formatFehler = !kopf || !punkteLesen(z, r) || !referenzenLesen(z, r);
    return r;
}

}  // namespace orvo
