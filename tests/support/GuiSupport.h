#pragma once
// Driving modal dialogs from a test: the dialog's own event loop runs the action.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace orvo::test {

// Runs `aktion` on the next modal dialog as soon as it is shown (polled every few ms, at
// most `versuche` times). Use before the call that opens the dialog.
inline void BeiDialog(std::function<void(QDialog&)> aktion, int versuche = 200) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto rest = std::make_shared<int>(versuche);
    QObject::connect(timer, &QTimer::timeout, [timer, aktion = std::move(aktion), rest] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            aktion(*dialog);
        } else if (--*rest <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace orvo::test
