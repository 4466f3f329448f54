/*
 * Builds and drives the user-curve page: a grid of numbered resistance and temperature rows,
 * edited only through three boxes placed above its columns, plus the switch between user and other
 * curve, the standard tables, file load and save signals, the adjustment panel and a plot of the
 * grid. Reading and writing go through kurve_, whose kopie holds the instrument's curve. After
 * each change, LinRtVergleichen compares the grid with that copy, colours differing cells red and
 * decides whether the write command is offered. Guard flags are raised for one call by
 * QScopedValueRollback, so handlers re-entered meanwhile return early.
 */
#include "pages/rtcurve/RtCurvePage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/RuntimeError.h"
#include "pages/rtcurve/RtPlot.h"
#include "widgets/DialogSupport.h"
#include "widgets/GridCells.h"
#include "widgets/ProgressWindow.h"

namespace orvo {
namespace {

// Foreground of editor cells whose value differs from the instrument's curve.
const QColor Rot(255, 0, 0);

}  // namespace

// Widgets are created before verbinden connects them and before the layout calls size them; the
// curve controls start disabled until a display or a read enables them.
RtCurvePage::RtCurvePage(RtKurvenFenster& fenster, Geraet& geraet, QWidget* parent)
    : QWidget(parent), fenster_(fenster), kurve_(geraet) {
    setObjectName(QStringLiteral("RtCurvePage"));
    aufbauen();
    verbinden();
    LinRtLayout();
    LinRtAbgleichLayout();
    setLinRtUserTabElemente_Enabled(false);
}

void RtCurvePage::aufbauen() {
    auto knopf = [this](const QString& text, const char* name) { return Knopf(text, name, this); };
    auto label = [this](const QString& text, const QString& name) {
        return Beschriftung(text, name, this);
    };
    // Radio 0 stands for the user curve and radio 1 for the other; optionZeigen and
    // opt_RtUser_Click rely on this order.
    for (int i = 0; i < 2; ++i) {
        opt_RtUser[static_cast<std::size_t>(i)] = new QRadioButton(Text(i == 0 ? 978 : 979), this);
        opt_RtUser[static_cast<std::size_t>(i)]->setObjectName(Feldname("opt_RtUser", i));
    }
    btn_RtUserTabOpen = knopf(LabelText(Text(955)), "btn_RtUserTabOpen");
    btn_RtCopyEditToOrvo = knopf(LabelText(Text(956)), "btn_RtCopyEditToOrvo");
    lbl_RtcDatensaetzeL = label(Text(907), QStringLiteral("lbl_RtcDatensaetzeL"));
    lbl_RtDatensaetzeL = label(QStringLiteral("-"), QStringLiteral("lbl_RtDatensaetzeL"));
    lbl_RtcLastChange = label(Text(980), QStringLiteral("lbl_RtcLastChange"));
    lbl_RtLastChange = label(QString(), QStringLiteral("lbl_RtLastChange"));
    // The date labels stay hidden until datumZeigen finds a date of last change.
    lbl_RtcLastChange->hide();
    lbl_RtLastChange->hide();

    // Three columns: row number, resistance, temperature. Cells are not edited in place; values
    // come in through the boxes above, one row at a time.
    grd_RtDatenEdit = new QTableWidget(0, 3, this);
    grd_RtDatenEdit->setObjectName(QStringLiteral("grd_RtDatenEdit"));
    grd_RtDatenEdit->verticalHeader()->hide();
    grd_RtDatenEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_RtDatenEdit->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_RtDatenEdit->setSelectionMode(QAbstractItemView::SingleSelection);
    // The scroll bar is always present so that the fixed width computed in LinRtLayout, which
    // includes it, stays right as rows are added.
    grd_RtDatenEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grd_RtDatenEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_RtDatenEdit->setMinimumHeight(320);
    // The boxes have no layout: boxenAusrichten places each one over its grid column inside this
    // strip. They stay hidden until a curve is read or the page serves a file window.
    boxenStreifen_ = new QWidget(this);
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(boxenStreifen_);
        e->setObjectName(QLatin1String(name));
        e->setAlignment(Qt::AlignRight);
        e->hide();
        return e;
    };
    txb_Rtnr = box("txb_Rtnr");
    // The number box only shows which row is being edited.
    txb_Rtnr->setEnabled(false);
    txb_RtWiderstand = box("txb_RtWiderstand");
    txb_RtTemperatur = box("txb_RtTemperatur");
    boxenStreifen_->setFixedHeight(txb_Rtnr->sizeHint().height());

