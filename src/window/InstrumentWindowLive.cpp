// What the instrument window shows live and what happens when the instrument is gone: values,
// clock and logger state from the poll; the lost instrument, offline with unwritten edits, and
// reconnecting.
#include "window/InstrumentWindow.h"

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ModalLoops.h"
#include "base/OwnTexts.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "pages/alarm/AlarmPage.h"
#include "pages/corrections/CorrectionsPage.h"
#include "pages/loggerids/LoggerIdsPage.h"
#include "pages/moisture/MaterialPage.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/phhistory/PhHistoryPage.h"
#include "pages/pressure/PressurePage.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "trend/TrendPage.h"
#include "widgets/DialogSupport.h"

namespace orvo {

// Reads values for as many rows as the grid has. Returned row i fills grid row i in columns 1 and
// 2; column 0 keeps the channel numbers MessgitterAufbauen wrote.
bool frm_Orvo::MesswerteLesen() {
    Sanduhr sanduhr;
    const auto zeilen = geraet_.MesswerteLesen(grd_Messungen->rowCount());
    if (!zeilen) {
        // Only a failure that leaves Basisadresse at 0 marks the window as lost. With an address
        // still set, the read just returns false.
        if (geraet_.Basisadresse == 0) verlorenZeigen();
        return false;
    }
    for (std::size_t i = 0; i < zeilen->size(); ++i) {
        grd_Messungen->item(static_cast<int>(i), 1)->setText((*zeilen)[i].messart);
        grd_Messungen->item(static_cast<int>(i), 2)->setText((*zeilen)[i].wert);
    }
    // New value texts can widen the columns, and the window grows with the grid, so the grid is
    // refitted after every read.
    gitterEinpassen();
    return true;
}

// The poll asks for values of as many channels as the trend page draws, so each poll row matches
// the trend's channels.
PollAuftrag frm_Orvo::Abfrageauftrag() const {
    PollAuftrag auftrag = geraet_.Abfrageauftrag();
    auftrag.werteKanaele = trendSeite_->kanalzahl();
    return auftrag;
}

namespace {

// The limits the alarm page read, per channel.
std::vector<TrendGrenzen> alarmGrenzen(const AlarmSeite& alarm, int kanalzahl) {
    // Has one entry per channel, at index kanal-1; a negative count gives an empty vector. Rows
    // not shown, or naming a channel outside 1..kanalzahl, are skipped. A limit is set only when
    // present, so a later row for the same channel overwrites just the limits it has. Example:
    // with kanalzahl 3, a row for channel 2 with max 40 and then a row for channel 2 with min 5
    // give grenzen[1] min 5 and max 40.
    std::vector<TrendGrenzen> grenzen(static_cast<std::size_t>(std::max(kanalzahl, 0)));
    for (int r = 1; r <= alarm.AlarmAnzahl(); ++r) {
        const AlarmZeile& z = alarm.zeile(r);
        if (!z.gezeigt || z.kanal < 1 || z.kanal > kanalzahl) continue;
        TrendGrenzen& g = grenzen[static_cast<std::size_t>(z.kanal - 1)];
        if (z.min.da) g.min = z.min.wert;
        if (z.max.da) g.max = z.max.wert;
    }
    return grenzen;
}

}  // namespace

// The instrument takes the poll result and fills the clock. When it refuses, the method returns
// false and nothing on the page changes. The record count is saved beforehand to see whether the
// logger block must be redrawn.
bool frm_Orvo::PollZeigen(const PollErgebnis& ergebnis) {
    Geraet::Uhr uhr;
    const std::int32_t vorher = geraet_.Info_Datensaetze;
    if (!geraet_.PollUebernehmen(ergebnis, uhr)) return false;
    lbl_OrvoZeit->setText(uhr.text);
    // hatUhr is optional: a poll that says nothing about the clock leaves the button's visibility
    // as it was.
    if (uhr.hatUhr) btn_Gleichsetzen->setVisible(*uhr.hatUhr);
    // The logger block is redrawn when the record count moved or when EchtzeitZaehler is 0.
    if (vorher != geraet_.Info_Datensaetze || geraet_.EchtzeitZaehler == 0) LoggerAnzeigen();
    if (!ergebnis.werte.empty()) {
        // Limits are taken from the alarm page each time values arrive, so its current rows reach
        // the trend with the next row. Without an alarm page the trend keeps the limits it had.
        if (alarmSeite_)
            trendSeite_->grenzenSetzen(
                alarmGrenzen(alarmSeite_->seite(), trendSeite_->kanalzahl()));
        trendSeite_->zeileNehmen(ZeileVon(ergebnis.werteZeit, ergebnis.werte));
    }
    return true;
}

void frm_Orvo::InstrumentVerloren() {
    // Basisadresse 0 is what MesswerteLesen and the page-0 button handlers check before using the
    // bus.
    geraet_.Basisadresse = 0;
    verlorenZeigen();
    // The window may close: the note of an ended recording goes to the main window too.
    if (const QString notiz = trendSeite_->instrumentVerloren(); !notiz.isEmpty())
        rahmen_.Statusmeldung(notiz);
    // The user's edits are not closed away with the instrument.
    if (!UngeschriebeneSeiten().isEmpty()) {
        // Unwritten edits keep the window open in offline mode, and the method stops here so it
        // does not close.
        offlineZeigen(true);
        return;
    }
    // Closing is handed to WennRuhig rather than done directly here.
    WennRuhig(this, [this] { FensterSchliessen(); });
}

// Returns the tab labels of the pages with unwritten edits, in page order 1, 2, 5, 7. An empty
// list means the window can close without losing anything.
QStringList frm_Orvo::UngeschriebeneSeiten() const {
    // A file window has an instrument neither to write to nor to lose: its mark is its own.
    if (dateiSeite_ != 0) return {};
    // A page not built holds no edits.
    const std::pair<int, bool> seiten[] = {
        {1, rtSeite_ && rtSeite_->Ungeschrieben()},
        {2, feuchteSeite_ && feuchteSeite_->Ungeschrieben()},
        {5, loggerIdSeite_ && loggerIdSeite_->seite().Ungeschrieben()},
        {7, druckSeite_ && druckSeite_->Ungeschrieben()}};
    QStringList namen;
    // A page whose tab is not found (TabVonSeite below 0) is left out, even when it has edits.
    for (const auto& [seite, ungeschrieben] : seiten)
        if (ungeschrieben && TabVonSeite(seite) >= 0)
            namen << LabelText(Register->tabText(TabVonSeite(seite)));
    return namen;
}

// Lists what is locked while offline. The alarm, corrections, material and pH pages are locked as
// whole widgets. The rt, moisture, logger-ID and pressure pages give only the controls their
// BusBefehle returns.
std::vector<QWidget*> frm_Orvo::busBefehle() const {
    // Of the pages built so far; a page built later is added then.
    std::vector<QWidget*> befehle{btn_Aktualisieren, btn_Gleichsetzen};
    for (QWidget* seite :
         std::initializer_list<QWidget*>{alarmSeite_, korrekturSeite_, materialSeite_, phSeite_})
        if (seite) befehle.push_back(seite);
    // The lambda is generic because the four page types differ; a page not yet built adds nothing.
    const auto dazu = [&befehle](const auto* seite) {
        if (!seite) return;
        const auto knoepfe = seite->BusBefehle();
        befehle.insert(befehle.end(), knoepfe.begin(), knoepfe.end());
    };
    dazu(rtSeite_);
    dazu(feuchteSeite_);
    dazu(loggerIdSeite_);
    dazu(druckSeite_);
    return befehle;
}

void frm_Orvo::offlineZeigen(bool offline) {
    // offline_ is set first because seiteEinsetzen reads it to lock pages built later. The title
    // becomes caption_ followed by the offline text in parentheses.
    offline_ = offline;
    setWindowTitle(offline ? caption_ + QStringLiteral(" (") +
                                 EigenerTextVon(EigenerText::Offline) + QLatin1Char(')')
                           : caption_);
    lbl_Offline->setVisible(offline);
    btn_Wiederverbinden->setVisible(offline);
    mnu_DWiederverbinden->setVisible(offline);
    if (offline)
        busSperre_->sperren(busBefehle());
    else
        busSperre_->freigeben();
    CheckMenues();
    Einpassen();  // room for the note without scrolling the page
}

// A separate Geraet queries the saved address, so geraet_ keeps its data until the answer proves
// it is the same instrument.
void frm_Orvo::Wiederverbinden() {
    if (!offline_) return;
    Geraet antwortet(instrumentAdresse_);
    antwortet.Titel = geraet_.Titel;
    {
        // The bus transfer is held only for the two reads in this block.
        const BusTransfer transfer(instrumentAdresse_);
        Sanduhr sanduhr;
        const std::int16_t status = antwortet.KanalzahlLesen();
        // Only a missing answer gets its message here; any other status goes on to identification.
        if (status == BusStatus::KeineAntwort) {
            Meldung(BusFehlerText(status), MessageIcon::Warning, geraet_.Titel);
            return;
        }
        if (!antwortet.GeraetIdentifizieren()) return;  // told
    }
    // Type, identifier and version must all match the lost instrument. A different device at that
    // address is refused with its type named, and the window stays offline.
    if (antwortet.TypId != geraet_.TypId || antwortet.GeraeteKennung != geraet_.GeraeteKennung ||
        antwortet.GeraeteVersion != geraet_.GeraeteVersion) {
        Meldung(EigenerTextVon(EigenerText::AnderesGeraet)
                    .arg(instrumentAdresse_)
                    .arg(antwortet.TypLabel()),
                MessageIcon::Warning, geraet_.Titel);
        return;
    }
    // The address is restored only after the checks pass; until then the page-0 buttons and
    // MesswerteLesen keep refusing.
    geraet_.Basisadresse = instrumentAdresse_;
    lbl_Typ->setText(geraet_.TypLabel());
    offlineZeigen(false);
    trendSeite_->instrumentWieder();
    // Re-enables the two buttons that verlorenZeigen disabled.
    btn_Aktualisieren->setEnabled(true);
    btn_Gleichsetzen->setEnabled(true);
}

// Marks the loss only in the type label and on the two page-0 buttons. Locking the pages is done
// separately, by offlineZeigen.
void frm_Orvo::verlorenZeigen() {
    lbl_Typ->setText(geraet_.TypLabel() + QLatin1Char('\n') + Text(703));
    btn_Aktualisieren->setEnabled(false);
    btn_Gleichsetzen->setEnabled(false);
}

// Builds the logger block line by line. With no logger, or a disabled one, it shows a single line.
// Otherwise it shows the active state, the cycle mode and the record count, then start and end
// when both are known.
void frm_Orvo::LoggerAnzeigen() {
    const Geraet& g = geraet_;
    QStringList zeilen;
    if (!g.IsLogger()) {
        zeilen << Text(706);
    } else if (g.LoggerDeaktiviert()) {
        zeilen << Text(707);
    } else {
        zeilen << (g.IsAktiv ? Text(708) : Text(709));
        // In cyclic mode the cycle time sits between two texts: LoggerZykluszeit 10 gives
        // Text(450), 10, Text(985), separated by spaces.
        zeilen << (g.LoggerZyklisch
                       ? Text(450) + QLatin1Char(' ') + QString::number(g.LoggerZykluszeit) +
                             QLatin1Char(' ') + Text(985)
                       : Text(451) + QLatin1Char(' ') + Text(452));
        // One fixed text for every count: the Czech genitive plural fits 0 and 5 and more.
        zeilen << QString::number(g.Info_Datensaetze) + QLatin1Char(' ') + Text(907);
        // Start and end are shown only when there are records and LoggerEnde is above 0. Both are
        // day counts turned into date-time texts.
        if (g.Info_Datensaetze > 0 && g.LoggerEnde > 0) {
            const auto zeit = [](double tag) { return DatumZeitText(DatumVonTagzahl(tag)); };
            zeilen << Text(904) + QStringLiteral(": ") + zeit(g.LoggerStart);
            zeilen << Text(905) + QStringLiteral(": ") + zeit(g.LoggerEnde);
        }
    }
    lbl_Logger->setText(zeilen.join(QLatin1Char('\n')));
}

}  // namespace orvo
