// The resistance-curve page's adjustment panel: the resistance the instrument measures, the
// reference points collected against a reference thermometer, and the adjustments that
// make a curve of them.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "widgets/DialogSupport.h"
#include "widgets/GridCells.h"
#include "widgets/ProgressWindow.h"

namespace orvo {

// Builds the reference group box and its grid. The five adjustment buttons and the limit check box
// are parented to the page and not to this grid. Their tooltips take the consecutive texts 373 to
// 377.
void RtCurvePage::abgleichAufbauen() {
    frm_RtRegression = new QGroupBox(Text(936), this);
    frm_RtRegression->setObjectName(QStringLiteral("frm_RtRegression"));
    btn_RtReadR = Knopf(LabelText(Text(939)), "btn_RtReadR", frm_RtRegression);
    btn_RtReadR->setToolTip(Text(382));
    lbl_RtRes = Beschriftung(QStringLiteral("---"), QStringLiteral("lbl_RtRes"), frm_RtRegression);
    lbl_Rt_Ohm =
        Beschriftung(QStringLiteral("Ohm"), QStringLiteral("lbl_Rt_Ohm"), frm_RtRegression);
    lbl_Istwert = Beschriftung(Text(962), QStringLiteral("lbl_Istwert(0)"), frm_RtRegression);
    lbl_Sollwert = Beschriftung(Text(963), QStringLiteral("lbl_Sollwert(0)"), frm_RtRegression);
    txb_Rtakt_Tist = new QLineEdit(QStringLiteral("---"), frm_RtRegression);
    txb_Rtakt_Tist->setObjectName(QStringLiteral("txb_Rtakt_Tist"));
    txb_Rtakt_Tsoll = new QLineEdit(QStringLiteral("---"), frm_RtRegression);
    txb_Rtakt_Tsoll->setObjectName(QStringLiteral("txb_Rtakt_Tsoll"));
    for (QLineEdit* e : {txb_Rtakt_Tist, txb_Rtakt_Tsoll}) {
        e->setAlignment(Qt::AlignRight);
        ZahlenBreite(*e);
    }
    btn_RtGetRef = Knopf(LabelText(Text(937)), "btn_RtGetRef", frm_RtRegression);
    btn_RtGetRef->setToolTip(Text(384));
    btn_RtDelSel = Knopf(LabelText(Text(938)), "btn_RtDelSel", frm_RtRegression);
    grd_RtRegression = new QTableWidget(0, 3, frm_RtRegression);
    grd_RtRegression->setObjectName(QStringLiteral("grd_RtRegression"));
    grd_RtRegression->setToolTip(Text(383));
    grd_RtRegression->setHorizontalHeaderLabels({Text(970), Text(971), Text(972)});
    grd_RtRegression->verticalHeader()->hide();
    grd_RtRegression->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_RtRegression->setSelectionMode(QAbstractItemView::SingleSelection);
    // The names, the titles and btn_Abgleich share one index, and abgleichVerbinden binds the same
    // index to the matching calculation.
    const char* namen[] = {"btn_Rt_1pt", "btn_Rt_2pt", "btn_Rt_r2", "btn_Rt_r3", "btn_Rt_r4"};
    const QString titel[] = {Text(373) + QStringLiteral(" =>"), Text(374) + QStringLiteral(" =>"),
                             QStringLiteral("Regression 2 =>"), QStringLiteral("(Regression 3 =>)"),
                             QStringLiteral("(Regression 4 =>)")};
    for (int i = 0; i < 5; ++i) {
        btn_Abgleich[static_cast<std::size_t>(i)] = Knopf(titel[i], namen[i], this);
        btn_Abgleich[static_cast<std::size_t>(i)]->setToolTip(Text(373 + i));
    }
    chk_RegressionLimit = new QCheckBox(Text(378), this);
    chk_RegressionLimit->setObjectName(QStringLiteral("chk_RegressionLimit"));
    chk_RegressionLimit->setToolTip(Text(392));
    chk_RegressionLimit->setChecked(true);

    auto* abgleich = new QGridLayout(frm_RtRegression);
    abgleich->addWidget(btn_RtReadR, 0, 0);
    auto* widerstand = new QHBoxLayout;
    widerstand->addWidget(lbl_RtRes);
    widerstand->addWidget(lbl_Rt_Ohm);
    widerstand->addStretch();
    abgleich->addLayout(widerstand, 0, 1, 1, 2);
    abgleich->addWidget(lbl_Istwert, 1, 0);
    abgleich->addWidget(txb_Rtakt_Tist, 1, 1);
    abgleich->addWidget(
        Beschriftung(QStringLiteral("°C"), QStringLiteral("lbl_Rt_C(0)"), frm_RtRegression), 1, 2);
    abgleich->addWidget(lbl_Sollwert, 2, 0);
    abgleich->addWidget(txb_Rtakt_Tsoll, 2, 1);
    abgleich->addWidget(
        Beschriftung(QStringLiteral("°C"), QStringLiteral("lbl_Rt_C(1)"), frm_RtRegression), 2, 2);
    abgleich->addWidget(btn_RtGetRef, 3, 0, 1, 3);
    abgleich->addWidget(grd_RtRegression, 4, 0, 1, 3);
    abgleich->addWidget(btn_RtDelSel, 5, 0, 1, 3);
}

void RtCurvePage::abgleichVerbinden() {
    connect(btn_RtReadR, &QPushButton::clicked, this, &RtCurvePage::widerstandHolen);
    // A typed actual value no longer belongs to the measured resistance. The label falls back to
    // "---", and ReferenzAnnehmen then derives the resistance from the instrument's curve.
    connect(txb_Rtakt_Tist, &QLineEdit::textEdited, this,
            [this] { lbl_RtRes->setText(QStringLiteral("---")); });
    connect(grd_RtRegression, &QTableWidget::currentCellChanged, this,
            [this](int zeile, int spalte) {
                // A negative row comes with a cleared current cell; nothing is copied then.
                if (zeile < 0) return;
                // The column last clicked decides how referenzAnnehmen sorts the next accepted
                // row; -1 is clamped to column 0.
                sortierSpalte_ = std::max(spalte, 0);
                txb_Rtakt_Tist->setText(ZellText(grd_RtRegression, zeile, 0));
                lbl_RtRes->setText(ZellText(grd_RtRegression, zeile, 1));
                txb_Rtakt_Tsoll->setText(ZellText(grd_RtRegression, zeile, 2));
            });
    connect(btn_RtGetRef, &QPushButton::clicked, this, &RtCurvePage::referenzAnnehmen);
    connect(btn_RtDelSel, &QPushButton::clicked, this, &RtCurvePage::referenzLoeschen);
    // Each closure reads the table at click time, so a button always computes from the rows shown
    // then.
    const std::function<RtAbgleich()> rechnungen[] = {
        [this] { return Abgleich1Punkt(referenzen()); },
        [this] { return Abgleich2Punkt(referenzen()); },
        [this] { return Regression(2, referenzen(), chk_RegressionLimit->isChecked()); },
        [this] { return Regression(3, referenzen(), chk_RegressionLimit->isChecked()); },
        [this] { return Regression(4, referenzen(), chk_RegressionLimit->isChecked()); }};
    for (std::size_t i = 0; i < btn_Abgleich.size(); ++i)
        connect(btn_Abgleich[i], &QPushButton::clicked, this,
                [this, rechnung = rechnungen[i]] { abgleichen(rechnung); });
}

void RtCurvePage::LinRtAbgleichLayout() {
    grd_RtRegression->resizeColumnsToContents();
    // The minimum width is the three columns plus both frame edges and room for a vertical scroll
    // bar, so no column is cut off when rows overflow.
    int breite = 2 * grd_RtRegression->frameWidth() +
                 grd_RtRegression->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 3; ++c) breite += grd_RtRegression->columnWidth(c);
    grd_RtRegression->setMinimumWidth(breite);
}

