/*
 * Reads one overview row per instrument by a fixed chain of requests and turns rows into table
 * values and a CSV file. ZeileLesen stops at the first request that fails and keeps its status in
 * the row; ZeilenWerte fills the columns after the serial number only for an identified row, yet
 * always gives ten values, as many as UebersichtSpalten names.
 */
#include "fleet/Overview.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "instrument/Instrument.h"

namespace orvo {

UebersichtZeile ZeileLesen(const FlottenGeraet& fg) {
    UebersichtZeile z;
    z.geraet = fg;
    // Marked read before any request, so a failing row shows its status instead of "not read".
    z.gelesen = true;
    Geraet g(fg.adresse);
    const std::int16_t anzahl = g.KanalzahlLesen();
    // A warning on the channel count is tolerated, as Erkennen does.
    if (IstBusFehler(anzahl) && anzahl != BusStatus::Warnung) {
        z.status = anzahl;
        return z;
    }
    // Any nonzero status ends the row here.
    if (const std::int16_t status = g.Identifizieren()) {
        z.status = status;
        return z;
    }
    // What the instrument says of itself wins over what the search found.
    z.erkannt = true;
    z.geraet.typId = g.TypId;
    z.geraet.typText = g.TypText;
    z.version = g.GeraeteVersion;
    z.seiten = g.Seiten;
    // Request 233 answers the clock as a day count; the difference in days times 86400 gives
    // seconds, so 0.001 days ahead gives 86.4, rounded to 86.
    const auto uhr = bus().Senden(static_cast<std::int16_t>(fg.adresse), 233);
    z.uhrStatus = uhr.status;
    if (uhr.status == BusStatus::Ok)
        z.uhrAbweichung = std::llround((uhr.wert - TagzahlVonDatum(clock().now())) * 86400.0);
    else if (uhr.status != BusStatus::NichtUnterstuetzt) {
        z.status = uhr.status;
        return z;
    }
    // Only the record query sets the status: no answer from it becomes KeineAntwort, otherwise a
    // logger error left in LoggerFehler; the Loggerdaten part of g is then copied into the row.
    g.LeseLoggerzustand();
    if (!g.DatensaetzeLesen())
        z.status = BusStatus::KeineAntwort;
    else if (g.LoggerFehler != BusStatus::Ok)
        z.status = g.LoggerFehler;
    z.logger = g;
    return z;
}

QStringList UebersichtSpalten() {
    return {Text(2),
            EigenerTextVon(EigenerText::SpalteTyp),
            EigenerTextVon(EigenerText::SpalteTypId),
            Text(919),
            EigenerTextVon(EigenerText::SpalteFirmware),
            EigenerTextVon(EigenerText::SpalteUhrAbweichung),
            EigenerTextVon(EigenerText::SpalteLogger),
            EigenerTextVon(EigenerText::SpalteDatensaetze),
            EigenerTextVon(EigenerText::SpalteZustand),
            EigenerTextVon(EigenerText::SpalteSeiten)};
}

namespace {

QString loggerText(const Loggerdaten& l) {
    if (!l.IsLogger()) return EigenerTextVon(EigenerText::LoggerKeiner);
    if (l.LoggerDeaktiviert()) return EigenerTextVon(EigenerText::LoggerAus);
    return EigenerTextVon(l.IsAktiv ? EigenerText::LoggerLaeuft : EigenerText::LoggerSteht);
}

QString seitenText(const std::array<bool, 9>& seiten) {
    QStringList namen;
    for (std::size_t i = 0; i < seiten.size(); ++i)
        if (seiten[i]) namen << Text(SeitenText[i]);
    return namen.join(QStringLiteral(", "));
}

QString versionText(double version) {
    // The version is stored ×10: 23 gives floor(2.3) = 2 and 23 − 20 = 3, so "2.3".
    const double ganz = std::floor(version / 10.0);
    return QString::number(ganz) + QLatin1Char('.') + QString::number(version - 10.0 * ganz);
}

}  // namespace

QVariantList ZeilenWerte(const UebersichtZeile& z) {
    const FlottenGeraet& g = z.geraet;
    // The type id as eight upper-case hex digits: 0x325 gives "00000325".
    QVariantList werte{g.adresse, g.typText,
                       QStringLiteral("%1").arg(g.typId, 8, 16, QLatin1Char('0')).toUpper(),
                       g.SerienNummer()};
    const QString zustand = !z.gelesen      ? EigenerTextVon(EigenerText::ZeileNichtGelesen)
                            : z.status == 0 ? QStringLiteral("OK")
                                            : BusFehlerText(z.status);
    if (!z.erkannt) {
        // Six values keep an unidentified row at ten columns, with the state in its own column.
        werte << QString() << QString() << QString() << QString() << zustand << QString();
        return werte;
    }
    werte << versionText(z.version);
    if (z.uhrAbweichung)
        werte << QVariant::fromValue(*z.uhrAbweichung);
    else
        werte << (z.uhrStatus == BusStatus::NichtUnterstuetzt ? Text(705) : QString());
    werte << loggerText(z.logger);
    // A record count only for a logger that is not switched off.
    werte << (z.logger.IsLogger() && !z.logger.LoggerDeaktiviert()
                  ? QVariant(z.logger.Info_Datensaetze)
                  : QVariant(QString()));
    werte << zustand << seitenText(z.seiten);
    return werte;
}

QByteArray CsvText(const QStringList& kopf, const std::vector<QStringList>& zeilen) {
    const auto feld = [](QString text) -> QString {
        // A text a spreadsheet would take for a formula is kept a text.
        bool zahl = false;
        text.toDouble(&zahl);
        // "-5" stays as it is because it reads as a number, while "=A1" becomes "'=A1".
        if (!zahl && !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
            text.prepend(QLatin1Char('\''));
        // Only fields with a separator, quote or line break are quoted, inner quotes doubled: a"b
        // becomes "a""b".
        if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
            !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
            return text;
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    };
    const auto zeile = [&feld](const QStringList& felder) {
        QStringList text;
        for (const QString& f : felder) text << feld(f);
        return text.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    QString text = zeile(kopf);
    for (const QStringList& z : zeilen) text += zeile(z);
    // These three bytes are the UTF-8 byte order mark.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace orvo
