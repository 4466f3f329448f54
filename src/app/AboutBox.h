#pragma once
// The about box: program name and version, and the bus library's version.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace orvo {

struct ProgrammVersion {
    int major;
    int minor;
    int revision;
};
ProgrammVersion BuildVersion();

class frm_SoftInfo : public QDialog {
    Q_OBJECT
  public:
    explicit frm_SoftInfo(QWidget* parent = nullptr, ProgrammVersion version = BuildVersion(),
                          const QString& produkt = {});

    QFrame* frm_Innen;
    QLabel* lbl_Prog;
    QLabel* pic_LOGO;
    QLabel* lbl_Function;
    QLabel* lbl_dll_Version;
    QLabel* pic_Construction;
    QPushButton* btn_Ok;
};

}  // namespace orvo
