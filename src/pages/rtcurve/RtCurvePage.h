#pragma once
// Page 1 of the instrument window: the resistance thermometer's user curve with its editor,
// the standard curves and the adjustment from reference points.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "pages/rtcurve/RtAdjust.h"
#include "pages/rtcurve/RtCurve.h"
#include "pages/rtcurve/RtCurveWindow.h"
#include "plot/PlotView.h"

namespace orvo {

class RtCurvePage : public QWidget {
    Q_OBJECT
  public:
    RtCurvePage(RtKurvenFenster& fenster, Geraet& geraet, QWidget* parent);

    // Run each time the page is selected: the flag word, and the curve the first time.
    void LinRtDarstellen();
    void LinRtLesen();
    void LinRtSchreiben();
    void LinRtVergleichen();
    bool LinRtUserTabElemente_Enabled() const { return btn_RtUserTabOpen->isEnabled(); }
    void setLinRtUserTabElemente_Enabled(bool v);
    void LinRtLayout();
    void LinRtAbgleichLayout();
    void LinRtEditWiderstand();
    void LinRtEditTemp();

    RtKurve& kurve() { return kurve_; }
    // The editor's rows and the reference table, as texts.
    RtTabelle editor() const;
    RtReferenzen referenzen() const;
    // A file's points into the editor (and its count), a file's references into the table.
    void punkteLaden(const RtTabelle& punkte);
    void referenzenFuellen(const RtReferenzen& refs);
    // The page of a file window: no bus commands, the editor usable.
    void DateiFenster();
    // The controls that send requests to the instrument.
    std::vector<QWidget*> BusBefehle() const;
    // Edits the instrument has not acknowledged: red cells, or reference points collected
    // since the last write or save that took them.
    bool Ungeschrieben() const { return editorAnders_ || referenzenOffen_; }
    void ReferenzenGesichert() { referenzenOffen_ = false; }

    bool OrvoRt_LinDarstellen = false;
    bool OrvoRt_ReadUser = false;
    bool LinVergleichAktiv = false;
    int LinRtEditZeile = 1;

    std::array<QRadioButton*, 2> opt_RtUser{};
    QPushButton *btn_RtUserTabOpen, *btn_RtCopyEditToOrvo;
    QLabel *lbl_RtcDatensaetzeL, *lbl_RtDatensaetzeL, *lbl_RtcLastChange, *lbl_RtLastChange;
    QTableWidget* grd_RtDatenEdit;
    QLineEdit *txb_Rtnr, *txb_RtWiderstand, *txb_RtTemperatur;
    QPushButton *btn_RtPt100EN, *btn_RtNi100, *btn_Rtload, *btn_Rtsave;
    QCheckBox* chk_WerkskalibrierscheinQV;
    QGroupBox* frm_RtRegression;
    QPushButton* btn_RtReadR;
    QLabel *lbl_RtRes, *lbl_Rt_Ohm, *lbl_Istwert, *lbl_Sollwert;
    QLineEdit *txb_Rtakt_Tist, *txb_Rtakt_Tsoll;
    QPushButton *btn_RtGetRef, *btn_RtDelSel;
    QTableWidget* grd_RtRegression;
    std::array<QPushButton*, 5> btn_Abgleich{};  // btn_Rt_1pt, btn_Rt_2pt, btn_Rt_r2..r4
    QCheckBox* chk_RegressionLimit;
    // The editor's curve against Pt100 and its deviation, beside the grid.
    PlotAnsicht* pic_RtPlot;

  signals:
    void dateiLadenGeklickt();
    void dateiSpeichernGeklickt();
    // What a file of the page would hold may have changed (points or references).
    void dateiInhaltGeaendert();

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void aufbauen();
    void verbinden();
    // The adjustment panel (RtAdjustPanel.cpp): its controls and their connections.
    void abgleichAufbauen();
    void abgleichVerbinden();
    void opt_RtUser_Click(int index);
    void optionZeigen(bool user);
    void editorFuellen(const RtTabelle& tabelle);
    void kopieZeigen();
    void datumZeigen();
    void zeileInBoxen(int zeile);
    void boxenAusrichten();
    void befehleFreigeben();
    void widerstandHolen();
    void referenzAnnehmen();
    void referenzLoeschen();
    void abgleichen(const std::function<RtAbgleich()>& rechnung);
    // The edit box of column 1 or 2 checked and written into the editor; false when its
    // value was not taken.
    bool punktEingeben(int spalte);
    // Enter: the value taken, on to the next row, in the box the row was begun in.
    void punktEingebenUndWeiter(int spalte);
    Plot plot() const;
    // Per editor row, which cells differ from the instrument's curve.
    std::vector<RtMarke> marken(const RtTabelle& tabelle) const;

    RtKurvenFenster& fenster_;
    RtKurve kurve_;
    bool aktiv_ = false;
    bool dateiFenster_ = false;
    bool editorAnders_ = false;  // a cell of the editor differs from the instrument
    bool referenzenOffen_ = false;
    bool bearbeitet_ = false;
    bool zeileMitTabBegonnen_ = false;  // Tab went from the resistance to the temperature
    int sortierSpalte_ = 0;
    QWidget* boxenStreifen_ = nullptr;
};

}  // namespace orvo
