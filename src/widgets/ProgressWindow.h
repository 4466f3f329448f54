#pragma once
// The progress window shown during bus transfers and file operations.
#include <QProgressBar>
#include <QWidget>

#include "widgets/DialogSupport.h"

namespace orvo {

class frm_WaitProgress : public QWidget {
    Q_OBJECT
  public:
    explicit frm_WaitProgress(QWidget* parent = nullptr);
    QProgressBar* ProgressBar;
};

// Shows the progress window with a caption and the hourglass for the lifetime of the
// object; both go away on every way out.
class Fortschritt {
  public:
    explicit Fortschritt(const QString& caption, QWidget* parent = nullptr);
    ~Fortschritt();
    Fortschritt(const Fortschritt&) = delete;
    Fortschritt& operator=(const Fortschritt&) = delete;

    void setzen(int prozent);
    frm_WaitProgress& fenster() { return *fenster_; }

  private:
    Sanduhr sanduhr_;
    frm_WaitProgress* fenster_;
};

// Repaints what changed without taking any input while a transfer still runs: a few times
// a second is enough for the eye, and a fast bus is not slowed down by painting.
void Nachzeichnen();

}  // namespace orvo
