/*
 * Keeps one shared printer for the program and shows a dialog that prints a report table from a
 * Druckquelle, with margins, options, the table's time range and the page orientation. The printer
 * is built once, on first use. When no printer is installed it writes PDF, and the setup and OK
 * paths check for that anew at each call. Laden fills the dialog from the stored settings and from
 * the source's logger range. btn_Ok_Click then checks the margins, the range and whether rows fit,
 * in that order; a failed check shows a message and may focus the box at fault. Only then does it
 * print through ReportTabelle and store the fields back.
 */
#include "window/PrintDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "print/PdfFile.h"
#include "print/Report.h"
#include "widgets/DialogSupport.h"
#include "widgets/FileDialogs.h"
#include "widgets/ProgressWindow.h"

namespace orvo {

// No installed printer names means output goes to PDF. This is checked at every call, while the
// printer in Drucker keeps the output format it was built with.
bool DruckerIstPdf() {
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

QPrinter& Drucker() {
    // The printer is built on the first call and shared by every caller, so orientation and setup
    // carry over to the next print.
    static QPrinter* drucker = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        if (DruckerIstPdf()) {
            p->setOutputFormat(QPrinter::PdfFormat);
            // A file has no unprintable edge: the margins of the dialog are all there is.
            p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        }
        return p;
    }();
    return *drucker;
}

// Without a printer only page setup is offered; with one, the full print dialog. Whatever either
// dialog leaves in the shared printer is what druckerZeigen shows afterwards.
void DruckerSetup(QWidget* parent, const QString& titel) {
    if (DruckerIstPdf()) {
        QPageSetupDialog dialog(&Drucker(), parent);
        dialog.setWindowTitle(titel);
        ModalAusfuehren(dialog);
    } else {
        QPrintDialog dialog(&Drucker(), parent);
        dialog.setWindowTitle(titel);
        ModalAusfuehren(dialog);
    }
}

// Every child is created with this dialog or one of its group boxes as parent, so Qt deletes them
// together with the dialog.
frm_Print::frm_Print(Druckquelle quelle, const QString& caption, QWidget* parent)
    : QDialog(parent),
      lbl_Printer_txt(new QLabel(this)),
      frm_Raender(new QGroupBox(this)),
      txb_top(new QLineEdit(frm_Raender)),
      txb_bottom(new QLineEdit(frm_Raender)),
      txb_left(new QLineEdit(frm_Raender)),
      txb_right(new QLineEdit(frm_Raender)),
      lbl_top(new QLabel(frm_Raender)),
      lbl_bottom(new QLabel(frm_Raender)),
      lbl_left(new QLabel(frm_Raender)),
      lbl_right(new QLabel(frm_Raender)),
      btn_Standard(new QPushButton(frm_Raender)),
      frm_Optionen(new QGroupBox(this)),
      chk_Printdate(new QCheckBox(frm_Optionen)),
      chk_Remark(new QCheckBox(frm_Optionen)),
      chk_LoggerData(new QCheckBox(frm_Optionen)),
      frm_TabellenBereich(new QGroupBox(this)),
      txb_ReadStartDate(new QLineEdit(frm_TabellenBereich)),
      txb_ReadStartTime(new QLineEdit(frm_TabellenBereich)),
      lbl_ReadStartTime_txt(new QLabel(frm_TabellenBereich)),
      txb_ReadStopDate(new QLineEdit(frm_TabellenBereich)),
      txb_ReadStopTime(new QLineEdit(frm_TabellenBereich)),
      lbl_ReadStopTime_txt(new QLabel(frm_TabellenBereich)),
      btn_All(new QPushButton(frm_TabellenBereich)),
      frm_Orientation(new QGroupBox(this)),
      btn_Setup(new QPushButton(this)),
      btn_Ok(new QPushButton(this)),
      btn_Cancel(new QPushButton(this)),
      quelle_(std::move(quelle)) {
    setObjectName(QStringLiteral("frm_Print"));
    setWindowTitle(caption + QStringLiteral(": ") + Text(4));
    // opt_Orientation uses indexes 1 (portrait) and 2 (landscape), as druckerZeigen and
    // btn_Ok_Click read them. Index 0 is not set here.
    opt_Orientation[1] = new QRadioButton(frm_Orientation);
    opt_Orientation[2] = new QRadioButton(frm_Orientation);
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {lbl_Printer_txt, "lbl_Printer_txt"},
             {frm_Raender, "frm_Raender"},
             {txb_top, "txb_top"},
             {txb_bottom, "txb_bottom"},
             {txb_left, "txb_left"},
             {txb_right, "txb_right"},
             {lbl_top, "lbl_top"},
             {lbl_bottom, "lbl_bottom"},
             {lbl_left, "lbl_left"},
             {lbl_right, "lbl_right"},
             {btn_Standard, "btn_Standard"},
             {frm_Optionen, "frm_Optionen"},
             {chk_Printdate, "chk_Printdate"},
             {chk_Remark, "chk_Remark"},
             {chk_LoggerData, "chk_LoggerData"},
             {frm_TabellenBereich, "frm_TabellenBereich"},
             {txb_ReadStartDate, "txb_ReadStartDate"},
             {txb_ReadStartTime, "txb_ReadStartTime"},
             {lbl_ReadStartTime_txt, "lbl_ReadStartTime_txt"},
             {txb_ReadStopDate, "txb_ReadStopDate"},
             {txb_ReadStopTime, "txb_ReadStopTime"},
             {lbl_ReadStopTime_txt, "lbl_ReadStopTime_txt"},
             {btn_All, "btn_All"},
             {frm_Orientation, "frm_Orientation"},
             {btn_Setup, "btn_Setup"},
             {btn_Ok, "btn_Ok"},
             {btn_Cancel, "btn_Cancel"}})
        w->setObjectName(QLatin1String(name));
    for (int k : {1, 2})
        opt_Orientation[static_cast<std::size_t>(k)]->setObjectName(Feldname("opt_Orientation", k));
    // The logger-data option is placed in the layout but hidden, and Laden does not set it.
    chk_LoggerData->hide();

    auto* raender = new QGridLayout(frm_Raender);
    // Rows 0 to 3 are top, bottom, left and right, each with a label, a box and mm. This matches
    // the order of the box arrays passed to ablehnen, so a field index from the checks lands on
    // the right box.
    const std::array<std::pair<QLabel*, QLineEdit*>, 4> rand{{{lbl_top, txb_top},
                                                              {lbl_bottom, txb_bottom},
                                                              {lbl_left, txb_left},
                                                              {lbl_right, txb_right}}};
    for (int k = 0; k < 4; ++k) {
        raender->addWidget(rand[static_cast<std::size_t>(k)].first, k, 0);
        raender->addWidget(rand[static_cast<std::size_t>(k)].second, k, 1);
        raender->addWidget(new QLabel(QStringLiteral("mm"), frm_Raender), k, 2);
    }
    raender->addWidget(btn_Standard, 4, 0, 1, 3);
    auto* optionen = new QVBoxLayout(frm_Optionen);
    optionen->addWidget(chk_Printdate);
    optionen->addWidget(chk_Remark);
    optionen->addWidget(chk_LoggerData);
    auto* bereich = new QGridLayout(frm_TabellenBereich);
    bereich->addWidget(txb_ReadStartDate, 0, 0);
    bereich->addWidget(lbl_ReadStartTime_txt, 0, 1);
    bereich->addWidget(txb_ReadStartTime, 0, 2);
    bereich->addWidget(txb_ReadStopDate, 1, 0);
    bereich->addWidget(lbl_ReadStopTime_txt, 1, 1);
    bereich->addWidget(txb_ReadStopTime, 1, 2);
    bereich->addWidget(btn_All, 2, 0, 1, 3);
    auto* ausrichtung = new QVBoxLayout(frm_Orientation);
    ausrichtung->addWidget(opt_Orientation[1]);
    ausrichtung->addWidget(opt_Orientation[2]);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_Setup);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    auto* mitte = new QGridLayout;
    mitte->addWidget(frm_Raender, 0, 0);
    mitte->addWidget(frm_Optionen, 0, 1);
    mitte->addWidget(frm_TabellenBereich, 1, 0);
    mitte->addWidget(frm_Orientation, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Printer_txt);
    layout->addLayout(mitte);
    layout->addLayout(knoepfe);
    btn_Ok->setDefault(true);

    connect(btn_Standard, &QPushButton::clicked, this, &frm_Print::btn_Standard_Click);
    connect(btn_All, &QPushButton::clicked, this, &frm_Print::btn_All_Click);
    connect(btn_Setup, &QPushButton::clicked, this, &frm_Print::btn_Setup_Click);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_Print::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Laden runs last because it calls btn_All_Click and fills widgets that must exist by then.
    Laden();
}