    btn_RtPt100EN = knopf(QStringLiteral("Pt100 EN60751 =>"), "btn_RtPt100EN");
    btn_RtPt100EN->setToolTip(Text(381));
    btn_RtNi100 = knopf(QStringLiteral("Ni100 DIN43760  =>"), "btn_RtNi100");
    btn_RtNi100->hide();  // its command exists; the user does not reach it
    btn_Rtload = knopf(LabelText(Text(957)), "btn_Rtload");
    btn_Rtload->setToolTip(Text(379));
    btn_Rtsave = knopf(LabelText(Text(958)), "btn_Rtsave");
    btn_Rtsave->setToolTip(Text(380));
    chk_WerkskalibrierscheinQV =
        new QCheckBox(QStringLiteral("Werkskalibrierschein QV Stützpunkte"), this);
    chk_WerkskalibrierscheinQV->setObjectName(QStringLiteral("chk_WerkskalibrierscheinQV"));
    // Shown only when the running executable's base name matches this one.
    chk_WerkskalibrierscheinQV->setVisible(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() ==
        QLatin1String("OrvoKonfig_QV"));

    // Must run before the layouts below, which place the adjustment widgets it creates, and before
    // the plot is given grd_RtRegression's model.
    abgleichAufbauen();
    // The adjustment frame, its commands beside it, the curve with its boxes on the right.
    auto* befehle = new QVBoxLayout;
    for (QPushButton* b : btn_Abgleich) befehle->addWidget(b);
    befehle->addWidget(chk_RegressionLimit);
    befehle->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{
             btn_RtPt100EN, btn_RtNi100, chk_WerkskalibrierscheinQV, btn_Rtsave, btn_Rtload})
        befehle->addWidget(w);

    auto* kurve = new QVBoxLayout;
    kurve->addWidget(opt_RtUser[0]);
    kurve->addWidget(opt_RtUser[1]);
    kurve->addWidget(btn_RtUserTabOpen);
    kurve->addWidget(btn_RtCopyEditToOrvo);
    auto* angaben = new QGridLayout;
    angaben->addWidget(lbl_RtcDatensaetzeL, 0, 0);
    angaben->addWidget(lbl_RtDatensaetzeL, 0, 1);
    angaben->addWidget(lbl_RtcLastChange, 1, 0);
    angaben->addWidget(lbl_RtLastChange, 1, 1);
    angaben->setColumnStretch(2, 1);
    kurve->addLayout(angaben);
    kurve->addWidget(boxenStreifen_);
    kurve->setSpacing(4);
    kurve->addWidget(grd_RtDatenEdit, 1);

    // The plot's content comes from plot(), called through this lambda.
    pic_RtPlot = new PlotAnsicht(
        {QStringLiteral("pic_RtKurve"), QStringLiteral("pic_RtAbweichung")},
        [this] { return plot(); }, this);
    pic_RtPlot->setObjectName(QStringLiteral("pic_RtPlot"));
    pic_RtPlot->folgen(*grd_RtDatenEdit->model());
    pic_RtPlot->folgen(*grd_RtRegression->model());

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frm_RtRegression, 0, Qt::AlignTop);
    layout->addLayout(befehle);
    layout->addLayout(kurve);
    layout->addWidget(pic_RtPlot, 1);
}

