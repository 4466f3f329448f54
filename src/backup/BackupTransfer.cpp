/*
 * Runs backup reads and restores of one instrument through the page cores in GeraeteSeiten, which
 * serve both the read and the later restore. Lesen asks each offered part in AlleTeile order under
 * one bus transfer, stops at the first failing part, and keeps a complete read in gelesen_.
 * Schreiben needs that read: it checks every part it would write, then writes the differing parts
 * in the order Reihenfolge gives and stops at a bus failure. Both outcomes of Schreiben drop
 * gelesen_, so each restore needs a fresh Lesen.
 */
#include "backup/BackupTransfer.h"

#include "backup/BackupChecks.h"
#include "backup/BackupParts.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"

namespace orvo {
namespace {

// The file clears the corrections of channel 1 that stop curve writes: they go first then.
bool korrekturenZuerst(const Sicherung& datei) {
    // True only when the file has a corrections part and channel 1's offset and scale are each
    // absent or zero. For example, offset 0 with no scale gives true, and scale 1.5 gives false. A
    // file without the part gives false, so corrections go last.
    const auto teil = datei.teil(Teil::Korrekturen);
    if (!teil) return false;
    const QJsonObject kanal = teil->value(QStringLiteral("channel 1")).toObject();
    for (const char* name : {"offset", "scale"}) {
        const QJsonValue wert = kanal.value(QLatin1String(name));
        if (!wert.isUndefined() && wert.toDouble() != 0) return false;
    }
    return true;
}

// Keeps the AlleTeile order for every writable part except corrections, which go first or last.
// Parts that NurLesbar marks are never checked or written.
std::vector<Teil> Reihenfolge(const Sicherung& datei) {
    std::vector<Teil> reihe;
    const bool zuerst = korrekturenZuerst(datei);
    if (zuerst) reihe.push_back(Teil::Korrekturen);
    for (const Teil t : AlleTeile)
        if (!NurLesbar(t) && t != Teil::Korrekturen) reihe.push_back(t);
    if (!zuerst) reihe.push_back(Teil::Korrekturen);
    return reihe;
}

QString mitTeil(Teil teil, const QString& text) {
    return TeilText(teil) + QStringLiteral(": ") + text;
}

}  // namespace

QString ArtText(TeilErgebnis::Art art) {
    switch (art) {
        case TeilErgebnis::Art::Geschrieben:
            return EigenerTextVon(EigenerText::TeilGeschrieben);
        case TeilErgebnis::Art::Unveraendert:
            return EigenerTextVon(EigenerText::TeilUnveraendert);
        case TeilErgebnis::Art::Verweigert:
            return EigenerTextVon(EigenerText::TeilVerweigert);
        case TeilErgebnis::Art::Gescheitert:
            return EigenerTextVon(EigenerText::TeilGescheitert);
        case TeilErgebnis::Art::NichtAngeboten:
            return EigenerTextVon(EigenerText::TeilNichtAngeboten);
        case TeilErgebnis::Art::NichtsZuSchreiben:
            return EigenerTextVon(EigenerText::TeilNichtsZuSchreiben);
        case TeilErgebnis::Art::Ungueltig:
            return EigenerTextVon(EigenerText::TeilUngueltig);
    }
    return {};
}

// Only Schreiben's break pushes a Gescheitert result, and it is always the last one. Only
// Geschrieben parts are named; unchanged or refused parts are not.
QString AbbruchText(const std::vector<TeilErgebnis>& ergebnisse) {
    if (ergebnisse.empty() || ergebnisse.back().art != TeilErgebnis::Art::Gescheitert) return {};
    QStringList geschrieben;
    for (const TeilErgebnis& e : ergebnisse)
        if (e.art == TeilErgebnis::Art::Geschrieben) geschrieben << TeilText(e.teil);
    return EigenerTextVon(EigenerText::WiederherstellungAbgebrochen)
        .arg(geschrieben.isEmpty() ? EigenerTextVon(EigenerText::NichtsGeschrieben)
                                   : geschrieben.join(QStringLiteral(", ")));
}

Passung PassungVon(const Sicherung& geraet, const Sicherung& datei) {
    // The type is compared before the family, so a matching TypId alone gives GleicherTyp.
    if (geraet.TypId() == datei.TypId()) return Passung::GleicherTyp;
    return geraet.Familie() == datei.Familie() ? Passung::GleicheFamilie : Passung::AndereFamilie;
}

QString FremdeFamilieText(const Sicherung& geraet, const Sicherung& datei) {
    const auto familie = [](const Sicherung& s) {
        // Families appear as uppercase hex, the file's first and the instrument's second: 42 shows
        // as "2A".
        return QString::number(s.Familie(), 16).toUpper();
    };
    return EigenerTextVon(EigenerText::FremdeFamilie).arg(familie(datei), familie(geraet));
}

SicherungsArbeit::SicherungsArbeit(Geraet& geraet)
    : g_(geraet), seiten_(std::make_unique<GeraeteSeiten>(geraet)) {}

SicherungsArbeit::~SicherungsArbeit() = default;

SicherungGelesen SicherungsArbeit::Lesen() {
    SicherungGelesen ergebnis;
    // Cleared first so that a failed or refused read leaves Schreiben nothing to restore against.
    gelesen_.reset();
    // Address 0 is reported as no answer without going to the bus.
    if (g_.Basisadresse == 0) {
        ergebnis.fehler = BusFehlerText(BusStatus::KeineAntwort);
        return ergebnis;
    }
    const BusTransfer transfer(g_.Basisadresse);
    MeldungenSammeln meldungen;
    Sicherung s;
    for (const Teil t : AlleTeile) {
        if (!TeilAngeboten(t, g_)) continue;
        const TeilGelesen teil = TeilLesen(t, g_, *seiten_);
        // Collects only the messages since the last call, so each text belongs to this part alone.
        const QString text = meldungen.abholen();
        if (teil.zustand == TeilGelesen::Zustand::Fehler) {
            ergebnis.fehler = mitTeil(t, text);
            return ergebnis;
        }
        // A Fehlt part stays out of the backup, but its message still becomes a hint.
        if (teil.zustand == TeilGelesen::Zustand::Da) s.setzen(t, teil.inhalt);
        if (!text.isEmpty()) ergebnis.hinweise << mitTeil(t, text);
    }
    gelesen_ = s;
    ergebnis.sicherung = std::move(s);
    return ergebnis;
}

// Relies on gelesen_ holding a read, which Schreiben has checked. It only checks parts that both
// sides have and that differ, the same parts the write loop would write.
std::optional<TeilErgebnis> SicherungsArbeit::pruefen(const Sicherung& datei) {
    for (const Teil t : Reihenfolge(datei)) {
        const auto ist = gelesen_->teil(t);
        const auto soll = datei.teil(t);
        if (!ist || !soll || TeilVergleichen(t, ist, soll).empty()) continue;
        if (const auto b = TeilPruefen(t, g_, *seiten_, *ist, *soll))
            return TeilErgebnis{t, TeilErgebnis::Art::Ungueltig,
                                EigenerTextVon(EigenerText::DokumentUngueltig)
                                    .arg(TeilText(t), b->eintrag, b->grund)};
    }
    return std::nullopt;
}

std::vector<TeilErgebnis> SicherungsArbeit::Schreiben(const Sicherung& datei) {
    std::vector<TeilErgebnis> ergebnisse;
    if (!gelesen_) return ergebnisse;
    if (auto ungueltig = pruefen(datei)) {
        // An invalid file also uses up the read, like a finished restore.
        gelesen_.reset();
        return {std::move(*ungueltig)};
    }
    const BusTransfer transfer(g_.Basisadresse);
    MeldungenSammeln meldungen;
    const QString stumm = BusFehlerText(BusStatus::KeineAntwort);
    for (const Teil t : Reihenfolge(datei)) {
        const auto ist = gelesen_->teil(t);
        const auto soll = datei.teil(t);
        // A part neither side has leaves no result at all.
        if (!ist && !soll) continue;
        if (!ist || !soll) {
            ergebnisse.push_back({t, TeilErgebnis::Art::NichtAngeboten, {}});
            continue;
        }
        if (TeilVergleichen(t, ist, soll).empty()) {
            ergebnisse.push_back({t, TeilErgebnis::Art::Unveraendert, {}});
            continue;
        }
        bool bestaetigt = false;
        // Address 0 counts as a bus failure, without any write being tried.
        const Schreibart art = g_.Basisadresse == 0
                                   ? Schreibart::Gescheitert
                                   : TeilSchreiben(t, g_, *seiten_, *ist, *soll, bestaetigt);
        QString text = meldungen.abholen();
        // A guard that got no answer refuses in the page's words; here it stops the restore.
        if (art == Schreibart::Gescheitert || text.contains(stumm)) {
            // A failure without a message takes the no-answer text as its reason.
            ergebnisse.push_back(
                {t, TeilErgebnis::Art::Gescheitert, text.isEmpty() ? stumm : text});
            break;
        }
        // A value the instrument kept, though it answered, is told: the part is not as the file.
        if (art == Schreibart::Ok && text.isEmpty())
            ergebnisse.push_back(
                {t,
                 bestaetigt ? TeilErgebnis::Art::Geschrieben : TeilErgebnis::Art::NichtsZuSchreiben,
                 {}});
        else
            ergebnisse.push_back({t, TeilErgebnis::Art::Verweigert, text});
    }
    gelesen_.reset();
    return ergebnisse;
}

}  // namespace orvo
