/*
 * Reads and writes an instrument's correction values over the bus: the power-off minutes at the
 * base address and, per channel, offset, scale and surface. Each value is read with a write-back
 * test that tells whether it may be changed. Writes of power-off, offset and scale are logged
 * under "corrections" and update the text shown for the read value. KorrekturPruefen checks the
 * base address for an active scale or offset, asks the user to clear it, and gives up after two
 * clearings that did not hold.
 */
#include "pages/corrections/Corrections.h"

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "journal/Journal.h"

namespace orvo {
namespace {

// Reads the values of the page with their write-back tests and keeps the first failure.
class Leser {
  public:
    // Reads a value and writes it straight back to learn whether it may be changed;
    // `text` makes the shown text of the answer.
    template <class Text>
    KorrekturWert lesenUndPruefen(std::int16_t adresse, int lesen, Text text) {
        // Once the instrument has stopped answering, the remaining reads send nothing and return
        // an empty value with gelesen false.
        KorrekturWert w;
        if (fehler == BusStatus::KeineAntwort) return w;
        const auto a = bus().Senden(adresse, static_cast<std::int16_t>(lesen));
        if (a.status != BusStatus::Ok) {
            // An unsupported value is just absent; any other failure is kept only when none came
            // before it.
            if (a.status != BusStatus::NichtUnterstuetzt && fehler == 0) fehler = a.status;
            return w;
        }
        w.gelesen = true;
        w.text = text(a);
        // The write-back request is the read request plus one (216 and 217, 214 and 215, 222 and
        // 223). It sends back the answer's own double and integer, so it changes nothing.
        const std::int16_t test =
            bus().Senden(adresse, static_cast<std::int16_t>(lesen + 1), a.wert, a.zahl).status;
        w.aenderbar = test == BusStatus::Ok;
        // A refusal only makes the value read-only; no answer is recorded as the failure and stops
        // the later reads.
        if (test == BusStatus::KeineAntwort && fehler == 0) fehler = test;
        return w;
    }

