/*
 * `frm_WaitProgress` is a dialog-style window with only a title bar and a 0–100 progress bar, and
 * it ignores close requests until `beenden` is called. `Fortschritt` creates and shows it, updates
 * it through `setzen`, and its destructor calls `beenden`, after which Qt deletes the window
 * because of WA_DeleteOnClose. `Nachzeichnen` lets pending non-input events run at most once per
 * 40 ms.
 */
#include "widgets/ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QVBoxLayout>

namespace orvo {

frm_WaitProgress::frm_WaitProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ProgressBar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frm_WaitProgress"));
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar);
}

void frm_WaitProgress::beenden() {
    // The flag is set before close(), so closeEvent accepts this one request.
    beendet_ = true;
    close();
}

void frm_WaitProgress::closeEvent(QCloseEvent* event) {
    if (beendet_)
        QWidget::closeEvent(event);
    else
        event->ignore();
}

Fortschritt::Fortschritt(const QString& caption, QWidget* parent, Sperre sperre)
    : fenster_(new frm_WaitProgress(parent)) {
    // Modal only where it must be: making a window modal, and ordinary again, visits every
    // control of the program.
    if (sperre == Sperre::AndereFenster) fenster_->setWindowModality(Qt::ApplicationModal);
    // The window deletes itself when closed, so `Fortschritt` never deletes it and must not touch
    // it after `beenden`.
    fenster_->setAttribute(Qt::WA_DeleteOnClose);
    fenster_->setWindowTitle(caption);
    fenster_->ProgressBar->setValue(0);
    fenster_->show();
    // Painted at once, since the work that follows may not return to the event loop.
    fenster_->repaint();
}

Fortschritt::~Fortschritt() {
    fenster_->beenden();
}

void Fortschritt::setzen(int prozent) {
    fenster_->ProgressBar->setValue(prozent);
    fenster_->ProgressBar->repaint();
}

void Nachzeichnen() {
    static QElapsedTimer zuletzt;
    // The first call always runs because the timer is not yet valid; after that, at most 25 runs
    // per second.
    if (zuletzt.isValid() && zuletzt.elapsed() < 40) return;
    zuletzt.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace orvo