RtReferenzen RtCurvePage::referenzen() const {
    RtReferenzen refs;
    for (int r = 0; r < grd_RtRegression->rowCount(); ++r)
        refs.push_back({ZellText(grd_RtRegression, r, 0), ZellText(grd_RtRegression, r, 1),
                        ZellText(grd_RtRegression, r, 2)});
    return refs;
}

void RtCurvePage::referenzenFuellen(const RtReferenzen& refs) {
    // Blocked so that refilling does not fire currentCellChanged, which would overwrite the entry
    // boxes and the sort column.
    const QSignalBlocker still(grd_RtRegression);
    grd_RtRegression->setRowCount(static_cast<int>(refs.size()));
    for (int r = 0; r < static_cast<int>(refs.size()); ++r) {
        const RtReferenz& ref = refs[static_cast<std::size_t>(r)];
        Zelle(grd_RtRegression, r, 0)->setText(ref.tist);
        Zelle(grd_RtRegression, r, 1)->setText(ref.widerstand);
        Zelle(grd_RtRegression, r, 2)->setText(ref.tsoll);
    }
    befehleFreigeben();
    LinRtAbgleichLayout();
    // Each change of the rows counts as a change of the file contents.
    emit dateiInhaltGeaendert();
}

void RtCurvePage::widerstandHolen() {
    RtKurve::Messung messung;
    {
        // The window's measurement flag is held true only for this block and restored when it
        // ends, including after an early return inside.
        const QScopedValueRollback holend(fenster_.RtMessungAktiv(), true);
        Fortschritt fortschritt(LabelText(Text(939)), window());
        // The instrument measures; the window repaints meanwhile but takes no input.
        messung = kurve_.WiderstandMessen([&](float sekunden) {
            // Example: the instrument's 9 seconds give 90 steps of 100 ms, so step 45 shows 50
            // percent; Nachzeichnen keeps the window painted meanwhile.
            const int schritte = static_cast<int>(std::lround(sekunden * 10));
            for (int s = 1; s <= schritte; ++s) {
                clock().sleepMs(100);
                fortschritt.setzen(s * 100 / schritte);
                Nachzeichnen();
            }
        });
    }
    // A failure or refusal was already reported by WiderstandMessen, so the entries are left as
    // they were.
    if (!messung.ok) return;
    if (!messung.widerstand) {
        txb_Rtakt_Tist->setText(QStringLiteral("-999999"));
        lbl_RtRes->setText(QStringLiteral("---"));
        return;
    }
    lbl_RtRes->setText(ErgebnisText(*messung.widerstand));
    // The temperature is derived from the displayed text, rounded to 5 decimals, so that it
    // matches the resistance the user sees rather than the raw float.
    const double r = std::round(EingabeZahl(lbl_RtRes->text()).value_or(0) * 1e5) / 1e5;
    txb_Rtakt_Tist->setText(ZahlText(kurve_.WiderstandZuTemp(r), 5));
    // The set temperature is what the user enters next against the reference thermometer.
    txb_Rtakt_Tsoll->setFocus();
}