    std::int16_t fehler = 0;
};

QString korrekturText(const Bus::Antwort& a) {
    return ZahlText(a.wert, a.zahl);
}

// The kept value goes into the log entry only when the status is Bereich.
void protokollieren(const Geraet& g, int adresse, const QString& schluessel, const QString& vorher,
                    const QString& gesendet, std::int16_t status, const QString& behalten) {
    Protokollieren(g,
                   {QStringLiteral("corrections"), schluessel, vorher, gesendet, AusgangVon(status),
                    status == BusStatus::Bereich ? behalten : QString()},
                   adresse);
}

}  // namespace

// Clears the previous results first, so without an instrument nothing stale remains and
// KeineAntwort is returned. One Leser serves all reads, so after a no-answer every later value
// comes back unread. With an instrument, kanaele gets an entry for every channel even when its
// reads failed. The return is the first failure, or 0 when every read succeeded or was only
// unsupported.
std::int16_t KorrekturSeite::Lesen() {
    kanaele.clear();
    poff = {};
    if (g_.Basisadresse == 0) return BusStatus::KeineAntwort;
    const BusTransfer transfer(g_.Basisadresse);
    Leser leser;
    // Power-off is shown as the answer's integer.
    poff = leser.lesenUndPruefen(transfer.adresse, 222,
                                 [](const Bus::Antwort& a) { return QString::number(a.zahl); });
    for (int i = 1; i <= g_.Kanalzahl; ++i) {
        const auto adresse = static_cast<std::int16_t>(transfer.adresse + i - 1);
        KorrekturKanal k;
        k.offset = leser.lesenUndPruefen(adresse, 216, korrekturText);
        k.scale = leser.lesenUndPruefen(adresse, 214, korrekturText);
        k.surface = leser.lesenUndPruefen(adresse, 218, korrekturText);
        kanaele.push_back(k);
    }
    return leser.fehler;
}

// Text that does not parse, or that GanzzahlGerade rejects, gives Text 714 and an empty result;
// otherwise the minutes go as the integer of request 223.
KorrekturErgebnis KorrekturSeite::PoffSchreiben(const QString& text,
                                                const std::function<void()>& fokus) {
    if (g_.Basisadresse == 0) return {};
    const auto zahl = EingabeZahl(text);
    const auto minuten = zahl ? GanzzahlGerade(*zahl) : std::nullopt;
    if (!minuten) {
        Meldung(Text(714), MessageIcon::Information, g_.Titel);
        return {};
    }
    const BusTransfer transfer(g_.Basisadresse);
    const auto a = bus().Senden(transfer.adresse, 223, 0, *minuten);
    protokollieren(g_, transfer.adresse, QStringLiteral("powerOff"), poff.text,
                   QString::number(*minuten), a.status, QString::number(a.zahl));
    // On success or Bereich the shown text follows the instrument's minutes, not the typed ones.
    // On Bereich the focus callback runs before the information box.
    if (a.status >= 0 || a.status == BusStatus::Bereich) poff.text = QString::number(a.zahl);
    if (a.status == BusStatus::Bereich) {
        fokus();
        Meldung(BusFehlerText(a.status), MessageIcon::Information, g_.Titel);
    } else if (a.status < 0) {
        Meldung(BusFehlerText(a.status), MessageIcon::Warning, g_.Titel);
        return {};
    }
    // The result holds true, the instrument's minutes as text, and whether the status was Bereich.
    return {true, QString::number(a.zahl), a.status == BusStatus::Bereich};
}

// Shared by offset (write 217, read back 216) and scale (write 215, read back 214). Example:
// OffsetSchreiben(2, "1.5") writes 1.5 with 217 at the base address plus 1, then reads 216 there
// and returns the text of that answer.
KorrekturErgebnis KorrekturSeite::korrekturSchreiben(int kanal, int schreiben, int lesen,
                                                     const QString& text,
                                                     const std::function<void()>& fokus) {
    if (g_.Basisadresse == 0) return {};
    const auto wert = EingabeZahl(text);
    if (!wert) {
        Meldung(Text(714), MessageIcon::Information, g_.Titel);
        return {};
    }
    const BusTransfer transfer(g_.Basisadresse);
    const auto adresse = static_cast<std::int16_t>(transfer.adresse + kanal - 1);
    const std::int16_t status =
        bus().Senden(adresse, static_cast<std::int16_t>(schreiben), *wert).status;
    const bool offset = schreiben == 217;
    // The value as last read; nothing when the page has not read the channel.
    KorrekturWert ungelesen;
    KorrekturKanal* k =
        kanal <= KorrKanalzahl() ? &kanaele[static_cast<std::size_t>(kanal - 1)] : nullptr;
    // alt is the channel's read offset or scale. When the channel lies beyond those read, it is a
    // local that is dropped, so the text update below has no lasting effect.
    KorrekturWert& alt = !k ? ungelesen : offset ? k->offset : k->scale;
    // The sent value is logged with up to 12 significant digits.
    const auto protokoll = [&](const QString& behalten) {
        protokollieren(g_, adresse,
                       QStringLiteral("channel %1.%2")
                           .arg(kanal)
                           .arg(offset ? QStringLiteral("offset") : QStringLiteral("scale")),
                       alt.text, QString::number(*wert, 'g', 12), status, behalten);
    };
    // Bereich goes on like a success but is logged only after the read-back, so the kept value
    // recorded is what the instrument reports.
    if (status == BusStatus::Bereich) {
        fokus();
        Meldung(BusFehlerText(status), MessageIcon::Information, g_.Titel);
    } else if (status < 0) {
        protokoll({});
        Meldung(BusFehlerText(status), MessageIcon::Warning, g_.Titel);
        return {};
    }
    // Show what the instrument holds now; a value that cannot be read back is not shown as
    // the instrument's.
    const auto zurueck = bus().Senden(adresse, static_cast<std::int16_t>(lesen));
    // A failed read-back is logged without a kept value and returns false with Text 739 as the
    // text to show, even when the write itself was taken.
    if (zurueck.status != BusStatus::Ok) {
        protokoll({});
        Meldung(BusFehlerText(zurueck.status), MessageIcon::Warning, g_.Titel);
        return {false, Text(739)};
    }
    const QString jetzt = ZahlText(zurueck.wert, zurueck.zahl);
    protokoll(jetzt);
    alt.text = jetzt;
    return {true, jetzt, status == BusStatus::Bereich};
}

KorrekturErgebnis KorrekturSeite::OffsetSchreiben(int kanal, const QString& text,
                                                  const std::function<void()>& fokus) {
    return korrekturSchreiben(kanal, 217, 216, text, fokus);
}

KorrekturErgebnis KorrekturSeite::ScaleSchreiben(int kanal, const QString& text,
                                                 const std::function<void()>& fokus) {
    return korrekturSchreiben(kanal, 215, 214, text, fokus);
}

// True for every outcome except Frei, including no answer and a correction the user chose to keep.
bool CheckKorr(const Geraet& g) {
    return KorrekturPruefen(g) != KorrekturZustand::Frei;
}

// Reads scale (214) and offset (216) at the base address. Scale counts as set for any non-negative
// status with a non-zero value, offset only for status Ok with a non-zero value. Trace: round 0
// finds a correction and asks, and yes clears it; round 1 checks and asks again; round 2, still
// finding one, reports it and returns NichtGeloescht. A no at either question returns Aktiv.
KorrekturZustand KorrekturPruefen(const Geraet& g) {
    if (g.Basisadresse == 0) return KorrekturZustand::KeineAntwort;
    const BusTransfer transfer(g.Basisadresse);
    const auto adresse = transfer.adresse;
    const auto keineAntwort = [&g](std::int16_t status) {
        if (status != BusStatus::KeineAntwort) return false;
        Meldung(BusFehlerText(status), MessageIcon::Warning, g.Titel);
        return true;
    };
    // A clearing the instrument did not take is asked and tried once more; after that the
    // correction it keeps is told and the curve work stops.
    constexpr int versuche = 2;
    for (int versuch = 0;; ++versuch) {
        const auto scale = bus().Senden(adresse, 214);
        if (keineAntwort(scale.status)) return KorrekturZustand::KeineAntwort;
        const auto offset = bus().Senden(adresse, 216);
        if (keineAntwort(offset.status)) return KorrekturZustand::KeineAntwort;
        const bool skaliert = scale.status >= 0 && scale.wert != 0;
        const bool verschoben = offset.status == BusStatus::Ok && offset.wert != 0;
        if (!skaliert && !verschoben) return KorrekturZustand::Frei;
        if (versuch == versuche) {
            // The message names scale whenever scale is set, and offset only when scale is clear.
            Meldung(EigenerTextVon(EigenerText::KorrekturBleibt)
                        .arg(skaliert ? QStringLiteral("scale") : QStringLiteral("offset")),
                    MessageIcon::Error, g.Titel);
            return KorrekturZustand::NichtGeloescht;
        }
        if (Meldung(Text(773), MessageIcon::Question, g.Titel, MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return KorrekturZustand::Aktiv;
        // Each clearing goes into the change log with the value it clears.
        const auto loeschen = [&](int funktion, const Bus::Antwort& vorher, const char* name) {
            const std::int16_t status =
                bus().Senden(adresse, static_cast<std::int16_t>(funktion), 0.0).status;
            protokollieren(g, adresse, QStringLiteral("channel 1.%1").arg(QLatin1String(name)),
                           korrekturText(vorher), QStringLiteral("0"), status, {});
            return keineAntwort(status);
        };
        // Both are cleared whichever one is set; the offset clearing is skipped only when the
        // scale clearing got no answer.
        if (loeschen(215, scale, "scale") || loeschen(217, offset, "offset"))
            return KorrekturZustand::KeineAntwort;
    }
}

}  // namespace orvo
