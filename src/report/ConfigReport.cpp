/*
 * Builds the text of a configuration report from a backup, then lists every string it holds.
 * BerichtErstellen first rebuilds an instrument from the identity and channel parts, so settings
 * get their item names and channels their ranges. It then adds a header table and one section for
 * each part the backup holds. The RT curve, moisture curves, print settings, logger IDs and pH
 * history have layouts of their own; every other part is flattened into item and value rows.
 * BerichtTexte walks the finished report in drawing order.
 */
#include "report/ConfigReport.h"

#include <QJsonArray>
#include <QLocale>

#include "backup/BackupItemNames.h"
#include "backup/BackupParts.h"
#include "base/Clock.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "bus/BusTexts.h"
#include "instrument/Instrument.h"
#include "journal/Journal.h"
#include "pages/moisture/McPlot.h"
#include "pages/phhistory/PhHistory.h"
#include "pages/pressure/Pressure.h"
#include "pages/rtcurve/RtPlot.h"

namespace orvo {
namespace {

QString text(EigenerText t) {
    return EigenerTextVon(t);
}

// A value of the file as the report shows it: numbers in the locale's form, switches as
// yes or no, nothing as "---".
QString wertText(const QJsonValue& wert) {
    // Switches are tested before numbers, so true becomes the yes text and never 1. Null,
    // undefined, arrays and objects all fall through to "---".
    if (wert.isBool())
        return wert.toBool() ? text(EigenerText::BerichtJa) : text(EigenerText::BerichtNein);
    // Up to twelve significant digits in the user's locale, so 0.5 reads "0,5" where the decimal
    // mark is a comma.
    if (wert.isDouble()) return QLocale().toString(wert.toDouble(), 'g', 12);
    if (wert.isString()) return wert.toString();
    return QStringLiteral("---");
}

// The instrument as far as the file tells it: identity and channels, for the names of items.
Geraet geraetVon(const Sicherung& s, int adresse) {
    // A file passes address 0, and the instrument is then built with 1.
    Geraet g(adresse == 0 ? 1 : adresse);
    // A missing identity or channel part gives an empty object, so every field read from it falls
    // back to Qt's default of 0 or an empty string.
    const QJsonObject id = s.teil(Teil::Identitaet).value_or(QJsonObject());
    g.TypText = id.value(QStringLiteral("typeText")).toString();
    g.TypId = s.TypId();
    g.GeraeteKennung = id.value(QStringLiteral("identification")).toInt();
    // The file holds the version as a decimal; it is kept times ten, and BerichtErstellen divides
    // by ten again to show one decimal, so 2.3 shows as "2.3".
    g.GeraeteVersion = id.value(QStringLiteral("version")).toDouble() * 10.0;
    const QJsonObject kanaele = s.teil(Teil::Kanaele).value_or(QJsonObject());
    // Channels are read in order until the first name that is missing, so a file with channels 1,
    // 2 and 4 yields only 1 and 2.
    for (int k = 1; kanaele.contains(KanalName(k)); ++k) {
        const QJsonObject o = kanaele.value(KanalName(k)).toObject();
        Kanal c;
        c.KanalMessart = o.value(QStringLiteral("kind")).toInt();
        c.KanalEinheit = o.value(QStringLiteral("unit")).toInt();
        c.KanalDezimalen = o.value(QStringLiteral("decimals")).toInt();
        c.KanalMin = o.value(QStringLiteral("min")).toDouble();
        c.KanalMax = o.value(QStringLiteral("max")).toDouble();
        // The kind's own name is used where MessartName has one, otherwise the generic text for
        // the code.
        c.KanalMessartText = MessartName(c.KanalMessart).value_or(MessartTextVon(c.KanalMessart));
        c.KanalEinheitText = EinheitTextVon(c.KanalEinheit);
        g.Kanaele.push_back(c);
    }
    // Kanalzahl always equals the number of channels read, which kanaeleAbschnitt relies on when
    // it walks channels 1..Kanalzahl.
    g.Kanalzahl = static_cast<int>(g.Kanaele.size());
    return g;
}

QStringList eintragSpalten() {
    return {text(EigenerText::BerichtEintrag), text(EigenerText::BerichtWert)};
}

// Item and value of every setting of a part, nested keys joined as the backup names them,
// list elements counted from 1.
void flach(const Geraet& g, const QString& pfad, const QJsonValue& wert,
           std::vector<QStringList>& zeilen) {
    // Joins a key onto the path; at the top level the key stands alone.
    const auto unter = [&pfad](const QString& name) {
        return pfad.isEmpty() ? name : pfad + QLatin1Char('.') + name;
    };
    // Recurses until it reaches a leaf: {"a":{"b":1},"c":[true]} gives rows for "a.b" and "c.1".
    // An empty object or array adds no row, and an undefined leaf adds a row showing "---".
    if (wert.isObject()) {
        const QJsonObject o = wert.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            flach(g, unter(it.key()), it.value(), zeilen);
    } else if (wert.isArray()) {
        const QJsonArray a = wert.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            flach(g, unter(QString::number(i + 1)), a.at(i), zeilen);
    } else {
        // The whole joined path goes to EintragName, which turns it into the displayed item name.
        zeilen.push_back({EintragName(g, pfad), wertText(wert)});
    }
}

BerichtTabelle eintraege(const Geraet& g, const QJsonObject& teil) {
    // A part with no settings leaves zeilen empty; the PDF then shows a single "no values" row.
    BerichtTabelle t{eintragSpalten(), {}};
    flach(g, {}, teil, t.zeilen);
    return t;
}

BerichtAbschnitt kanaeleAbschnitt(const Geraet& g) {
    BerichtTabelle t{{Text(915), text(EigenerText::BerichtMessart),
                      text(EigenerText::BerichtEinheit), text(EigenerText::BerichtBereich)},
                     {}};
    for (int k = 1; k <= g.Kanalzahl; ++k) {
        const Kanal& c = g.kanal(k);
        // The first cell is the channel's bus address: with base address 5, channel 3 shows 7.
        t.zeilen.push_back({QString::number(g.Basisadresse + k - 1), c.KanalMessartText,
                            c.KanalEinheitText, g.Messbereich(k)});
    }
    return {TeilText(Teil::Kanaele), {t}, std::nullopt};
}

BerichtAbschnitt rtAbschnitt(const Geraet& g, const QJsonObject& teil) {
    BerichtTabelle schalter{eintragSpalten(), {}};
    // Only the userCurve subtree becomes item rows, named under the prefix "userCurve"; the points
    // get a table of their own.
    flach(g, QStringLiteral("userCurve"), teil.value(QStringLiteral("userCurve")), schalter.zeilen);
    BerichtTabelle punkte{
        {Text(908), Text(971), Text(982), EigenerTextVon(EigenerText::PlotAbweichung)}, {}};
    // The same points, formatted as texts, feed RtPlot, so the plot and the table show the same
    // curve.
    RtTabelle editor;
    const QJsonArray liste = teil.value(QStringLiteral("points")).toArray();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QJsonObject p = liste.at(i).toObject();
        const double r = p.value(QStringLiteral("resistance")).toDouble();
        const double t = p.value(QStringLiteral("temperature")).toDouble();
        editor.push_back(
            {WiderstandText(static_cast<float>(r)), TemperaturText(static_cast<float>(t))});
        // Where Pt100Abweichung gives no value for a point, its deviation cell shows "---".
        const auto abweichung = Pt100Abweichung(QPointF(r, t));
        punkte.zeilen.push_back(
            {QString::number(i + 1), QLocale().toString(r, 'f', 5), QLocale().toString(t, 'f', 3),
             abweichung ? QLocale().toString(*abweichung, 'f', 3) : QStringLiteral("---")});
    }
    return {TeilText(Teil::RtKurve), {schalter, punkte}, RtPlot(editor, {}, {})};
}

std::vector<BerichtAbschnitt> feuchteAbschnitte(const Geraet& g, const QJsonObject& teil) {
    std::vector<BerichtAbschnitt> abschnitte;
    const QJsonArray kurven = teil.value(QStringLiteral("curves")).toArray();
    // Each curve becomes a section of its own, titled with its number from 1 and its trimmed name,
    // for example "… 2: Wheat".
    for (qsizetype i = 0; i < kurven.size(); ++i) {
        const QJsonObject kurve = kurven.at(i).toObject();
        BerichtTabelle kopf{eintragSpalten(), {}};
        for (const char* name : {"name", "wet", "dry", "compensation"})
            flach(g, QLatin1String(name), kurve.value(QLatin1String(name)), kopf.zeilen);
        BerichtTabelle punkte{
            {Text(908), text(EigenerText::PlotInternerWert), text(EigenerText::PlotFeuchte)}, {}};
        const McEditor editor = FeuchteEditor(kurve);
        // FeuchteEditor supplies exactly McPunkte reference and moisture texts, so every curve's
        // table has the same number of rows.
        for (std::size_t j = 0; j < McPunkte; ++j)
            punkte.zeilen.push_back({QString::number(j + 1), editor.ref[j], editor.feuchte[j]});
        abschnitte.push_back({TeilText(Teil::Feuchtekurven) +
                                  QStringLiteral(" %1: %2").arg(i + 1).arg(editor.name.trimmed()),
                              {kopf, punkte},
                              McPlot(editor, McMarken{}, {})});
    }
    return abschnitte;
}

BerichtAbschnitt druckAbschnitt(const QJsonObject& teil) {
    BerichtTabelle t{eintragSpalten(), {}};
    for (int i = 0; i < PrAnzahl; ++i) {
        const QJsonValue wert = teil.value(QLatin1String(DruckNamen[i]));
        // Settings the file doesn't hold are left out rather than shown as empty.
        if (wert.isUndefined()) continue;
        const QStringList liste = PrListe(i);
        // toInt gives -1 for anything that isn't a whole number, which then fails the range check
        // below.
        const int position = wert.toInt(-1);
        t.zeilen.push_back(
            {PrLabelText(i), PrIstListe(i) && position >= 0 && position < liste.size()
                                 ? liste.at(position)
                                 : wertText(wert)});
    }
    return {TeilText(Teil::Druck), {t}, std::nullopt};
}

BerichtAbschnitt loggerIdsAbschnitt(const QJsonObject& teil) {
    BerichtTabelle t{{Text(908), TeilText(Teil::LoggerIds)}, {}};
    const QJsonArray ids = teil.value(QStringLiteral("ids")).toArray();
    for (qsizetype i = 0; i < ids.size(); ++i)
        t.zeilen.push_back({QString::number(i + 1), ids.at(i).toString()});
    return {TeilText(Teil::LoggerIds), {t}, std::nullopt};
}

BerichtAbschnitt phHistorieAbschnitt(const QJsonObject& teil) {
    BerichtTabelle t{PhHistorie::Kopf(), {}};
    const QJsonArray saetze = teil.value(QStringLiteral("calibrations")).toArray();
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        const QJsonObject satz = saetze.at(i).toObject();
        const QDateTime zeit =
            QDateTime::fromString(satz.value(QStringLiteral("date")).toString(), Qt::ISODate);
        QStringList zeile{QString::number(i + 1), QLocale().toString(zeit, QLocale::ShortFormat)};
        // Four values follow the running number and the date, in the fixed order of these keys.
        for (const char* name : {"asymmetry", "acidSlope", "alkalineSlope", "rating"})
            zeile << wertText(satz.value(QLatin1String(name)));
        t.zeilen.push_back(zeile);
    }
    return {TeilText(Teil::PhHistorie), {t}, std::nullopt};
}

}  // namespace

