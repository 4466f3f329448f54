#include "pages/corrections/Corrections.h"

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"

namespace orvo {
namespace {

// Reads a correction and writes it straight back to learn whether it may be changed.
KorrekturWert lesenUndPruefen(std::int16_t adresse, int lesen) {
    KorrekturWert w;
    const auto a = bus().Senden(adresse, static_cast<std::int16_t>(lesen));
    if (a.status != BusStatus::Ok) return w;
    w.gelesen = true;
    w.text = ZahlText(a.wert, a.zahl);
    w.aenderbar =
        bus().Senden(adresse, static_cast<std::int16_t>(lesen + 1), a.wert, a.zahl).status ==
        BusStatus::Ok;
    return w;
}

}  // namespace

void KorrekturSeite::Lesen() {
    BusTransfer transfer;
    kanaele.clear();
    poff = {};
    const auto basis = static_cast<std::int16_t>(g_.Basisadresse);
    const auto a = bus().Senden(basis, 222);
    if (a.status == BusStatus::Ok) {
        poff.gelesen = true;
        poff.text = QString::number(a.zahl);
        poff.aenderbar = bus().Senden(basis, 223, a.wert, a.zahl).status == BusStatus::Ok;
    }
    for (int i = 1; i <= g_.Kanalzahl; ++i) {
        const auto adresse = static_cast<std::int16_t>(g_.Basisadresse + i - 1);
        KorrekturKanal k;
        k.offset = lesenUndPruefen(adresse, 216);
        k.scale = lesenUndPruefen(adresse, 214);
        k.surface = lesenUndPruefen(adresse, 218);
        kanaele.push_back(k);
    }
}

std::optional<QString> KorrekturSeite::PoffSchreiben(const QString& text,
                                                     const std::function<void()>& fokus) {
    const auto zahl = EingabeZahl(text);
    const auto minuten = zahl ? GanzzahlGerade(*zahl) : std::nullopt;
    if (!minuten) {
        Meldung(Text(714), MessageIcon::Information, g_.Titel);
        return std::nullopt;
    }
    BusTransfer transfer;
    const auto a = bus().Senden(static_cast<std::int16_t>(g_.Basisadresse), 223, 0, *minuten);
    if (a.status == BusStatus::Bereich) {
        fokus();
        Meldung(BusFehlerText(a.status), MessageIcon::Information, g_.Titel);
    } else if (a.status < 0) {
        Meldung(BusFehlerText(a.status), MessageIcon::Warning, g_.Titel);
        return std::nullopt;
    }
    return QString::number(a.zahl);
}

std::optional<QString> KorrekturSeite::korrekturSchreiben(int kanal, int schreiben, int lesen,
                                                          const QString& text,
                                                          const std::function<void()>& fokus) {
    const auto wert = EingabeZahl(text);
    if (!wert) {
        Meldung(Text(714), MessageIcon::Information, g_.Titel);
        return std::nullopt;
    }
    BusTransfer transfer;
    const auto adresse = static_cast<std::int16_t>(g_.Basisadresse + kanal - 1);
    const std::int16_t status =
        bus().Senden(adresse, static_cast<std::int16_t>(schreiben), *wert).status;
    if (status == BusStatus::Bereich) {
        fokus();
        Meldung(BusFehlerText(status), MessageIcon::Information, g_.Titel);
    } else if (status < 0) {
        Meldung(BusFehlerText(status), MessageIcon::Warning, g_.Titel);
        return std::nullopt;
    }
    // Show what the instrument holds now.
    const auto zurueck = bus().Senden(adresse, static_cast<std::int16_t>(lesen));
    return ZahlText(zurueck.wert, zurueck.zahl);
}

std::optional<QString> KorrekturSeite::OffsetSchreiben(int kanal, const QString& text,
                                                       const std::function<void()>& fokus) {
    return korrekturSchreiben(kanal, 217, 216, text, fokus);
}

std::optional<QString> KorrekturSeite::ScaleSchreiben(int kanal, const QString& text,
                                                      const std::function<void()>& fokus) {
    return korrekturSchreiben(kanal, 215, 214, text, fokus);
}

bool CheckKorr(const Geraet& g) {
    BusTransfer transfer;
    const auto adresse = static_cast<std::int16_t>(g.Basisadresse);
    for (;;) {
        const auto scale = bus().Senden(adresse, 214);
        const auto offset = bus().Senden(adresse, 216);
        const bool aktiv = (scale.status >= 0 && scale.wert != 0) ||
                           (offset.status == BusStatus::Ok && offset.wert != 0);
        if (!aktiv) return false;
        if (Meldung(Text(773), MessageIcon::Question, g.Titel, MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return true;
        bus().Senden(adresse, 215, 0.0);
        bus().Senden(adresse, 217, 0.0);
    }
}

}  // namespace orvo
