/*
 * Picks and builds the run's bus in three steps: a vendor library, then a simulator when no
 * library loaded, then an optional trace wrapper around the result. Each setting comes from the
 * options and falls back to the stored setting. Every failure is reported once through a message
 * box and clears ok, but setup goes on with what it has.
 */
#include "bus/BusSetup.h"

#include <QDir>
#include <QFileInfo>

#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "bus/TracingBus.h"
#include "bus/VendorLibraryBus.h"
#include "bus/sim/Simulator.h"

namespace orvo {
namespace {

QString oder(const QString& erster, const QString& zweiter) {
    return erster.isEmpty() ? zweiter : erster;
}

void melden(const QString& text) {
    Meldung(text, MessageIcon::Error, ProduktName());
}

}  // namespace

BusWahl BusErstellen(const BusOptionen& optionen) {
    BusWahl wahl;
    QString bibliothek = oder(optionen.bibliothek, Einstellungen::Bibliothek());
    // The default path is tried only when nothing was named and the file exists, so a missing
    // default library raises no message.
    if (bibliothek.isEmpty() && QFileInfo::exists(VendorLibraryBus::standardPfad()))
        bibliothek = VendorLibraryBus::standardPfad();
    if (!bibliothek.isEmpty()) {
        auto geladen = VendorLibraryBus::laden(bibliothek);
        if (geladen.bus) {
            wahl.bus = std::move(geladen.bus);
        } else {
            melden(geladen.fehler);
            wahl.ok = false;
        }
    }
    if (!wahl.bus) {
        const QString datei = oder(optionen.simulatorDatei, Einstellungen::Simulatorbeschreibung());
        std::unique_ptr<sim::Simulator> simulator;
        if (!datei.isEmpty()) {
            QString fehler;
            simulator = sim::Simulator::ausDatei(datei, &fehler);
            // An unreadable description is reported, then the simulator path goes on with the demo
            // bus below.
            if (!simulator) {
                melden(EigenerTextVon(EigenerText::BeschreibungUnlesbar)
                           .arg(QDir::toNativeSeparators(datei), fehler));
                wahl.ok = false;
            }
        }
        if (!simulator) simulator = sim::Simulator::demo();
        // Taken before the move, which empties simulator; the object itself now lives in wahl.bus.
        wahl.simulator = simulator.get();
        wahl.bus = std::move(simulator);
    }
    const QString trace = oder(optionen.traceDatei, Einstellungen::TraceDatei());
    if (!trace.isEmpty()) {
        QString fehler;
        auto verfolgt = TracingBus::umhuellen(wahl.bus, trace, &fehler);
        if (verfolgt) {
            wahl.bus = std::move(verfolgt);
        } else {
            melden(EigenerTextVon(EigenerText::TraceUnbrauchbar)
                       .arg(QDir::toNativeSeparators(trace), fehler));
            wahl.ok = false;
        }
    }
    return wahl;
}

}  // namespace orvo
