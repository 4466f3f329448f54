/*
 * Stores a backup of an instrument's settings as one JSON object: one member per part, under its
 * TeilName, plus a "format" member that loading checks. Saving writes indented JSON through
 * DateiSchreiben; loading reads at most one byte past the size cap, parses the text and rejects
 * anything that is not an object of the expected format. Comparing flattens each part into dotted
 * paths, merges both sides' key sets, sorts them in natural order and reports every path whose
 * values differ, as display texts.
 */
#include "backup/Backup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <map>

#include "base/FileFormat.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"

namespace orvo {
namespace {

const QString FormatSchluessel = QStringLiteral("format");

// The items of a part: "a.b" for nested keys, "a.3" for the third element of an array.
void flach(const QJsonValue& wert, const QString& pfad, std::map<QString, QJsonValue>& items) {
    const auto unter = [&pfad](const QString& name) {
        return pfad.isEmpty() ? name : pfad + QLatin1Char('.') + name;
    };
    if (wert.isObject()) {
        const QJsonObject o = wert.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) flach(it.value(), unter(it.key()), items);
    } else if (wert.isArray()) {
        const QJsonArray a = wert.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            flach(a.at(i), unter(QString::number(i + 1)), items);
    } else {
        items[pfad] = wert;
    }
}

QString wertText(const std::optional<QJsonValue>& wert) {
    // "-" marks a path that one side lacks, and "---" a JSON null.
    if (!wert) return QStringLiteral("-");
    switch (wert->type()) {
        case QJsonValue::Null:
            return QStringLiteral("---");
        case QJsonValue::Bool:
            return wert->toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            // Up to 12 significant digits, so 0.1 shows as 0.1 and not with float noise.
            return QString::number(wert->toDouble(), 'g', 12);
        case QJsonValue::String:
            return wert->toString();
        default:
            return QString::fromUtf8(
                QJsonDocument(wert->toObject()).toJson(QJsonDocument::Compact));
    }
}

// Items in their natural order: "points.10" after "points.9".
bool vor(const QString& a, const QString& b) {
    const QStringList x = a.split(QLatin1Char('.')), y = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i] == y[i]) continue;
        bool zahlX = false, zahlY = false;
        const int nx = x[i].toInt(&zahlX), ny = y[i].toInt(&zahlY);
        // Two numeric segments compare as numbers (9 < 10); otherwise they compare as strings, so
        // "points.10" < "points.x". When one path is a prefix of the other, the shorter one comes
        // first.
        if (zahlX && zahlY) return nx < ny;
        return x[i] < y[i];
    }
    return x.size() < y.size();
}

}  // namespace

// These names are the member keys in the file.
QString TeilName(Teil teil) {
    switch (teil) {
        case Teil::Identitaet:
            return QStringLiteral("identity");
        case Teil::Kanaele:
            return QStringLiteral("channels");
        case Teil::Korrekturen:
            return QStringLiteral("corrections");
        case Teil::Alarm:
            return QStringLiteral("alarm");
        case Teil::RtKurve:
            return QStringLiteral("rtCurve");
        case Teil::Feuchtekurven:
            return QStringLiteral("moistureCurves");
        case Teil::Material:
            return QStringLiteral("material");
        case Teil::Druck:
            return QStringLiteral("pressure");
        case Teil::LoggerIds:
            return QStringLiteral("loggerIds");
        case Teil::PhIntervall:
            return QStringLiteral("phInterval");
        case Teil::PhHistorie:
            return QStringLiteral("phHistory");
    }
    return {};
}

QString TeilText(Teil teil) {
    static_assert(static_cast<int>(EigenerText::TeilPhHistorie) -
                      static_cast<int>(EigenerText::TeilIdentitaet) ==
                  static_cast<int>(Teil::PhHistorie));  // the texts follow the parts' order
    // The part's enum value is added to TeilIdentitaet; the assertion checks that the last part
    // lands on TeilPhHistorie.
    return EigenerTextVon(static_cast<EigenerText>(static_cast<int>(EigenerText::TeilIdentitaet) +
                                                   static_cast<int>(teil)));
}

QString TeilText(const QString& name) {
    for (const Teil t : AlleTeile)
        if (TeilName(t) == name) return TeilText(t);
    // An unknown name is shown as it is.
    return name;
}

bool NurLesbar(Teil teil) {
    return teil == Teil::Identitaet || teil == Teil::Kanaele || teil == Teil::PhHistorie;
}

