/*
 * Turns the last bus search into a list of instruments, runs one piece of work over such a list
 * one instrument per Schritt call, and finds an instrument's newest backup in a folder. A
 * FlottenLauf keeps no cursor: the number of results so far is the index of the next instrument.
 * SicherungsOrdner lists and sorts the folder once in its constructor; Neueste only loads
 * candidate files.
 */
#include "fleet/Fleet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "bus/BusTexts.h"
#include "bus/InstrumentSearch.h"
#include "instrument/Instrument.h"

namespace orvo {

// Derived from the type id alone, so instruments of different families can share a serial number.
QString FlottenGeraet::SerienNummer() const {
    return Geraet::SerienNummer(typId);
}

QString FlottenGeraet::Titel() const {
    return Text(2) + QLatin1Char(' ') + QString::number(adresse);
}

std::vector<FlottenGeraet> GefundeneFlotte() {
    std::vector<FlottenGeraet> flotte;
    for (const Gefunden& g : GefundeneGeraete)
        flotte.push_back({g.adresse, g.typId, TypTextVon(static_cast<std::int32_t>(g.typId))});
    return flotte;
}

QString ArtText(FlottenErgebnis::Art art) {
    switch (art) {
        case FlottenErgebnis::Art::Erledigt:
            return EigenerTextVon(EigenerText::FlotteErledigt);
        case FlottenErgebnis::Art::Verweigert:
            return EigenerTextVon(EigenerText::TeilVerweigert);
        case FlottenErgebnis::Art::Gescheitert:
            return EigenerTextVon(EigenerText::TeilGescheitert);
    }
    return {};
}

FlottenLauf::FlottenLauf(std::vector<FlottenGeraet> geraete, Arbeit arbeit)
    : geraete_(std::move(geraete)), arbeit_(std::move(arbeit)) {}

// naechstes() indexes by the number of results, so once every instrument has a result a further
// call throws std::out_of_range from at(); the returned reference lasts only until the next
// Schritt, whose push_back may move the vector.
const FlottenErgebnis& FlottenLauf::Schritt() {
    ergebnisse_.push_back(arbeit_(naechstes()));
    return ergebnisse_.back();
}

// Relies on the enumerators' order Erledigt < Verweigert < Gescheitert, so max keeps the worst;
// with no results yet the answer is Erledigt.
FlottenErgebnis::Art FlottenLauf::Gesamt() const {
    auto gesamt = FlottenErgebnis::Art::Erledigt;
    for (const FlottenErgebnis& e : ergebnisse_) gesamt = std::max(gesamt, e.art);
    return gesamt;
}

QString SicherungsDateiname(const FlottenGeraet& g, const QDate& tag) {
    return QStringLiteral("%1_%2_%3.json")
        .arg(DateinamenTeil(g.typText, QStringLiteral("instrument")), g.SerienNummer(),
             tag.toString(Qt::ISODate));
}

SicherungsOrdner::SicherungsOrdner(QString ordner) : ordner_(std::move(ordner)) {
    // Static, so compiled once; the greedy .+ leaves the last "_serial_date" pair of a name to the
    // groups, and five hex digits are what SerienNummer produces.
    static const QRegularExpression muster(
        QStringLiteral(R"(^.+_([0-9A-F]{5})_(\d{4}-\d{2}-\d{2})\.json$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList dateien = QDir(ordner_).entryInfoList(
        {QStringLiteral("*.json"), QStringLiteral("*.JSON")}, QDir::Files | QDir::Readable);
    for (const QFileInfo& f : dateien) {
        const auto m = muster.match(f.fileName());
        if (!m.hasMatch()) continue;
        // The pattern also accepts impossible dates such as 9999-99-99; QDate rejects those.
        const QDate tag = QDate::fromString(m.captured(2), Qt::ISODate);
        if (!tag.isValid()) continue;
        // Upper-cased because the match ignores case while SerienNummer yields capitals, so
        // Neueste can compare with ==.
        eintraege_.push_back(
            {f.fileName(), m.captured(1).toUpper(), tag, f.lastModified().toMSecsSinceEpoch()});
    }
    // Later date in the name first, then later modification time, then name descending.
    std::sort(eintraege_.begin(), eintraege_.end(), [](const Eintrag& a, const Eintrag& b) {
        return std::tie(a.tag, a.geaendert, a.name) > std::tie(b.tag, b.geaendert, b.name);
    });
}

std::optional<SicherungsOrdner::Gefunden> SicherungsOrdner::Neueste(const FlottenGeraet& g,
                                                                    QString* fehler) const {
    const QString serie = g.SerienNummer();
    // The first entry of this serial that loads and has the same type id wins; a file that fails
    // to load ends the search with its reason instead of falling back to an older file. fehler is
    // written on every empty return, so it must not be null.
    for (const Eintrag& e : eintraege_) {
        if (e.serie != serie) continue;
        const QString pfad = QDir(ordner_).filePath(e.name);
        QString grund;
        auto s = SicherungLaden(pfad, &grund);
        if (!s) {
            *fehler = EigenerTextVon(EigenerText::SicherungUnlesbar).arg(pfad, grund);
            return std::nullopt;
        }
        // The same serial number in another family is another instrument.
        if (s->TypId() != g.typId) continue;
        return Gefunden{pfad, std::move(*s)};
    }
    *fehler =
        EigenerTextVon(EigenerText::KeineSicherung).arg(serie, QDir::toNativeSeparators(ordner_));
    return std::nullopt;
}

}  // namespace orvo
