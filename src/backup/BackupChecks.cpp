/*
 * Checks one part of a restore file against the instrument before anything is written, and reports
 * only the first problem as an item path plus a reason. TeilPruefen picks the checker for the
 * part. Corrections, alarm rows and the resistance-thermometer curve look only at values of `soll`
 * that differ from `ist`, found with geaendert. Moisture curves, material, pressure, logger IDs
 * and the pH interval check the file's whole part. Where a page has its own checks (curve table,
 * moisture curves, pressure boxes, interval), the values are turned into box text with BoxText and
 * handed to them, so the file meets the page's rules.
 */
#include "backup/BackupChecks.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"

namespace orvo {
namespace {

using Problem = std::optional<Beanstandung>;

// Joins keys into an item path: unter("", "powerOff") gives "powerOff", unter("channel 2", "min")
// gives "channel 2.min".
QString unter(const QString& wo, const QString& name) {
    return wo.isEmpty() ? name : wo + QLatin1Char('.') + name;
}

// A problem whose reason is a fixed text with no arguments.
Beanstandung beanstandet(const QString& wo, EigenerText grund) {
    return {wo, EigenerTextVon(grund)};
}

// The file's value of `name` where it differs from the instrument's; undefined where not.
QJsonValue geaendert(const QJsonObject& ist, const QJsonObject& soll, const QString& name) {
    // A key missing on both sides compares equal (both undefined), so it yields undefined too. A
    // key only the file has yields its value, which the callers then check.
    const QJsonValue neu = soll.value(name);
    return neu == ist.value(name) ? QJsonValue(QJsonValue::Undefined) : neu;
}

// A value the write needs: a missing one counts as none.
QJsonValue noetig(const QJsonValue& wert) {
    // Turns undefined into null. zahl, schalter and ganzzahl let undefined pass but reject null,
    // so a value wrapped here must be present: a point without "resistance" fails as no number.
    return wert.isUndefined() ? QJsonValue() : wert;
}

// Undefined passes, so an unchanged or absent switch is not checked; null or any other type fails.
Problem schalter(const QString& wo, const QJsonValue& wert) {
    if (wert.isUndefined() || wert.isBool()) return {};
    return beanstandet(wo, EigenerText::GrundKeinSchalter);
}

// Same rule as schalter: undefined passes, anything but a number (null included) fails.
Problem zahl(const QString& wo, const QJsonValue& wert) {
    if (wert.isUndefined() || wert.isDouble()) return {};
    return beanstandet(wo, EigenerText::GrundKeineZahl);
}

// Both ends are inclusive, and each number in the message has 12 significant digits.
// grenzenPruefen passes infinite ends where a channel gives no range.
Problem imBereich(const QString& wo, double wert, double von, double bis) {
    if (wert >= von && wert <= bis) return {};
    return Beanstandung{wo, EigenerTextVon(EigenerText::GrundAusserhalb)
                                .arg(QString::number(wert, 'g', 12), QString::number(von, 'g', 12),
                                     QString::number(bis, 'g', 12))};
}

// A whole number from `von` to `bis`: the instrument takes no fraction, and a page would
// round it without saying so.
Problem ganzzahl(const QString& wo, const QJsonValue& wert, double von = 0,
                 double bis = std::numeric_limits<std::int32_t>::max()) {
    // A non-number returns zahl's problem, and undefined returns the empty p, so an absent value
    // passes.
    if (auto p = zahl(wo, wert); p || wert.isUndefined()) return p;
    const double d = wert.toDouble();
    // The value must come back unchanged from GanzzahlGerade: 3 passes, 2.5 gives
    // GrundKeineGanzzahl with "2.5" before any range check.
    const auto ganz = GanzzahlGerade(d);
    if (!ganz || *ganz != d)
        return Beanstandung{
            wo, EigenerTextVon(EigenerText::GrundKeineGanzzahl).arg(QString::number(d, 'g', 12))};
    return imBereich(wo, d, von, bis);
}

// Unlike zahl this rejects undefined too. The callers pass only values they already know to be
// present.
Problem objekt(const QString& wo, const QJsonValue& wert) {
    if (wert.isObject()) return {};
    return beanstandet(wo, EigenerText::GrundKeinObjekt);
}

// A list of `soll` entries where the instrument holds `geraet`; the count is checked before
// any entry is looked at.
Problem liste(const QString& wo, const QJsonValue& wert, qsizetype geraet) {
    // A missing value or any other type fails before the count is read. The count must match
    // exactly, not merely fit: 3 entries where the instrument holds 4 gives GrundAnzahl with 3 and
    // 4.
    if (!wert.isArray()) return beanstandet(wo, EigenerText::GrundKeineListe);
    const qsizetype n = wert.toArray().size();
    if (n == geraet) return {};
    return Beanstandung{wo, EigenerTextVon(EigenerText::GrundAnzahl).arg(n).arg(geraet)};
}

// A message of a page as one line.
QString seitenText(const QString& text) {
    // Carriage returns become spaces so that a page's multi-line message fits one line of the
    // report.
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// Power-off must be a whole number when it changed. Then each channel the page knows is checked
// only when its object differs.
Problem korrekturenPruefen(const KorrekturSeite& s, const QJsonObject& ist,
                           const QJsonObject& soll) {
    const QString poff = QStringLiteral("powerOff");
    if (auto p = ganzzahl(poff, geaendert(ist, soll, poff))) return p;
    for (int k = 1; k <= s.KorrKanalzahl(); ++k) {
        const QString name = KanalName(k);
        const QJsonValue kanal = geaendert(ist, soll, name);
        if (kanal.isUndefined()) continue;
        if (auto p = objekt(name, kanal)) return p;
        // `a` is empty when the instrument has no such channel, so every field of the file's
        // channel counts as changed and is checked.
        const QJsonObject a = ist.value(name).toObject(), b = kanal.toObject();
        // The surface factor is checked here like the others, even though the write refuses any
        // change to it.
        for (const char* feld : {"offset", "scale", "surface"})
            if (auto p =
                    zahl(unter(name, QLatin1String(feld)), geaendert(a, b, QLatin1String(feld))))
                return p;
    }
    return {};
}

// The instrument keeps each limit inside the channel's range and the lower at or below the
// upper one.
Problem grenzenPruefen(const Kanal& c, const QString& wo, const QJsonObject& a,
                       const QJsonObject& b) {
    // If neither limit changed there is nothing to check. Otherwise the unchanged one comes from
    // the instrument, because the range test needs both.
    const QString min = QStringLiteral("min"), max = QStringLiteral("max");
    const QJsonValue neuMin = geaendert(a, b, min), neuMax = geaendert(a, b, max);
    if (neuMin.isUndefined() && neuMax.isUndefined()) return {};
    const QJsonValue unten = neuMin.isUndefined() ? a.value(min) : neuMin;
    const QJsonValue oben = neuMax.isUndefined() ? a.value(max) : neuMax;
    // noetig makes a limit that neither side has fail as no number.
    if (auto p = zahl(unter(wo, min), noetig(unten))) return p;
    if (auto p = zahl(unter(wo, max), noetig(oben))) return p;
    // A channel that gives no range (both ends 0) leaves the limits to the instrument.
    const bool bereich = c.KanalMin != c.KanalMax;
    const double unendlich = std::numeric_limits<double>::infinity();
    // min and max of the ends allow a channel whose ends are stored the other way round.
    const double von = bereich ? std::min(c.KanalMin, c.KanalMax) : -unendlich;
    const double bis = bereich ? std::max(c.KanalMin, c.KanalMax) : unendlich;
    if (auto p = imBereich(unter(wo, min), unten.toDouble(), von, bis)) return p;
    // The upper limit is tested against the lower one: with a channel range of 0 to 100, min 20
    // and max 10 fail on "max" with the range 20 to 100.
    if (auto p = imBereich(unter(wo, max), oben.toDouble(), unten.toDouble(), bis)) return p;
    return {};
}

Problem alarmPruefen(const Geraet& g, const AlarmSeite& s, const QJsonObject& ist,
                     const QJsonObject& soll) {
    // Rows the page hides are skipped, even when the file changes them. The write skips them as
    // well.
    for (int r = 1; r <= s.AlarmAnzahl(); ++r) {
        const AlarmZeile& z = s.zeile(r);
        const QString name = KanalName(z.kanal);
        const QJsonValue zeile = geaendert(ist, soll, name);
        if (!z.gezeigt || zeile.isUndefined()) continue;
        if (auto p = objekt(name, zeile)) return p;
        const QJsonObject a = ist.value(name).toObject(), b = zeile.toObject();
        // Pairs the item path with the changed value, so std::apply can spread the pair into
        // schalter's two parameters.
        const auto wert = [&](const char* feld) {
            return std::pair{unter(name, QLatin1String(feld)),
                             geaendert(a, b, QLatin1String(feld))};
        };
        for (const char* feld : {"on", "horn"})
            if (auto p = std::apply(schalter, wert(feld))) return p;
        if (auto p = grenzenPruefen(g.kanal(z.kanal), name, a, b)) return p;
        const auto [wo, delay] = wert("delay");
        // The delay must be a whole number from 0 up to the int32 maximum, the defaults of
        // ganzzahl.
        if (auto p = ganzzahl(wo, delay)) return p;
    }
    return {};
}

// The switch and the points are checked only where they differ from the instrument. The points are
// checked shape first, then value by value, then as a table.
Problem rtPruefen(const QJsonObject& ist, const QJsonObject& soll) {
    if (auto p = schalter(QStringLiteral("userCurve"),
                          geaendert(ist, soll, QStringLiteral("userCurve"))))
        return p;
    const QString name = QStringLiteral("points");
    const QJsonValue punkte = geaendert(ist, soll, name);
    if (punkte.isUndefined()) return {};
    // The file must hold exactly RtPunktzahl points, whatever count the instrument reported when
    // it was read.
    if (auto p = liste(name, punkte, RtPunktzahl)) return p;
    RtTabelle tabelle;
    const QJsonArray liste = punkte.toArray();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString wo = unter(name, QString::number(i + 1));
        if (auto p = objekt(wo, liste.at(i))) return p;
        const QJsonObject punkt = liste.at(i).toObject();
        const QString r = unter(wo, QStringLiteral("resistance"));
        const QString t = unter(wo, QStringLiteral("temperature"));
        const QJsonValue ohm = punkt.value(QStringLiteral("resistance"));
        const QJsonValue grad = punkt.value(QStringLiteral("temperature"));
        if (auto p = zahl(r, noetig(ohm))) return p;
        if (auto p = zahl(t, noetig(grad))) return p;
        // The page's checks take float, so each value is narrowed before RtWiderstandPruefen and
        // RtTemperaturPruefen see it.
        if (const auto m = RtWiderstandPruefen(static_cast<float>(ohm.toDouble())))
            return Beanstandung{r, seitenText(*m)};
        if (const auto m = RtTemperaturPruefen(static_cast<float>(grad.toDouble())))
            return Beanstandung{t, seitenText(*m)};
        // The table holds the box texts, as the page's editor would, so RtTabellePruefen judges
        // the same strings the write will send.
        tabelle.push_back({BoxText(ohm), BoxText(grad)});
    }
    // ordnungsFehler is 0-based and the item is 1-based: a value of 2 names "points.3.resistance".
    if (const auto j = RtTabellePruefen(tabelle).ordnungsFehler)
        return Beanstandung{
            unter(unter(name, QString::number(*j + 1)), QStringLiteral("resistance")), Text(738)};
    return {};
}

// Checks one whole curve, not just its differences. The order is name, wet, dry, compensation,
// then exactly McPunkte points with both values present.
Problem feuchteKurvePruefen(const QString& wo, const QJsonValue& wert) {
    if (auto p = objekt(wo, wert)) return p;
    const QJsonObject kurve = wert.toObject();
    if (!kurve.value(QStringLiteral("name")).isString())
        return beanstandet(unter(wo, QStringLiteral("name")), EigenerText::GrundKeinText);
    for (const char* feld : {"wet", "dry"})
        if (auto p = zahl(unter(wo, QLatin1String(feld)), noetig(kurve.value(QLatin1String(feld)))))
            return p;
    const QJsonValue komp = kurve.value(QStringLiteral("compensation"));
    // Compensation is either a number or the text "wood". An absent value is neither, because its
    // toString() is empty.
    if (!komp.isDouble() && komp.toString() != QLatin1String("wood"))
        return beanstandet(unter(wo, QStringLiteral("compensation")), EigenerText::GrundKeineZahl);
    const QString name = unter(wo, QStringLiteral("points"));
    const QJsonValue punkte = kurve.value(QStringLiteral("points"));
    if (auto p = liste(name, punkte, McPunkte)) return p;
    const QJsonArray liste = punkte.toArray();
    for (qsizetype j = 0; j < liste.size(); ++j) {
        const QString punkt = unter(name, QString::number(j + 1));
        if (auto p = objekt(punkt, liste.at(j))) return p;
        for (const char* feld : {"internal", "moisture"})
            if (auto p = zahl(unter(punkt, QLatin1String(feld)),
                              noetig(liste.at(j)[QLatin1String(feld)])))
                return p;
    }
    return {};
}

// The item of the field the moisture page's check put its focus on.
QString feuchteOrt(const McFehlerOrt& ort) {
    // The curve number is taken from ort.kurve as the moisture check gives it. feuchtePruefen
    // numbers the curves i + 1 instead.
    const QString kurve = QStringLiteral("curves.%1").arg(ort.kurve);
    switch (ort.feld) {
        case McFehlerOrt::Name:
            return unter(kurve, QStringLiteral("name"));
        case McFehlerOrt::Wet:
            return unter(kurve, QStringLiteral("wet"));
        case McFehlerOrt::Dry:
            return unter(kurve, QStringLiteral("dry"));
        case McFehlerOrt::Tk:
            return unter(kurve, QStringLiteral("compensation"));
        case McFehlerOrt::Zelle:
            break;
    }
    // A cell, or any field value not listed above, names a point. Column 1 is "internal" and every
    // other column is "moisture".
    return unter(
        kurve, QStringLiteral("points.%1.%2")
                   .arg(ort.zeile)
                   .arg(ort.spalte == 1 ? QStringLiteral("internal") : QStringLiteral("moisture")));
}

// The file's curve count must equal the instrument's. Each curve is checked for shape before it is
// turned into an editor, because FeuchteEditor would turn a wrong type into "---" silently.
Problem feuchtePruefen(const FeuchteKurven& f, const QJsonObject& soll) {
    const QString name = QStringLiteral("curves");
    const QJsonValue kurven = soll.value(name);
    if (auto p = liste(name, kurven, f.LinMcAnzahl)) return p;
    // Only the first LinMcAnzahl editors are filled; McPruefen is told that count.
    std::array<McEditor, McKurvenMax> editoren;
    for (int i = 0; i < f.LinMcAnzahl; ++i) {
        if (auto p =
                feuchteKurvePruefen(unter(name, QString::number(i + 1)), kurven.toArray().at(i)))
            return p;
        editoren[static_cast<std::size_t>(i)] = FeuchteEditor(kurven.toArray().at(i).toObject());
    }
    const McPruefung pruefung = McPruefen(editoren, f.LinMcAnzahl);
    // A non-zero message number means the check failed. With no focus the problem is put on the
    // whole "curves" list.
    if (const int meldung = pruefung.meldung())
        return Beanstandung{pruefung.fokus ? feuchteOrt(*pruefung.fokus) : name,
                            seitenText(Text(meldung))};
    return {};
}

// The count must be present and whole, from 0 to 8. The list must hold exactly that many entries.
Problem materialPruefen(const Materialwahl& m, const QJsonObject& soll) {
    const QString anzahl = QStringLiteral("favouriteCount"), name = QStringLiteral("favourites");
    const QJsonValue n = soll.value(anzahl);
    if (auto p = ganzzahl(anzahl, noetig(n), 0, 8)) return p;
    const QJsonValue favoriten = soll.value(name);
    if (auto p = liste(name, favoriten, n.toInt())) return p;
    const QJsonArray liste = favoriten.toArray();
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (auto p = ganzzahl(unter(name, QString::number(i + 1)), liste.at(i), 0,
                              m.MaterialAnzahl() - 1))
            return p;
    return {};
}

Problem druckPruefen(const PrKonfigTabelle& t, const QJsonObject& soll) {
    const QJsonValue licht = soll.value(QStringLiteral("backlight"));
    const QStringList hintergrund{QStringLiteral("off"), QStringLiteral("auto"),
                                  QStringLiteral("permanent")};
    // An absent backlight passes; any other value must be one of the three texts exactly.
    if (!licht.isUndefined() && !hintergrund.contains(licht.toString()))
        return Beanstandung{QStringLiteral("backlight"),
                            EigenerTextVon(EigenerText::GrundKeinerVon)
                                .arg(hintergrund.join(QStringLiteral(", ")))};
    if (auto p = schalter(QStringLiteral("averaging"), soll.value(QStringLiteral("averaging"))))
        return p;
    for (int i = 0; i < PrAnzahl; ++i) {
        const QString name = QLatin1String(DruckNamen[i]);
        const QJsonValue wert = soll.value(name);
        // List boxes hold a position, whole and at least -1. The other boxes need only be numbers,
        // and absent ones pass.
        if (auto p = PrIstListe(i) ? ganzzahl(name, wert, -1) : zahl(name, wert)) return p;
    }
    // PrEingabenPruefen returns 0 when the boxes pass. Otherwise it returns an index into
    // DruckNamen plus 2: 5 names DruckNamen[3].
    PrKonfigTabelle kopie = t;  // the check codes the boxes into the table
    PrEingaben e = DruckEingaben(soll);
    if (const int fehler = PrEingabenPruefen(e, kopie))
        return Beanstandung{QLatin1String(DruckNamen[fehler - 2]), Text(714)};
    return {};
}

Problem loggerIdsPruefen(const LoggerIdSeite& s, const QJsonObject& soll) {
    // The file cannot resize the instrument's ID list. Count and length must both be present,
    // whole and equal to the instrument's, or GrundAnzahl reports the file's value and the
    // instrument's.
    for (const auto& [name, geraet] : {std::pair{"count", s.LIDAnzahl}, {"length", s.LIDLaenge}}) {
        const QJsonValue wert = soll.value(QLatin1String(name));
        if (auto p = ganzzahl(QLatin1String(name), noetig(wert))) return p;
        if (wert.toInt() != geraet)
            return Beanstandung{
                QLatin1String(name),
                EigenerTextVon(EigenerText::GrundAnzahl).arg(wert.toInt()).arg(geraet)};
    }
    const QString name = QStringLiteral("ids");
    if (auto p = liste(name, soll.value(name), s.LIDAnzahl)) return p;
    const QJsonArray ids = soll.value(name).toArray();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString wo = unter(name, QString::number(i + 1));
        if (!ids.at(i).isString()) return beanstandet(wo, EigenerText::GrundKeinText);
        // Length is counted in QString units: with a length of 8, a nine-character ID fails with
        // GrundZuLang naming 8.
        if (ids.at(i).toString().size() > s.LIDLaenge)
            return Beanstandung{wo, EigenerTextVon(EigenerText::GrundZuLang).arg(s.LIDLaenge)};
    }
    return {};
}

Problem phIntervallPruefen(const QJsonObject& soll) {
    const QString name = QStringLiteral("days");
    const QJsonValue tage = soll.value(name);
    // The interval must be present and a number. The page's own IntervallPruefen then judges its
    // box text, as the write will.
    if (auto p = zahl(name, noetig(tage))) return p;
    if (!IntervallPruefen(BoxText(tage))) return Beanstandung{name, Text(714)};
    return {};
}

}  // namespace

// Identity, channels and pH history have no checker and pass here. TeilSchreiben refuses them
// anyway.
std::optional<Beanstandung> TeilPruefen(Teil teil, const Geraet& g, GeraeteSeiten& s,
                                        const QJsonObject& ist, const QJsonObject& soll) {
    switch (teil) {
        case Teil::Korrekturen:
            return korrekturenPruefen(s.korrekturen, ist, soll);
        case Teil::Alarm:
            return alarmPruefen(g, s.alarm, ist, soll);
        case Teil::RtKurve:
            return rtPruefen(ist, soll);
        case Teil::Feuchtekurven:
            return feuchtePruefen(s.feuchte, soll);
        case Teil::Material:
            return materialPruefen(s.material, soll);
        case Teil::Druck:
            return druckPruefen(s.druck, soll);
        case Teil::LoggerIds:
            return loggerIdsPruefen(s.loggerIds, soll);
        case Teil::PhIntervall:
            return phIntervallPruefen(soll);
        default:
            return {};
    }
}

}  // namespace orvo
