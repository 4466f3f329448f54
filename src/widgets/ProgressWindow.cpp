#include "widgets/ProgressWindow.h"

#include <QApplication>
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
    // Not modal: while it shows, no user input is handled at all (Nachzeichnen), and making
    // a window modal, and ordinary again, visits every control of the program each time.
}

Fortschritt::Fortschritt(const QString& caption, QWidget* parent)
    : fenster_(new frm_WaitProgress(parent)) {
    fenster_->setAttribute(Qt::WA_DeleteOnClose);
    fenster_->setWindowTitle(caption);
    fenster_->ProgressBar->setValue(0);
    fenster_->show();
    fenster_->repaint();
}

Fortschritt::~Fortschritt() {
    fenster_->close();
}

void Fortschritt::setzen(int prozent) {
    fenster_->ProgressBar->setValue(prozent);
    fenster_->ProgressBar->repaint();
}

void Nachzeichnen() {
    static QElapsedTimer zuletzt;
    if (zuletzt.isValid() && zuletzt.elapsed() < 40) return;
    zuletzt.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace orvo
