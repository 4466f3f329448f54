#pragma once
// The slots of the child windows: slot 0 exists from the start and is never used; windows
// live in slots 1..N. Slots are reused, never removed.
#include <vector>

namespace orvo {

struct FensterSlot {
    int Adresse = 0;             // bus base address; 0 for a file window
    bool Frei = false;           // the slot's window was closed
    bool Ungespeichert = false;  // the window holds unsaved data
};

class FensterSlots {
  public:
    FensterSlots() : slots_(1) {}

    // Takes the first free slot 1..N, or grows the list by one.
    int SlotBelegen();
    // Frees a slot; its window was closed.
    void freigeben(int slot);

    // Some slot 1..N is in use.
    bool FensterOffen() const;
    // Some slot is in use by an instrument window (address not 0).
    bool InstrumentFensterOffen() const;
    // The highest slot in use by an instrument window, or 0.
    int hoechstesInstrumentFenster() const;
    // The slot in use by the instrument at this address, or 0.
    int slotVonAdresse(int adresse) const;

    bool inBenutzung(int slot) const;
    int obergrenze() const { return static_cast<int>(slots_.size()) - 1; }  // N
    FensterSlot& operator[](int slot) { return slots_.at(static_cast<std::size_t>(slot)); }
    const FensterSlot& operator[](int slot) const {
        return slots_.at(static_cast<std::size_t>(slot));
    }

  private:
    std::vector<FensterSlot> slots_;
};

}  // namespace orvo