// A plot row is red when either of its cells differs from the instrument's curve, the same test
// that colours the grid.
Plot RtCurvePage::plot() const {
    const RtTabelle tabelle = editor();
    std::vector<bool> rot;
    for (const RtMarke& m : marken(tabelle)) rot.push_back(m.widerstand || m.temperatur);
    return RtPlot(tabelle, rot, referenzen());
}

void RtCurvePage::verbinden() {
    // Each radio passes its index; index 0 means the user curve.
    for (int i = 0; i < 2; ++i)
        connect(opt_RtUser[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { opt_RtUser_Click(i); });
    connect(btn_RtUserTabOpen, &QPushButton::clicked, this, &RtCurvePage::LinRtLesen);
    connect(btn_RtCopyEditToOrvo, &QPushButton::clicked, this, &RtCurvePage::LinRtSchreiben);
    // A standard table only fills the editor. The instrument changes only through LinRtSchreiben,
    // and the comparison shows which cells that would write.
    connect(btn_RtPt100EN, &QPushButton::clicked, this, [this] {
        editorFuellen(Pt100Tabelle());
        LinRtVergleichen();
    });
    connect(btn_RtNi100, &QPushButton::clicked, this, [this] {
        editorFuellen(Ni100Tabelle());
        LinRtVergleichen();
    });
    connect(chk_WerkskalibrierscheinQV, &QCheckBox::clicked, this,
            [](bool an) { an ? StuetzpunkteWerksschein() : StuetzpunkteStandard(); });
    connect(btn_Rtsave, &QPushButton::clicked, this, &RtCurvePage::dateiSpeichernGeklickt);
    connect(btn_Rtload, &QPushButton::clicked, this, &RtCurvePage::dateiLadenGeklickt);
    // A row chosen with the left button goes into the boxes.
    connect(grd_RtDatenEdit, &QTableWidget::clicked, this, [this](const QModelIndex& index) {
        // Clicks are ignored while the comparison recolours cells. Grid rows are 0-based, while
        // LinRtEditZeile is 1-based.
        if (LinVergleichAktiv) return;
        LinRtEditZeile = index.row() + 1;
        zeileInBoxen(LinRtEditZeile);
    });
    // The boxes are realigned whenever a column is resized.
    connect(grd_RtDatenEdit->horizontalHeader(), &QHeaderView::sectionResized, this,
            &RtCurvePage::boxenAusrichten);
    // Enter takes the value and moves on; a box that loses focus also has its value taken, through
    // the event filter.
    connect(txb_RtWiderstand, &QLineEdit::returnPressed, this,
            [this] { punktEingebenUndWeiter(1); });
    connect(txb_RtTemperatur, &QLineEdit::returnPressed, this,
            [this] { punktEingebenUndWeiter(2); });
    txb_RtWiderstand->installEventFilter(this);
    txb_RtTemperatur->installEventFilter(this);
    abgleichVerbinden();
}

// Every key pressed in the resistance box overwrites the Tab flag, so the flag is true only when
// Tab was the last key there; punktEingebenUndWeiter reads it. Losing focus commits that box's
// value. Events are passed on to the base filter.
bool RtCurvePage::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress && objekt == txb_RtWiderstand)
        zeileMitTabBegonnen_ = static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Tab;
    if (ereignis->type() == QEvent::FocusOut) {
        if (objekt == txb_RtWiderstand) LinRtEditWiderstand();
        if (objekt == txb_RtTemperatur) LinRtEditTemp();
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void RtCurvePage::optionZeigen(bool user) {
    // setChecked does not emit clicked, so opt_RtUser_Click does not run from here.
    opt_RtUser[user ? 0 : 1]->setChecked(true);
}

void RtCurvePage::LinRtDarstellen() {
    // While this runs, a radio click can at most read the curve; it does not switch it.
    const QScopedValueRollback darstellen(OrvoRt_LinDarstellen, true);
    // A flag word that cannot be read is told; the page keeps the state last known.
    if (const auto user = kurve_.UserAktivLesen()) {
        optionZeigen(*user);
        // The curve is read the first time the user curve is found active.
        if (*user && !kurve_.kopie.LinRtGelesen) LinRtLesen();
    }
    // The controls follow the copy's flag, which keeps its last known value when reading the flag
    // failed.
    const bool v = kurve_.kopie.LinRtUserAktiv;
    btn_RtUserTabOpen->setEnabled(v);
    btn_RtPt100EN->setEnabled(v);
    btn_RtNi100->setEnabled(v);
    setLinRtUserTabElemente_Enabled(v);
    LinRtVergleichen();
}

void RtCurvePage::opt_RtUser_Click(int index) {
    // During a measurement, a display or a switch already running, a click does not switch.
    // Clicking the user radio then only reads the curve, if it was never read and no switch is
    // running.
    if (fenster_.RtMessungAktiv() || OrvoRt_LinDarstellen || OrvoRt_ReadUser) {
        if (index == 0 && !kurve_.kopie.LinRtGelesen && !OrvoRt_ReadUser) LinRtLesen();
        return;
    }
    // Raised while Umschalten runs, so clicks during the switch fall into the branch above.
    const QScopedValueRollback umschalten(OrvoRt_ReadUser, true);
    // Unchanged needs nothing. After refused or failed switches the radios are put back. After a
    // switch the editor is enabled for the new state and the curve is read once.
    switch (kurve_.Umschalten(index == 0)) {
        case RtKurve::Umschaltung::Unveraendert:
            return;
        case RtKurve::Umschaltung::LoggerDaten:
        case RtKurve::Umschaltung::Fehler:
            optionZeigen(kurve_.kopie.LinRtUserAktiv);  // what the instrument uses
            return;
        case RtKurve::Umschaltung::Umgeschaltet:
            setLinRtUserTabElemente_Enabled(kurve_.kopie.LinRtUserAktiv);
            if (!kurve_.kopie.LinRtGelesen) LinRtLesen();
            return;
    }
}

void RtCurvePage::LinRtLesen() {
    // Nothing is done while a read is running or when the instrument has no base address.
    if (kurve_.LinRtLeseAktiv || kurve_.geraet().Basisadresse == 0) return;
    // The dashes stay when the read reports no count.
    lbl_RtDatensaetzeL->setText(QStringLiteral("---"));
    LinRtLayout();
    Nachzeichnen();
    QString anzahl;
    bool gelesen = false;
    {
        Fortschritt fortschritt(Text(33) + Text(34), window());
        setLinRtUserTabElemente_Enabled(true);
        // The callback is called per row j, 1-based, with the progress so far. The grid is resized
        // only when the copy's count differs from it, and each row is written as it arrives.
        gelesen = kurve_.Lesen(
            [&](int j, int prozent) {
                if (grd_RtDatenEdit->rowCount() != kurve_.kopie.LinRtAnzahl)
                    grd_RtDatenEdit->setRowCount(kurve_.kopie.LinRtAnzahl);
                const auto i = static_cast<std::size_t>(j - 1);
                Zelle(grd_RtDatenEdit, j - 1, 0)->setText(QString::number(j));
                Zelle(grd_RtDatenEdit, j - 1, 1)
                    ->setText(WiderstandText(kurve_.kopie.LinRtWiderstand[i]));
                Zelle(grd_RtDatenEdit, j - 1, 2)
                    ->setText(TemperaturText(kurve_.kopie.LinRtTemperatur[i]));
                // Keeps the newest row in view while reading.
                grd_RtDatenEdit->scrollToItem(grd_RtDatenEdit->item(j - 1, 0));
                fortschritt.setzen(prozent);
                Nachzeichnen();
            },
            anzahl);
    }
    // The progress object was destroyed at the closing brace, before the outcome is shown.
    if (!anzahl.isEmpty()) lbl_RtDatensaetzeL->setText(anzahl);
    // On success the whole copy is written again over the rows the callback filled, and editing
    // starts at row 1 with the boxes shown.
    if (gelesen) {
        kopieZeigen();
        datumZeigen();
        grd_RtDatenEdit->setCurrentCell(0, 0);
        LinRtEditZeile = 1;
        zeileInBoxen(1);
        for (QLineEdit* e : {txb_Rtnr, txb_RtWiderstand, txb_RtTemperatur}) e->show();
        setLinRtUserTabElemente_Enabled(true);
        LinRtLayout();
    }
    // Comparison, point count and menus are updated after a failed read too.
    LinRtVergleichen();
    fenster_.RtPunktzahlSetzen(kurve_.kopie.LinRtAnzahl);
    fenster_.CheckMenues();
}

void RtCurvePage::kopieZeigen() {
    const int n = kurve_.kopie.LinRtAnzahl;
    grd_RtDatenEdit->setRowCount(n);
    // Row j shows element j-1 of the copy's two arrays.
    for (int j = 1; j <= n; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        Zelle(grd_RtDatenEdit, j - 1, 0)->setText(QString::number(j));
        Zelle(grd_RtDatenEdit, j - 1, 1)->setText(WiderstandText(kurve_.kopie.LinRtWiderstand[i]));
        Zelle(grd_RtDatenEdit, j - 1, 2)->setText(TemperaturText(kurve_.kopie.LinRtTemperatur[i]));
    }
}

void RtCurvePage::datumZeigen() {
    const auto& datum = kurve_.kopie.letzteAenderung;
    lbl_RtcLastChange->setVisible(datum.has_value());
    lbl_RtLastChange->setVisible(datum.has_value());
    if (datum) lbl_RtLastChange->setText(QLocale().toString(*datum, QLocale::ShortFormat));
}

// Texts only, taken row by row from columns 1 and 2; the row number column is not part of the
// table.
RtTabelle RtCurvePage::editor() const {
    RtTabelle t;
    for (int r = 0; r < grd_RtDatenEdit->rowCount(); ++r)
        t.push_back({ZellText(grd_RtDatenEdit, r, 1), ZellText(grd_RtDatenEdit, r, 2)});
    return t;
}

void RtCurvePage::editorFuellen(const RtTabelle& tabelle) {
    grd_RtDatenEdit->setRowCount(static_cast<int>(tabelle.size()));
    for (int r = 0; r < static_cast<int>(tabelle.size()); ++r) {
        Zelle(grd_RtDatenEdit, r, 0)->setText(QString::number(r + 1));
        Zelle(grd_RtDatenEdit, r, 1)->setText(tabelle[static_cast<std::size_t>(r)].widerstand);
        Zelle(grd_RtDatenEdit, r, 2)->setText(tabelle[static_cast<std::size_t>(r)].temperatur);
    }
    // The boxes show what the grid now holds; the old row's values would be written back.
    LinRtEditZeile = std::clamp(LinRtEditZeile, 1, std::max(grd_RtDatenEdit->rowCount(), 1));
    if (grd_RtDatenEdit->rowCount() > 0) zeileInBoxen(LinRtEditZeile);
}

// In a file window, default-constructed marks of the same count come back, so LinRtVergleichen can
// still index one mark per row.
std::vector<RtMarke> RtCurvePage::marken(const RtTabelle& tabelle) const {
    // A file window has no instrument whose curve the editor could differ from.
    if (dateiFenster_) return std::vector<RtMarke>(RtVergleichen(tabelle, kurve_.kopie).size());
    return RtVergleichen(tabelle, kurve_.kopie);
}

void RtCurvePage::LinRtVergleichen() {
    // While raised, grid clicks and box entries are turned away. The marks are indexed by grid
    // row, so RtVergleichen has to return one mark per editor row.
    const QScopedValueRollback vergleich(LinVergleichAktiv, true);
    const QColor normal = palette().color(QPalette::WindowText);
    const std::vector<RtMarke> markiert = marken(editor());
    bool anders = false;
    for (int r = 0; r < grd_RtDatenEdit->rowCount(); ++r) {
        const RtMarke& m = markiert[static_cast<std::size_t>(r)];
        for (const auto& [spalte, rot] : {std::pair{1, m.widerstand}, std::pair{2, m.temperatur}}) {
            Zelle(grd_RtDatenEdit, r, spalte)->setForeground(rot ? Rot : normal);
            anders = anders || rot;
        }
    }
    // Also feeds Ungeschrieben. The write button is offered only when a cell differs and the grid
    // is enabled.
    editorAnders_ = anders;
    btn_RtCopyEditToOrvo->setEnabled(anders && grd_RtDatenEdit->isEnabled());
    // Emitted after every comparison, whether or not anything changed.
    emit dateiInhaltGeaendert();
}

void RtCurvePage::LinRtSchreiben() {
    // The grid's cursor goes to the first faulty cell, or to the resistance column of the row out
    // of order. SchreibenPruefen then decides, and only on Ja is the user asked and the table
    // written.
    const Geraet& g = kurve_.geraet();
    const RtTabelle tabelle = editor();
    const RtPruefung pruefung = RtTabellePruefen(tabelle);
    if (pruefung.zellFehler)
        grd_RtDatenEdit->setCurrentCell(pruefung.zellFehler->first, pruefung.zellFehler->second);
    else if (pruefung.ordnungsFehler)
        grd_RtDatenEdit->setCurrentCell(*pruefung.ordnungsFehler, 1);
    if (!pruefung.ok()) grd_RtDatenEdit->setFocus();
    // What would refuse the write refuses it before the user is asked to overwrite.
    if (kurve_.SchreibenPruefen(tabelle, pruefung) == RtKurve::Freigabe::Ja) {
        if (Meldung(Text(771), MessageIcon::Question, g.Titel, MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return;
        {
            // The callback receives the percent of the write done.
            Fortschritt fortschritt(Text(35) + Text(36), window());
            kurve_.Schreiben(tabelle, [&](int prozent) {
                fortschritt.setzen(prozent);
                Nachzeichnen();
            });
        }
        datumZeigen();
        // Back to the first row, keeping the current column.
        grd_RtDatenEdit->setCurrentCell(0, grd_RtDatenEdit->currentColumn());
        // What the instrument did not acknowledge stays red.
        LinRtVergleichen();
        // The curve the references made is the instrument's now.
        if (!editorAnders_) referenzenOffen_ = false;
        fenster_.RtPunktzahlSetzen(kurve_.kopie.LinRtAnzahl);
        fenster_.CheckMenues();
    }
    // Reached whether or not the write happened: the actual and target temperature boxes and the
    // result label are reset.
    txb_Rtakt_Tist->setText(QStringLiteral("---"));
    txb_Rtakt_Tsoll->setText(QStringLiteral("---"));
    lbl_RtRes->setText(QStringLiteral("---"));
}

void RtCurvePage::setLinRtUserTabElemente_Enabled(bool v) {
    // aktiv_ stores v so befehleFreigeben and punkteLaden can recompute. The open button follows v
    // alone; every other control listed also needs at least one point in the copy.
    aktiv_ = v;
    btn_RtUserTabOpen->setEnabled(v);
    const bool e = v && kurve_.kopie.LinRtAnzahl > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             btn_Rtload, btn_Rtsave, txb_RtWiderstand, txb_RtTemperatur, frm_RtRegression,
             btn_RtReadR, txb_Rtakt_Tist, txb_Rtakt_Tsoll, btn_RtGetRef, btn_RtDelSel,
             grd_RtRegression, grd_RtDatenEdit, lbl_RtLastChange, lbl_RtcLastChange,
             lbl_RtDatensaetzeL, lbl_RtcDatensaetzeL, btn_RtPt100EN, btn_RtNi100,
             btn_RtCopyEditToOrvo})
        w->setEnabled(e);
    befehleFreigeben();
}

void RtCurvePage::befehleFreigeben() {
    const bool e = aktiv_ && kurve_.kopie.LinRtAnzahl > 0;
    // r is one more than the number of reference rows. Example: with 1 reference only button 0 is
    // enabled, with 2 only button 1, and with 4 buttons 2 and 3. The limit box follows button 2.
    const int r = grd_RtRegression->rowCount() + 1;
    btn_Abgleich[0]->setEnabled(e && r == 2);
    btn_Abgleich[1]->setEnabled(e && r == 3);
    btn_Abgleich[2]->setEnabled(e && r > 3);
    btn_Abgleich[3]->setEnabled(e && r > 4);
    btn_Abgleich[4]->setEnabled(e && r > 5);
    chk_RegressionLimit->setEnabled(btn_Abgleich[2]->isEnabled());
}

void RtCurvePage::zeileInBoxen(int zeile) {
    // zeile is 1-based; each box gets the text of its column.
    txb_Rtnr->setText(ZellText(grd_RtDatenEdit, zeile - 1, 0));
    txb_RtWiderstand->setText(ZellText(grd_RtDatenEdit, zeile - 1, 1));
    txb_RtTemperatur->setText(ZellText(grd_RtDatenEdit, zeile - 1, 2));
}

bool RtCurvePage::punktEingeben(int spalte) {
    // bearbeitet_ turns away re-entry while a value is being taken, such as a focus-out raised
    // during this call.
    if (LinVergleichAktiv || bearbeitet_) return false;
    const QScopedValueRollback bearbeitend(bearbeitet_, true);
    const bool widerstand = spalte == 1;
    QLineEdit* box = widerstand ? txb_RtWiderstand : txb_RtTemperatur;
    // When the edit row lies outside the grid, a valid value is checked but written nowhere, and
    // the call still returns true.
    const bool zeileDa = LinRtEditZeile >= 1 && LinRtEditZeile <= grd_RtDatenEdit->rowCount();
    // A box left as it shows its row changes nothing.
    if (zeileDa && box->text() == ZellText(grd_RtDatenEdit, LinRtEditZeile - 1, spalte))
        return true;
    const auto zahl = EingabeZahl(box->text());
    // A text that is no number gives 0 here only to fill wert; it is reported through Text(714)
    // and never written.
    const auto wert = static_cast<float>(zahl.value_or(0));
    // A value outside the limits is told without icon for the resistance.
    const std::optional<QString> fehler = !zahl        ? Text(714)
                                          : widerstand ? RtWiderstandPruefen(wert)
                                                       : RtTemperaturPruefen(wert);
    // On an error the box keeps its text and gets the focus back, and the grid is left unchanged.
    if (fehler) {
        Meldung(*fehler, zahl && widerstand ? MessageIcon::None : MessageIcon::Information,
                kurve_.geraet().Titel);
        box->setFocus();
    } else if (zeileDa) {
        // The cell gets the value in the page's number format, not the typed text.
        Zelle(grd_RtDatenEdit, LinRtEditZeile - 1, spalte)
            ->setText(widerstand ? WiderstandText(wert) : TemperaturText(wert));
        grd_RtDatenEdit->setCurrentCell(LinRtEditZeile - 1, spalte);
    }
    // The comparison also runs after an error.
    LinRtVergleichen();
    return !fehler;
}

void RtCurvePage::punktEingebenUndWeiter(int spalte) {
    // The Tab flag is read and cleared on every Enter, so it covers one row only.
    const bool zurueckZumAnfang = std::exchange(zeileMitTabBegonnen_, false);
    // Stops when the value was refused or the edit row is the last one.
    if (!punktEingeben(spalte) || LinRtEditZeile >= grd_RtDatenEdit->rowCount()) return;
    ++LinRtEditZeile;
    zeileInBoxen(LinRtEditZeile);
    // Example: resistance typed, Tab, temperature typed, Enter, and the next row starts in column
    // 1. Enter pressed directly in the resistance box keeps column 1; Enter in the temperature box
    // without a Tab before keeps column 2.
    const int weiter = zurueckZumAnfang ? 1 : spalte;
    grd_RtDatenEdit->setCurrentCell(LinRtEditZeile - 1, weiter);
    QLineEdit* box = weiter == 1 ? txb_RtWiderstand : txb_RtTemperatur;
    box->setFocus();
    // Selected so that typing replaces the value.
    box->selectAll();
}

void RtCurvePage::LinRtEditWiderstand() {
    punktEingeben(1);
}

void RtCurvePage::LinRtEditTemp() {
    punktEingeben(2);
}

void RtCurvePage::LinRtLayout() {
    // Each width comes from the numbers in its column. The grid is fixed to their sum plus the
    // vertical scroll bar and both frame edges, so no horizontal scrolling is needed, and the box
    // strip takes the same width.
    grd_RtDatenEdit->setHorizontalHeaderLabels({Text(908), Text(971), Text(982)});
    int breite = 0;
    for (int c = 0; c < 3; ++c) {
        const int spalte = ZahlenSpaltenBreite(grd_RtDatenEdit, c);
        grd_RtDatenEdit->setColumnWidth(c, spalte);
        breite += spalte;
    }
    grd_RtDatenEdit->setFixedWidth(breite +
                                   grd_RtDatenEdit->verticalScrollBar()->sizeHint().width() +
                                   2 * grd_RtDatenEdit->frameWidth());
    boxenStreifen_->setFixedWidth(grd_RtDatenEdit->width());
    boxenAusrichten();
}

void RtCurvePage::boxenAusrichten() {
    // Each box stands above its column, as wide as it.
    const int rand = grd_RtDatenEdit->frameWidth();
    const std::array<QLineEdit*, 3> boxen{txb_Rtnr, txb_RtWiderstand, txb_RtTemperatur};
    for (int c = 0; c < 3; ++c)
        boxen[static_cast<std::size_t>(c)]->setGeometry(
            rand + grd_RtDatenEdit->columnViewportPosition(c), 0, grd_RtDatenEdit->columnWidth(c),
            boxenStreifen_->height());
}

void RtCurvePage::punkteLaden(const RtTabelle& punkte) {
    editorFuellen(punkte);
    // The copy's count becomes the file's, so the rules that need at least one point apply to the
    // loaded rows. The controls are then enabled again with the remembered state.
    kurve_.kopie.LinRtAnzahl = static_cast<int>(punkte.size());
    fenster_.RtPunktzahlSetzen(kurve_.kopie.LinRtAnzahl);
    setLinRtUserTabElemente_Enabled(aktiv_);
}

std::vector<QWidget*> RtCurvePage::BusBefehle() const {
    // DateiFenster hides these widgets together.
    return {opt_RtUser[0], opt_RtUser[1], btn_RtUserTabOpen, btn_RtCopyEditToOrvo, btn_RtReadR};
}

void RtCurvePage::DateiFenster() {
    // A file has no instrument behind it: the bus commands go, the editor stays.
    for (QWidget* w : BusBefehle()) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{btn_RtGetRef, lbl_RtRes, lbl_Rt_Ohm,
                                                      lbl_RtcDatensaetzeL, lbl_RtDatensaetzeL})
        w->hide();
    for (QLineEdit* e : {txb_Rtnr, txb_RtWiderstand, txb_RtTemperatur}) e->show();
    // aktiv_ is set directly so the next enabling call lets the editor work; dateiFenster_ makes
    // marken return default marks instead of the comparison.
    aktiv_ = true;
    dateiFenster_ = true;
}

}  // namespace orvo
