#pragma once
// The main window: a multiple-document frame holding one child window per instrument.
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

namespace orvo {

class MDI : public QMainWindow {
    Q_OBJECT
  public:
    explicit MDI(QWidget* parent = nullptr);

  private:
    QMdiArea* flaeche_;
    QLabel* busPanel_;
};

}  // namespace orvo