void frm_Print::Laden() {
    frm_Raender->setTitle(Text(940));
    lbl_top->setText(LabelText(Text(941)));
    lbl_bottom->setText(LabelText(Text(942)));
    lbl_left->setText(LabelText(Text(943)));
    lbl_right->setText(LabelText(Text(944)));
    btn_Standard->setText(Text(211));
    frm_Optionen->setTitle(Text(946));
    chk_Printdate->setText(Text(947));
    chk_Remark->setText(Text(932));
    frm_TabellenBereich->setTitle(Text(931));
    lbl_ReadStartTime_txt->setText(LabelText(Text(904)));
    lbl_ReadStopTime_txt->setText(LabelText(Text(905)));
    btn_All->setText(Text(212));
    frm_Orientation->setTitle(Text(952));
    opt_Orientation[1]->setText(Text(953));
    opt_Orientation[2]->setText(Text(954));
    btn_Setup->setText(Text(213));
    btn_Ok->setText(Text(200));
    btn_Cancel->setText(Text(201));
    druckerZeigen();
    // The range boxes start at the source's full logger range. Stored settings restore the margins
    // and the two options, but not the range; orientation comes from the printer.
    btn_All_Click();
    const auto e = Einstellungen::DruckeinstellungenLesen();
    txb_top->setText(e.spaceTop);
    txb_bottom->setText(e.spaceBottom);
    txb_left->setText(e.spaceLeft);
    txb_right->setText(e.spaceRight);
    chk_Printdate->setChecked(e.optionPrintdate);
    chk_Remark->setChecked(e.optionRemark);
}