Bericht BerichtErstellen(const Sicherung& s, const QString& herkunft, int adresse) {
    const Geraet g = geraetVon(s, adresse);
    Bericht b;
    b.titel = text(EigenerText::BerichtTitel);
    const QString firmware = QLocale().toString(g.GeraeteVersion / 10.0, 'f', 1);
    // The line that heads every page: type, a label and the serial number derived from TypId.
    b.geraet = QStringLiteral("%1, %2 %3").arg(g.TypText, Text(919), Geraet::SerienNummer(g.TypId));
    const QString programm = ProduktName() + QLatin1Char(' ') + ProgrammVersionText();
    b.kopf = {
        {text(EigenerText::BerichtGeraet), g.TypText},
        {QStringLiteral("ID"),
         QStringLiteral("%1").arg(g.TypId, 8, 16, QLatin1Char('0')).toUpper()},
        {EigenerTextVon(EigenerText::JournalSpalteSerie), Geraet::SerienNummer(g.TypId)},
        {text(EigenerText::BerichtFirmware), firmware},
        {text(EigenerText::BerichtDatum), QLocale().toString(clock().now(), QLocale::LongFormat)},
        {text(EigenerText::BerichtProgramm), programm},
        {text(EigenerText::BerichtBenutzer), BenutzerName()},
        {text(EigenerText::BerichtQuelle), herkunft}};
    b.fuss = text(EigenerText::BerichtFuss).arg(programm);
    // The channel table comes first and only when channels were read; the channel part itself is
    // skipped below because it is already shown here.
    if (g.Kanalzahl > 0) b.abschnitte.push_back(kanaeleAbschnitt(g));
    for (const Teil t : AlleTeile) {
        const auto teil = s.teil(t);
        // Parts the backup lacks are skipped, and so is the identity, which is already in the
        // header.
        if (!teil || t == Teil::Identitaet || t == Teil::Kanaele) continue;
        switch (t) {
            case Teil::RtKurve:
                b.abschnitte.push_back(rtAbschnitt(g, *teil));
                break;
            case Teil::Feuchtekurven:
                // The moisture part can yield several sections, one for each curve, or none when
                // it has no curves.
                for (BerichtAbschnitt& a : feuchteAbschnitte(g, *teil))
                    b.abschnitte.push_back(std::move(a));
                break;
            case Teil::Druck:
                b.abschnitte.push_back(druckAbschnitt(*teil));
                break;
            case Teil::LoggerIds:
                b.abschnitte.push_back(loggerIdsAbschnitt(*teil));
                break;
            case Teil::PhHistorie:
                b.abschnitte.push_back(phHistorieAbschnitt(*teil));
                break;
            default:
                // Any other part becomes one section with a single table of flattened items.
                b.abschnitte.push_back({TeilText(t), {eintraege(g, *teil)}, std::nullopt});
        }
    }
    return b;
}

QStringList BerichtTexte(const Bericht& b) {
    QStringList texte{b.titel, b.geraet};
    // Header entries go in as name, value, name, value, the same order as the two-column header
    // table.
    for (const auto& [name, wert] : b.kopf) texte << name << wert;
    for (const BerichtAbschnitt& a : b.abschnitte) {
        texte << a.titel;
        for (const BerichtTabelle& t : a.tabellen) {
            texte << t.spalten;
            // Plot labels and page numbers are not part of this list; only titles, table headings,
            // cells and the footer are.
            for (const QStringList& zeile : t.zeilen) texte << zeile;
        }
    }
    texte << b.fuss;
    return texte;
}

}  // namespace orvo
