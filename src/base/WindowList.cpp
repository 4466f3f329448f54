/*
 * Manages reusable child-window slots in a vector whose index 0 is a placeholder; every lookup
 * scans slots 1..N and skips freed slots, so a closed window's old address never matches.
 */
#include "base/WindowList.h"

namespace orvo {

int FensterSlots::SlotBelegen() {
    for (int i = 1; i <= obergrenze(); ++i) {
        if (slots_[static_cast<std::size_t>(i)].Frei) {
            // Resetting the reused slot clears Frei together with any old address and unsaved
            // mark.
            slots_[static_cast<std::size_t>(i)] = FensterSlot{};
            return i;
        }
    }
    slots_.emplace_back();
    return obergrenze();
}

void FensterSlots::freigeben(int slot) {
    FensterSlot& s = (*this)[slot];
    s.Frei = true;
    s.Ungespeichert = false;
}

bool FensterSlots::inBenutzung(int slot) const {
    return slot >= 1 && slot <= obergrenze() && !(*this)[slot].Frei;
}

bool FensterSlots::FensterOffen() const {
    for (int i = 1; i <= obergrenze(); ++i)
        if (inBenutzung(i)) return true;
    return false;
}

bool FensterSlots::InstrumentFensterOffen() const {
    return hoechstesInstrumentFenster() != 0;
}

int FensterSlots::hoechstesInstrumentFenster() const {
    // Scans downward so that the first match is the highest slot in use.
    for (int i = obergrenze(); i >= 1; --i)
        if (inBenutzung(i) && (*this)[i].Adresse > 0) return i;
    return 0;
}

int FensterSlots::slotVonAdresse(int adresse) const {
    for (int i = 1; i <= obergrenze(); ++i)
        if (inBenutzung(i) && (*this)[i].Adresse == adresse) return i;
    return 0;
}

}  // namespace orvo