void frm_Print::druckerZeigen() {
    const QPrinter& d = Drucker();
    const QString name = DruckerIstPdf()
                             ? EigenerTextVon(EigenerText::PdfDatei)
                             : d.printerName() + QStringLiteral(", ") +
                                   QPrinterInfo::printerInfo(d.printerName()).location();
    lbl_Printer_txt->setText(Text(945) + QLatin1Char(' ') + name);
    // The orientation choice follows the shared printer, so after setup the dialog shows what the
    // printer now has.
    const bool hoch = d.pageLayout().orientation() == QPageLayout::Portrait;
    opt_Orientation[hoch ? 1 : 2]->setChecked(true);
}

void frm_Print::btn_Standard_Click() {
    // A default-built Druckeinstellungen supplies the standard margins. Only the four margin boxes
    // are reset; the options stay as they are.
    const Einstellungen::Druckeinstellungen standard;
    txb_top->setText(standard.spaceTop);
    txb_bottom->setText(standard.spaceBottom);
    txb_left->setText(standard.spaceLeft);
    txb_right->setText(standard.spaceRight);
}

void frm_Print::btn_All_Click() {
    txb_ReadStartDate->setText(DatumBoxText(quelle_.LoggerdatenStart()));
    txb_ReadStartTime->setText(ZeitBoxText(quelle_.LoggerdatenStart()));
    txb_ReadStopDate->setText(DatumBoxText(quelle_.LoggerdatenStopp()));
    txb_ReadStopTime->setText(ZeitBoxText(quelle_.LoggerdatenStopp()));
}

void frm_Print::btn_Setup_Click() {
    // The setup dialog takes its title from the main window when there is a parent, and otherwise
    // from this dialog.
    DruckerSetup(this, parentWidget() ? parentWidget()->window()->windowTitle() : windowTitle());
    druckerZeigen();
}

// grund.feld indexes the array passed in; with a value below 0, no box gets focus.
void frm_Print::ablehnen(const Abgelehnt& grund, const std::array<QLineEdit*, 4>& boxen) {
    Meldung(grund.meldung, grund.icon, windowTitle());
    if (grund.feld >= 0) boxen[static_cast<std::size_t>(grund.feld)]->setFocus();
}

