#pragma once
// Marks a transfer on the bus and holds its instrument. Modal loops and event processing
// inside a transfer let the 800 ms timer fire and deliver the poll's results; neither may
// touch the instrument while a transfer owns it: the poll skips while any transfer runs,
// drops results it read before one began, and windows and the port close only after it
// (see WennRuhig). The poll's work on the bus thread looks too, before each window's
// requests.
#include <cstdint>

#include "base/ModalLoops.h"

namespace orvo {

class BusTransfer {
  public:
    // `basisadresse`: the instrument's, taken once; every request of the transfer goes
    // there, whatever happens to the window's address meanwhile.
    explicit BusTransfer(int basisadresse = 0) : adresse(static_cast<std::int16_t>(basisadresse)) {}
    BusTransfer(const BusTransfer&) = delete;
    BusTransfer& operator=(const BusTransfer&) = delete;

    static bool laeuft() { return TransferLaeuft(); }

    const std::int16_t adresse;

  private:
    TransferAbschnitt abschnitt_;
};

}  // namespace orvo
