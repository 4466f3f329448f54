/*
 * Carries out each fleet work on one instrument: set the clock, back up, compare with the newest
 * backup, restore. Each holds a BusTransfer for the instrument's address and a MeldungenSammeln
 * for its own scope, so the messages Geraet shows on failure are gathered and become the row's
 * one-line text. A restore is split into Lesen and Schreiben so that a preview can show
 * unterschiede() in between; Wiederherstellen runs both back to back.
 */
#include "fleet/FleetOperations.h"

#include <QDir>

#include "backup/BackupTransfer.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "instrument/Instrument.h"

namespace orvo {
namespace {

using Art = FlottenErgebnis::Art;

// Messages as one line of a row.
QString zeile(const QString& text) {
    // Works on a copy; a two-line message "a" and "b" becomes "a / b".
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

FlottenErgebnis ergebnis(Art art, const QString& text) {
    return {art, zeile(text), {}};
}

// The instrument identified as its window identifies it; nothing after a failure, told by a
// message.
std::unique_ptr<Geraet> erkennen(const FlottenGeraet& fg) {
    // Titel is set before Erkennen because Erkennen's messages carry it.
    auto g = std::make_unique<Geraet>(fg.adresse);
    g->Titel = fg.Titel();
    if (!g->Erkennen()) return nullptr;
    return g;
}

// The instrument identified and all its settings read; else the result that tells why not
// (what it reported meanwhile).
struct Ausgelesen {
    std::unique_ptr<Geraet> geraet;
    SicherungGelesen gelesen;
    std::optional<FlottenErgebnis> fehler;
};
// Needs the caller's MeldungenSammeln alive: a failed identification has only the gathered
// messages as its reason, while a failed read brings its own text in gelesen.fehler. The Geraet is
// kept on success so that callers can use its own answers.
Ausgelesen auslesen(const FlottenGeraet& fg, MeldungenSammeln& meldungen) {
    Ausgelesen a;
    a.geraet = erkennen(fg);
    if (!a.geraet) {
        a.fehler = ergebnis(Art::Gescheitert, meldungen.abholen());
        return a;
    }
    a.gelesen = SicherungsArbeit(*a.geraet).Lesen();
    if (!a.gelesen.sicherung) a.fehler = ergebnis(Art::Gescheitert, a.gelesen.fehler);
    return a;
}

// The parts' results of a restore in one line, and how the instrument came out of it: a
// failure or a file no page takes fails it, a refused part refuses it.
FlottenErgebnis teileZusammenfassen(const std::vector<TeilErgebnis>& teile) {
    // A failed or invalid part fails the whole for good; a refusal only lowers a result still
    // Erledigt, so Verweigert then Gescheitert gives Gescheitert, and Erledigt then Verweigert
    // gives Verweigert.
    Art art = Art::Erledigt;
    QStringList texte;
    for (const TeilErgebnis& t : teile) {
        // Each part becomes "name: result", with its reason in parentheses when it has one.
        QString text = TeilText(t.teil) + QStringLiteral(": ") + ArtText(t.art);
        if (!t.grund.isEmpty()) text += QStringLiteral(" (") + zeile(t.grund) + QLatin1Char(')');
        texte << text;
        if (t.art == TeilErgebnis::Art::Gescheitert || t.art == TeilErgebnis::Art::Ungueltig)
            art = Art::Gescheitert;
        else if (t.art == TeilErgebnis::Art::Verweigert && art == Art::Erledigt)
            art = Art::Verweigert;
    }
    // What AbbruchText reports for the parts, when not empty, closes the line.
    if (const QString abbruch = AbbruchText(teile); !abbruch.isEmpty()) texte << abbruch;
    return ergebnis(art, texte.join(QStringLiteral("; ")));
}

}  // namespace

// The type comes from the search instead of an identification, so only the set-clock request goes
// over the bus. NichtUnterstuetzt means no clock and counts as refused; any other bus error fails
// with what Gleichsetzen reported.
FlottenErgebnis UhrStellen(const FlottenGeraet& fg) {
    const BusTransfer transfer(fg.adresse);
    MeldungenSammeln meldungen;
    Geraet g(fg.adresse);
    g.Titel = fg.Titel();
    // The search knows the instrument: its change-log entry names it without a request.
    g.TypId = fg.typId;
    g.TypText = fg.typText;
    const std::int16_t status = g.Gleichsetzen();
    if (!IstBusFehler(status))
        return ergebnis(Art::Erledigt, EigenerTextVon(EigenerText::UhrGestellt));
    return ergebnis(status == BusStatus::NichtUnterstuetzt ? Art::Verweigert : Art::Gescheitert,
                    meldungen.abholen());
}

FlottenErgebnis Sichern(const FlottenGeraet& fg, const QString& ordner, const QDate& tag) {
    const BusTransfer transfer(fg.adresse);
    MeldungenSammeln meldungen;
    const Ausgelesen a = auslesen(fg, meldungen);
    if (a.fehler) return *a.fehler;
    const SicherungGelesen& gelesen = a.gelesen;
    // The name is made of the instrument's own answer, not of the search's.
    const FlottenGeraet erkannt{fg.adresse, a.geraet->TypId, a.geraet->TypText};
    const QString pfad = QDir(ordner).filePath(SicherungsDateiname(erkannt, tag));
    // An empty text means saved; otherwise the error follows the file's native path.
    if (const QString fehler = SicherungSpeichern(*gelesen.sicherung, pfad); !fehler.isEmpty())
        return ergebnis(Art::Gescheitert,
                        QDir::toNativeSeparators(pfad) + QStringLiteral(": ") + fehler);
    QStringList text{QDir::toNativeSeparators(pfad)};
    text << gelesen.hinweise;
    return ergebnis(Art::Erledigt, text.join(QStringLiteral("; ")));
}

FlottenErgebnis MitSicherungVergleichen(const FlottenGeraet& fg, const SicherungsOrdner& ordner) {
    QString fehler;
    // The backup is looked up before the BusTransfer starts, so a missing or unreadable backup
    // fails without any bus traffic.
    const auto datei = ordner.Neueste(fg, &fehler);
    if (!datei) return ergebnis(Art::Gescheitert, fehler);
    const BusTransfer transfer(fg.adresse);
    MeldungenSammeln meldungen;
    const Ausgelesen a = auslesen(fg, meldungen);
    if (a.fehler) return *a.fehler;
    const SicherungGelesen& gelesen = a.gelesen;
    FlottenErgebnis e = ergebnis(Art::Erledigt, QDir::toNativeSeparators(datei->datei));
    e.unterschiede = Vergleichen(*gelesen.sicherung, datei->sicherung);
    return e;
}

// vorlage is held by reference, so the template must outlive this object.
FlottenWiederherstellung::FlottenWiederherstellung(const FlottenGeraet& g, const Sicherung& vorlage,
                                                   bool fremdeFamilie)
    : geraet_(std::make_unique<Geraet>(g.adresse)),
      vorlage_(vorlage),
      fremdeFamilie_(fremdeFamilie) {
    geraet_->Titel = g.Titel();
}

FlottenWiederherstellung::~FlottenWiederherstellung() = default;

std::optional<FlottenErgebnis> FlottenWiederherstellung::Lesen() {
    const BusTransfer transfer(geraet_->Basisadresse);
    MeldungenSammeln meldungen;
    if (!geraet_->Erkennen()) return ergebnis(Art::Gescheitert, meldungen.abholen());
    // arbeit_ exists only once recognition succeeded; Schreiben without it fails with an empty
    // text.
    arbeit_ = std::make_unique<SicherungsArbeit>(*geraet_);
    const SicherungGelesen gelesen = arbeit_->Lesen();
    if (!gelesen.sicherung) return ergebnis(Art::Gescheitert, gelesen.fehler);
    // Skipped when fremdeFamilie forces the restore.
    if (!fremdeFamilie_ && PassungVon(*gelesen.sicherung, vorlage_) == Passung::AndereFamilie)
        return ergebnis(Art::Verweigert, FremdeFamilieText(*gelesen.sicherung, vorlage_));
    unterschiede_ = Vergleichen(*gelesen.sicherung, vorlage_);
    return std::nullopt;
}

FlottenErgebnis FlottenWiederherstellung::Schreiben() {
    if (!arbeit_) return ergebnis(Art::Gescheitert, {});
    return teileZusammenfassen(arbeit_->Schreiben(vorlage_));
}

FlottenErgebnis Wiederherstellen(const FlottenGeraet& g, const Sicherung& vorlage,
                                 bool fremdeFamilie) {
    FlottenWiederherstellung w(g, vorlage, fremdeFamilie);
    // A result from Lesen ends the restore; none means it goes on to write.
    if (auto ende = w.Lesen()) return std::move(*ende);
    return w.Schreiben();
}

}  // namespace orvo