Sicherung::Sicherung() {
    // Every backup carries the format number that SicherungAusText checks.
    dokument_.insert(FormatSchluessel, SicherungsFormat);
}

std::optional<QJsonObject> Sicherung::teil(Teil t) const {
    const QJsonValue wert = dokument_.value(TeilName(t));
    // A missing member or one that is not an object counts as an absent part.
    if (!wert.isObject()) return std::nullopt;
    return wert.toObject();
}

void Sicherung::setzen(Teil t, const QJsonObject& inhalt) {
    dokument_.insert(TeilName(t), inhalt);
}

std::uint32_t Sicherung::TypId() const {
    const auto identitaet = teil(Teil::Identitaet);
    if (!identitaet) return 0;
    bool ok = false;
    // The id is stored as a hex string: "1A2B" gives 6699. A missing, non-string or non-hex value
    // gives 0.
    const std::uint32_t id = identitaet->value(QStringLiteral("typeId")).toString().toUInt(&ok, 16);
    return ok ? id : 0;
}

QString SicherungSpeichern(const Sicherung& s, const QString& pfad) {
    const int fehler =
        DateiSchreiben(pfad, QJsonDocument(s.dokument()).toJson(QJsonDocument::Indented));
    // An empty string means success.
    return fehler == 0 ? QString() : Laufzeitfehler(fehler).meldung();
}

std::optional<Sicherung> SicherungLaden(const QString& pfad, QString* fehler) {
    QFile datei(pfad);
    // fehler is dereferenced without a check, so callers must pass a valid pointer.
    if (!datei.open(QIODevice::ReadOnly)) {
        *fehler = datei.errorString();
        return std::nullopt;
    }
    // Not read beyond the cap: a file that large is no backup of ours.
    return SicherungAusText(datei.read(GeraeteDateiGroesseMax + 1), fehler);
}

std::optional<Sicherung> SicherungAusText(const QByteArray& inhalt, QString* fehler) {
    if (inhalt.size() > GeraeteDateiGroesseMax) {
        *fehler = EigenerTextVon(EigenerText::DateiZuGross).arg(GeraeteDateiGroesseMax);
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(inhalt, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *fehler = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                          : QStringLiteral("no JSON object");
        return std::nullopt;
    }
    const QJsonValue format = doc.object().value(FormatSchluessel);
    // A missing or non-integer format member reads as -1.
    if (format.toInt(-1) != SicherungsFormat) {
        *fehler = QStringLiteral("not an instrument backup of format %1").arg(SicherungsFormat);
        return std::nullopt;
    }
    return Sicherung(doc.object());
}

std::vector<Unterschied> TeilVergleichen(Teil teil, const std::optional<QJsonObject>& links,
                                         const std::optional<QJsonObject>& rechts) {
    const QString name = TeilName(teil);
    if (!links && !rechts) return {};
    // When only one side has the part, the result is a single row with an empty key, "present"
    // against "-".
    if (!links || !rechts)
        return {{name,
                 {},
                 links ? QStringLiteral("present") : QStringLiteral("-"),
                 rechts ? QStringLiteral("present") : QStringLiteral("-")}};
    std::map<QString, QJsonValue> a, b;
    flach(*links, {}, a);
    flach(*rechts, {}, b);
    std::vector<QString> schluessel;
    for (const auto& [k, v] : a) schluessel.push_back(k);
    // The keys of both sides, each key once; then sorted by vor.
    for (const auto& [k, v] : b)
        if (!a.count(k)) schluessel.push_back(k);
    std::sort(schluessel.begin(), schluessel.end(), vor);
    std::vector<Unterschied> liste;
    for (const QString& k : schluessel) {
        const auto x = a.count(k) ? std::optional(a.at(k)) : std::nullopt;
        const auto y = b.count(k) ? std::optional(b.at(k)) : std::nullopt;
        // Only paths whose values differ in type or value, or that exist on one side only, are
        // listed.
        if (x != y) liste.push_back({name, k, wertText(x), wertText(y)});
    }
    return liste;
}

std::vector<Unterschied> Vergleichen(const Sicherung& links, const Sicherung& rechts) {
    std::vector<Unterschied> liste;
    // Differences come part by part, in AlleTeile's order.
    for (const Teil t : AlleTeile) {
        const auto teil = TeilVergleichen(t, links.teil(t), rechts.teil(t));
        liste.insert(liste.end(), teil.begin(), teil.end());
    }
    return liste;
}

}  // namespace orvo
