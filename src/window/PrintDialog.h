#pragma once
// The print dialog: printer, orientation, margins, options and the time range of the
// records of the active window. Without an installed printer it prints into a PDF file.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "print/PrintChecks.h"

class QPrinter;

namespace orvo {

// The program's printer, kept between dialogs; a PDF writer when none is installed.
QPrinter& Drucker();
bool DruckerIstPdf();
// The system's printer set-up dialog (the page set-up for PDF output), titled `titel`.
void DruckerSetup(QWidget* parent, const QString& titel);

class frm_Print : public QDialog {
    Q_OBJECT
  public:
    // `caption` is the caption of the window whose records print.
    frm_Print(Druckquelle quelle, const QString& caption, QWidget* parent);

    QLabel* lbl_Printer_txt;
    QGroupBox* frm_Raender;
    QLineEdit* txb_top;
    QLineEdit* txb_bottom;
    QLineEdit* txb_left;
    QLineEdit* txb_right;
    QLabel* lbl_top;
    QLabel* lbl_bottom;
    QLabel* lbl_left;
    QLabel* lbl_right;
    QPushButton* btn_Standard;
    QGroupBox* frm_Optionen;
    QCheckBox* chk_Printdate;
    QCheckBox* chk_Remark;
    QCheckBox* chk_LoggerData;
    QGroupBox* frm_TabellenBereich;
    QLineEdit* txb_ReadStartDate;
    QLineEdit* txb_ReadStartTime;
    QLabel* lbl_ReadStartTime_txt;
    QLineEdit* txb_ReadStopDate;
    QLineEdit* txb_ReadStopTime;
    QLabel* lbl_ReadStopTime_txt;
    QPushButton* btn_All;
    QGroupBox* frm_Orientation;
    std::array<QRadioButton*, 3> opt_Orientation{};  // 1 portrait, 2 landscape
    QPushButton* btn_Setup;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;

  private:
    void Laden();
    void druckerZeigen();
    void btn_Standard_Click();
    void btn_All_Click();
    void btn_Setup_Click();
    void btn_Ok_Click();
    // Tells a refused entry and puts the focus on its box.
    void ablehnen(const Abgelehnt& grund, const std::array<QLineEdit*, 4>& boxen);

    Druckquelle quelle_;
};

}  // namespace orvo
