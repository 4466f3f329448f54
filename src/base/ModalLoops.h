#pragma once
// Message boxes and dialogs run event loops of their own, in which the poll may run while
// the handler that opened them waits on the stack; a transfer on the bus lets queued events
// run while it redraws its progress. Work that must not happen under a waiting handler or
// in the middle of a transfer (closing and so destroying a window, closing the port) is put
// off until every such loop and transfer has ended and control is back in the program's
// own event loop.
#include <QObject>
#include <functional>

namespace orvo {

// Marks a modal loop (a message box, a dialog) for its lifetime.
class ModalerAbschnitt {
  public:
    ModalerAbschnitt();
    ~ModalerAbschnitt();
    ModalerAbschnitt(const ModalerAbschnitt&) = delete;
    ModalerAbschnitt& operator=(const ModalerAbschnitt&) = delete;
};

// Marks a transfer for its lifetime (see BusTransfer). Made and ended on the thread of the
// event loop; `TransferLaeuft` may be asked from any thread.
class TransferAbschnitt {
  public:
    TransferAbschnitt();
    ~TransferAbschnitt();
    TransferAbschnitt(const TransferAbschnitt&) = delete;
    TransferAbschnitt& operator=(const TransferAbschnitt&) = delete;
};

// True while any modal loop runs.
bool ModalLaeuft();
// True while any transfer runs.
bool TransferLaeuft();
// How many transfers have begun so far: what was read before a transfer began is stale
// once the number has moved on.
unsigned TransferStand();

// Runs `arbeit` from the event loop once no modal loop and no transfer runs; never before
// the caller has returned. Dropped when `ziel` is destroyed before.
void WennRuhig(QObject* ziel, std::function<void()> arbeit);

}  // namespace orvo
