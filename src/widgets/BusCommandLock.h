#pragma once
// Keeps a window's bus commands disabled while its instrument is offline, whatever the
// pages decide about them meanwhile (they enable a write button when an edit differs);
// gives them back as they were when the instrument is there again.
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace orvo {

class BusBefehlSperre : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Disables the commands, and keeps them so, until freigeben(); commands added while
    // locked (a page built meanwhile) join the others.
    void sperren(const std::vector<QWidget*>& befehle);
    void freigeben();
    bool gesperrt() const { return !gesperrt_.empty(); }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    struct Befehl {
        QPointer<QWidget> widget;
        bool warFrei = false;
    };
    std::vector<Befehl> gesperrt_;
};

}  // namespace orvo
