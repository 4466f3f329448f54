// The main window's poll: every 800 ms the windows' requests run on the bus thread, one window
// after the other, and each result is shown in its window back on this thread.
#include "app/MDI.h"

#include "base/ModalLoops.h"
#include "base/ProgramState.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "window/InstrumentWindow.h"

namespace orvo {
namespace {

// Never inside another bus operation: the open dialog, a loading window or any transfer
// whose modal loop let the timer fire.
bool pollGesperrt() {
    return OeffnenAktiv || FensterLaedt || BusTransfer::laeuft();
}

}  // namespace

void MDI::Timer_Timer() {
    // A tick still running when the next one is due is skipped, not queued.
    if (pollLaeuft_ || pollGesperrt() || Orvo_Aktiv == 0) return;
    pollLaeuft_ = true;
    pollAb(1);
}

void MDI::pollAb(int ab) {
    for (int i = ab; i <= FensterSlots_.obergrenze() && !pollGesperrt(); ++i) {
        if (!FensterSlots_.inBenutzung(i) || FensterSlots_[i].Adresse == 0) continue;
        frm_Orvo* fenster = Fenster(i);
        // A window that lost its instrument (address 0) is no longer polled.
        if (!fenster || fenster->Basisadresse() == 0 || fenster->LeseAktiv()) continue;
        auto ergebnis = std::make_shared<PollErgebnis>();
        bus().imHintergrund(
            [auftrag = fenster->Abfrageauftrag(), ergebnis](Bus& leitung) {
                // Also a transfer begun after this window was handed over keeps the poll
                // off the bus; one begun from here on waits for this window's requests.
                if (BusTransfer::laeuft()) return;
                try {
                    *ergebnis = FensterAbfragen(leitung, auftrag);
                } catch (...) {
                    // A failing tick ends silently; the next one tries again.
                }
            },
            [mdi = QPointer<MDI>(this), fenster = QPointer<frm_Orvo>(fenster), i, ergebnis] {
                if (mdi) mdi->PollErgebnisZeigen(fenster, i, *ergebnis);
            });
        return;
    }
    pollLaeuft_ = false;
}

void MDI::PollErgebnisZeigen(frm_Orvo* fenster, int slot, const PollErgebnis& ergebnis) {
    if (!ergebnis.gelesen) {
        pollLaeuft_ = false;
        return;
    }
    // A transfer owns its instrument: what the poll found while one runs, or read before
    // one began, is not taken over (it may say the instrument is lost, or hold a logger
    // state older than the transfer's); the next tick reads this window afresh. The tick
    // goes on with the next window unless a transfer still runs.
    if (BusTransfer::laeuft() || ergebnis.transferStand != TransferStand()) {
        pollAb(slot + 1);
        return;
    }
    try {
        // A window closed or lost meanwhile has nothing more to show.
        if (fenster && fenster->Basisadresse() != 0 && !fenster->PollZeigen(ergebnis))
            fenster->InstrumentVerloren();
    } catch (...) {
        pollLaeuft_ = false;
        return;
    }
    pollAb(slot + 1);
}

}  // namespace orvo