void frm_Print::btn_Ok_Click() {
    QPrinter& drucker = Drucker();
    drucker.setPageOrientation(opt_Orientation[1]->isChecked() ? QPageLayout::Portrait
                                                               : QPageLayout::Landscape);
    // Orientation is set before this line because the printable area swaps with it: a 200 × 287 mm
    // area in portrait is 287 × 200 in landscape.
    const QRectF druckbar = drucker.pageLayout().paintRect(QPageLayout::Millimeter);
    const auto raender =
        RaenderPruefen({txb_top->text(), txb_bottom->text(), txb_left->text(), txb_right->text()},
                       druckbar.width(), druckbar.height());
    // Each check returns a variant. Abgelehnt ends here with a message; otherwise the Raender or
    // Bereich alternative is read with std::get further down.
    if (const auto* nein = std::get_if<Abgelehnt>(&raender))
        return ablehnen(*nein, {txb_top, txb_bottom, txb_left, txb_right});
    const auto bereich =
        TabellenBereichPruefen(quelle_, {txb_ReadStartDate->text(), txb_ReadStartTime->text(),
                                         txb_ReadStopDate->text(), txb_ReadStopTime->text()});
    if (const auto* nein = std::get_if<Abgelehnt>(&bereich))
        return ablehnen(*nein,
                        {txb_ReadStartDate, txb_ReadStartTime, txb_ReadStopDate, txb_ReadStopTime});

    // The report title is the main window's title, a space and Text(950). Without a parent it is
    // just the space and Text(950).
    const QWidget* hauptfenster = parentWidget() ? parentWidget()->window() : nullptr;
    const DruckOptionen optionen{
        (hauptfenster ? hauptfenster->windowTitle() : QString()) + QLatin1Char(' ') + Text(950),
        chk_Printdate->isChecked(), chk_Remark->isChecked()};
    // The fit check uses this printer target even when output goes to PDF. The PDF is built from
    // the printer's page layout.
    Druckziel ziel(drucker);
    // Margins that leave no room for a record row: back to the boxes, nothing printed.
    if (!ZeilenPassen(ziel, quelle_, std::get<Raender>(raender), optionen))
        return ablehnen({Text(726), MessageIcon::Warning, RandOben},
                        {txb_top, txb_bottom, txb_left, txb_right});
    // Without a printer the table goes into a PDF drawn in memory and saved whole, so that
    // a failure keeps the file that was there.
    std::optional<QString> pdfName;
    std::optional<PdfDatei> pdf;
    std::optional<Druckziel> pdfZiel;
    if (DruckerIstPdf()) {
        pdfName = dateiDialoge().Speichern(this, Text(4), EigenerTextVon(EigenerText::PdfFilter),
                                           quelle_.Dateiname);
        // Cancelling the file dialog leaves this dialog open, with nothing printed and no settings
        // stored.
        if (!pdfName) return;
        pdf.emplace(drucker.pageLayout());
        pdfZiel.emplace(pdf->pdf());
    }

    // The dialog hides while the report runs, and accept closes it afterwards whatever the result.
    hide();
    DruckErgebnis ergebnis = DruckErgebnis::Fehlgeschlagen;
    {
        // The report lets events run between its blocks; its window and the data it prints
        // stay until it is done.
        Fortschritt fortschritt(Text(28), parentWidget(), Fortschritt::Sperre::AndereFenster);
        ergebnis = ReportTabelle(pdfZiel ? *pdfZiel : ziel, quelle_, std::get<Bereich>(bereich),
                                 std::get<Raender>(raender), optionen, [&](int prozent) {
                                     // Called with a percentage; each call moves the progress
                                     // window and repaints.
                                     fortschritt.setzen(prozent);
                                     Nachzeichnen();
                                 });
    }
    // The PDF is saved only after a complete print. A nonzero return from speichern counts as a
    // failure and gets the same message as a failed print.
    if (ergebnis == DruckErgebnis::Gedruckt && pdf && pdf->speichern(*pdfName) != 0)
        ergebnis = DruckErgebnis::Fehlgeschlagen;
    if (ergebnis != DruckErgebnis::Gedruckt)
        Meldung(Text(726), MessageIcon::Warning, windowTitle());
    // Fields are stored after every print attempt, failed or not, but not after a rejected check
    // or a cancelled file dialog.
    Einstellungen::DruckeinstellungenSchreiben(
        {txb_top->text(), txb_bottom->text(), txb_left->text(), txb_right->text(),
         chk_Printdate->isChecked(), chk_Remark->isChecked()});
    accept();
}

}  // namespace orvo
