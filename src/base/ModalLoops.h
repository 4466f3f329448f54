#pragma once
// Message boxes and dialogs run event loops of their own, in which the poll may run while
// the handler that opened them waits on the stack. Work that must not happen under a
// waiting handler (closing and so destroying a window) is put off until every such loop
// has ended and control is back in the program's own event loop.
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

// True while any modal loop runs.
bool ModalLaeuft();

// Runs `arbeit` from the event loop once no modal loop runs; never before the caller has
// returned. Dropped when `ziel` is destroyed before.
void NachModalenSchleifen(QObject* ziel, std::function<void()> arbeit);

}  // namespace orvo