void RtCurvePage::referenzAnnehmen() {
    fenster_.CheckKorr();
    bool fokusTist = false;
    const auto ref = ReferenzAnnehmen(txb_Rtakt_Tist->text(), txb_Rtakt_Tsoll->text(),
                                      lbl_RtRes->text(), kurve_, fokusTist);
    // ReferenzAnnehmen has already told why; the focus goes to the box it names.
    if (!ref) {
        (fokusTist ? txb_Rtakt_Tist : txb_Rtakt_Tsoll)->setFocus();
        return;
    }
    RtReferenzen refs = referenzen();
    refs.push_back(*ref);
    // The new row is sorted in with the others by the column last selected in the table (0 at
    // first).
    ReferenzenSortieren(refs, sortierSpalte_);
    referenzenFuellen(refs);
    referenzenOffen_ = true;
}

void RtCurvePage::referenzLoeschen() {
    const int zeile = grd_RtRegression->currentRow();
    if (zeile >= 0 && zeile < grd_RtRegression->rowCount()) {
        const QSignalBlocker still(grd_RtRegression);
        grd_RtRegression->removeRow(zeile);
    }
    // The open flag survives a deletion only while rows remain; a flag that was false stays false.
    referenzenOffen_ = referenzenOffen_ && grd_RtRegression->rowCount() > 0;
    befehleFreigeben();
    LinRtAbgleichLayout();
    emit dateiInhaltGeaendert();
}

void RtCurvePage::abgleichen(const std::function<RtAbgleich()>& rechnung) {
    // A file has no instrument whose corrections could be active.
    if (!dateiFenster_ && fenster_.CheckKorr()) return;
    const RtAbgleich ergebnis = rechnung();
    if (ergebnis.tabelle)
        editorFuellen(*ergebnis.tabelle);
    else
        Meldung(ergebnis.meldung, ergebnis.icon,
                ergebnis.icon == MessageIcon::Warning ? QString() : kurve_.geraet().Titel);
    // The editor is compared with the instrument copy again, whether or not a table was filled, so
    // changed cells are marked.
    LinRtVergleichen();
}

}  // namespace orvo
