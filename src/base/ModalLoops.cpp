/*
 * Counts open modal loops and transfers, and keeps work handed to WennRuhig in a list while either
 * count is above zero. When a section ends and both counts are zero, the list is emptied and each
 * entry is posted as a queued call to its target. The queued call checks again and puts itself
 * back on the list if a loop or transfer began meanwhile. QPointer drops work whose target is
 * gone.
 */
#include "base/ModalLoops.h"

#include <QPointer>
#include <atomic>
#include <utility>
#include <vector>

namespace orvo {
namespace {

struct Ausstehend {
    QPointer<QObject> ziel;
    std::function<void()> arbeit;
};

int& modaleTiefe() {
    static int n = 0;
    return n;
}

// The poll's work on the bus thread asks too.
std::atomic<int>& transferTiefe() {
    // Atomic because TransferLaeuft may be asked from another thread while the event loop changes
    // the count.
    static std::atomic<int> n = 0;
    return n;
}

// Only ever grows, so a changed TransferStand shows that a transfer began in between. It wraps as
// an unsigned value.
std::atomic<unsigned>& transfersBegonnen() {
    static std::atomic<unsigned> n = 0;
    return n;
}

bool unruhig() {
    return ModalLaeuft() || TransferLaeuft();
}

std::vector<Ausstehend>& ausstehend() {
    static std::vector<Ausstehend> liste;
    return liste;
}

void einreihen(Ausstehend a) {
    QObject* ziel = a.ziel.data();
    // A target destroyed while the work waited means the work is dropped without running.
    if (!ziel) return;
    QMetaObject::invokeMethod(
        ziel,
        [a = std::move(a)]() mutable {
            // A modal loop or a transfer begun since then runs this call too: wait for its
            // end.
            if (unruhig())
                ausstehend().push_back(std::move(a));
            else
                a.arbeit();
        },
        Qt::QueuedConnection);
}

void ausstehendeEinreihen() {
    if (unruhig()) return;
    // exchange leaves an empty list behind before posting, so entries put back later by the queued
    // calls start a fresh list.
    for (Ausstehend& a : std::exchange(ausstehend(), {})) einreihen(std::move(a));
}

}  // namespace

ModalerAbschnitt::ModalerAbschnitt() {
    ++modaleTiefe();
}

ModalerAbschnitt::~ModalerAbschnitt() {
    --modaleTiefe();
    ausstehendeEinreihen();
}

TransferAbschnitt::TransferAbschnitt() {
    ++transfersBegonnen();
    ++transferTiefe();
}

TransferAbschnitt::~TransferAbschnitt() {
    --transferTiefe();
    ausstehendeEinreihen();
}

bool ModalLaeuft() {
    return modaleTiefe() > 0;
}

bool TransferLaeuft() {
    return transferTiefe() > 0;
}

unsigned TransferStand() {
    return transfersBegonnen();
}

void WennRuhig(QObject* ziel, std::function<void()> arbeit) {
    Ausstehend a{ziel, std::move(arbeit)};
    // Even when all is quiet the work is posted as a queued call, so it never runs before the
    // caller returns.
    if (unruhig())
        ausstehend().push_back(std::move(a));
    else
        einreihen(std::move(a));
}

}  // namespace orvo
