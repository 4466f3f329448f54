#pragma once
// The progress window shown during bus transfers and file operations.
#include <QProgressBar>
#include <QWidget>

#include "widgets/DialogSupport.h"

namespace orvo {

// Has no close box, and closes for no one but its `Fortschritt`: the work it shows still
// holds it.
class frm_WaitProgress : public QWidget {
    Q_OBJECT
  public:
    explicit frm_WaitProgress(QWidget* parent = nullptr);
    QProgressBar* ProgressBar;

    // Closes it for good, once the work is over.
    void beenden();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool beendet_ = false;
};

// Shows the progress window with a caption and the hourglass for the lifetime of the
// object; both go away on every way out.
class Fortschritt {
  public:
    // A transfer keeps the user out by itself: while it repaints, no input is handled, and
    // a window asked to close goes after it. Other work that lets events run blocks the
    // other windows instead, so that none closes under it.
    enum class Sperre { DurchDenTransfer, AndereFenster };

    explicit Fortschritt(const QString& caption, QWidget* parent = nullptr,
                         Sperre sperre = Sperre::DurchDenTransfer);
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
