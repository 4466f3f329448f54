#pragma once
// Tab 2: one editor page per moisture user curve, the read and write of all curves, the
// factory curve, and the frame of reference pairs with the interpolation.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "pages/moisture/Moisture.h"
#include "plot/PlotView.h"

namespace orvo {

class MoisturePage : public QWidget {
    Q_OBJECT
  public:
    MoisturePage(Geraet& geraet, QWidget* parent);

    // Each time the tab is selected: the measuring-kind check and, before the first read,
    // the count of curves.
    void LinMcTabAnzeigen();
    void LinMcLesen();
    void LinMcVergleichen();
    void LinMcKopfVergleichen();
    void LinMcUserTabElemente_Enabled(bool v);

    // The editor of page i as its controls hold it, and back into the controls.
    McEditor editor(int i) const;
    void editorZeigen(int i, const McEditor& e);
    const FeuchteKurven& kurven() const { return kurven_; }
    FeuchteKurven& kurven() { return kurven_; }
    // The reference pairs of the grid, in their order.
    std::vector<McPaar> referenzen() const;
    void referenzenSetzen(const std::vector<McPaar>& paare);
    // The page of a file window: no bus commands, the editor of the first curve usable.
    void DateiFenster();
    // The controls that send requests to the instrument.
    std::vector<QWidget*> BusBefehle() const;
    // A curve of the editors differs from what the instrument acknowledged.
    bool Ungeschrieben() const { return anders_; }

    struct Kennlinie {
        QWidget* frm_McKennlinie;
        QLabel *lbl_McName, *lbl_McBewertung, *lbl_McWet, *lbl_McDry, *lbl_McTK, *lbl_McTKlin;
        QLabel *lbl_McUnitWet, *lbl_McUnitDry;
        QLineEdit *txb_McName, *txb_McWet, *txb_McDry, *txb_McTK;
        QCheckBox* chk_McHolz;
        QTableWidget* grd_McDatenEdit;  // rows 0..19 for points 1..20
        QPushButton *btn_McWerkseinstellung, *btn_Mcload, *btn_Mcsave;
    };
    std::array<Kennlinie, McKurvenMax> seiten;

    QTabWidget* reg_McUserTab;
    QPushButton* btn_McUserTabOpen;
    QPushButton* btn_McCopyEditToOrvo;
    QLabel* lbl_MccLastChange;
    QLabel* lbl_McLastChange;
    QGroupBox* frm_McRegression;
    QTableWidget* grd_McRegression;  // one row per pair
    QLineEdit* txb_Mc_Ist;
    QLineEdit* txb_Mc_Soll;
    QLabel *lbl_Istwert, *lbl_Sollwert, *lbl_McUnitReg;
    QPushButton *btn_McReadR, *btn_McGetRef, *btn_McDelSel, *btn_McInterpol;
    bool OrvoMf_UKdarstellen = false;
    // The curve of the page shown in reg_McUserTab, with the reference pairs.
    PlotAnsicht* pic_McPlot;

  signals:
    // The page changed what it shows (the tabs of the curves read): the window makes room.
    void inhaltGeaendert();
    // The file buttons of the curve page shown: load a moisture curve file, save to one.
    void dateiLadenGeklickt();
    void dateiSpeichernGeklickt();
    // What a file of the page would hold may have changed (points or pairs).
    void dateiInhaltGeaendert();

  private:
    void seiteAnlegen(int i);
    void referenzRahmenAnlegen();
    void btn_McCopyEditToOrvo_Click();
    void btn_McInterpol_Click();
    void btn_McGetRef_Click();
    void btn_McDelSel_Click();
    void datumZeigen();
    // Marks the fields of every curve; `punkte` also the grids. The write button follows.
    void markieren(bool punkte);
    void interpolFreigeben();
    void referenzenSortieren();
    void LinMcLayout();
    Plot plot() const;

    Geraet& g_;
    FeuchteKurven kurven_;
    bool dateiFenster_ = false;
    bool anders_ = false;  // as the last full comparison found
    QString McMessartText;
};

}  // namespace orvo
