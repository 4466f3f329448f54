/*
 * sperren stores each command's enabled state, disables the command and filters its events. When a
 * page re-enables a filtered command, the filter disables it again and notes that it should come
 * back enabled. freigeben removes the filters and restores the stored states.
 */
#include "widgets/BusCommandLock.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace orvo {

void BusBefehlSperre::sperren(const std::vector<QWidget*>& befehle) {
    for (QWidget* w : befehle) {
        const bool schonGesperrt = std::any_of(gesperrt_.begin(), gesperrt_.end(),
                                               [w](const Befehl& b) { return b.widget == w; });
        // A command already locked keeps its first stored state rather than its current disabled
        // one.
        if (schonGesperrt) continue;
        gesperrt_.push_back({w, w->isEnabled()});
        w->setEnabled(false);
        w->installEventFilter(this);
    }
}

void BusBefehlSperre::freigeben() {
    for (const Befehl& b : std::exchange(gesperrt_, {})) {
        // A deleted widget shows as null through QPointer and is skipped.
        if (!b.widget) continue;
        b.widget->removeEventFilter(this);
        b.widget->setEnabled(b.warFrei);
    }
}

bool BusBefehlSperre::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::EnabledChange) {
        for (Befehl& b : gesperrt_) {
            if (b.widget != objekt || !b.widget->isEnabled()) continue;
            // What the page meant is what it gets back once the instrument is there again.
            b.warFrei = true;
            b.widget->setEnabled(false);
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

}  // namespace orvo
