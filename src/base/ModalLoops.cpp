#include "base/ModalLoops.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace orvo {
namespace {

struct Ausstehend {
    QPointer<QObject> ziel;
    std::function<void()> arbeit;
};

int& tiefe() {
    static int n = 0;
    return n;
}

std::vector<Ausstehend>& ausstehend() {
    static std::vector<Ausstehend> liste;
    return liste;
}

void einreihen(Ausstehend a) {
    QObject* ziel = a.ziel.data();
    if (!ziel) return;
    QMetaObject::invokeMethod(
        ziel,
        [a = std::move(a)]() mutable {
            // A modal loop opened since then runs this call too: wait for its end.
            if (ModalLaeuft())
                ausstehend().push_back(std::move(a));
            else
                a.arbeit();
        },
        Qt::QueuedConnection);
}

}  // namespace

ModalerAbschnitt::ModalerAbschnitt() {
    ++tiefe();
}

ModalerAbschnitt::~ModalerAbschnitt() {
    if (--tiefe() > 0) return;
    for (Ausstehend& a : std::exchange(ausstehend(), {})) einreihen(std::move(a));
}

bool ModalLaeuft() {
    return tiefe() > 0;
}

void NachModalenSchleifen(QObject* ziel, std::function<void()> arbeit) {
    Ausstehend a{ziel, std::move(arbeit)};
    if (ModalLaeuft())
        ausstehend().push_back(std::move(a));
    else
        einreihen(std::move(a));
}

}  // namespace orvo
