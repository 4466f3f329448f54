/*
 * Shows the pH calibration history. The read button runs a PhHistorie read under a progress window
 * and then fills the grid and the interval box. The interval box writes its value back through the
 * same PhHistorie object. The grid, copying and saving all take their rows and texts from
 * PhHistorie, so the page itself holds only the last valid interval entry and a copy guard.
 * Signals tell the window when a read has ended and which file was saved.
 */
#include "pages/phhistory/PhHistoryPage.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/Localisation.h"
#include "widgets/DialogSupport.h"
#include "widgets/FileDialogs.h"
#include "widgets/ProgressWindow.h"

namespace orvo {

PhHistoryPage::PhHistoryPage(Geraet& geraet, QWidget* parent)
    : QWidget(parent),
      frm_KalData(new QWidget(this)),
      btn_KalData_laden(new QPushButton(Text(784), frm_KalData)),
      frm_CalInt(new QWidget(frm_KalData)),
      lbl_CalInterval(new QLabel(LabelText(Text(789)), frm_CalInt)),
      txb_CalInterval(new QLineEdit(QStringLiteral("-"), frm_CalInt)),
      lbl_CalIntervalDays(new QLabel(LabelText(Text(790)), frm_CalInt)),
      btn_CalInterval_speichern(new QPushButton(Text(791), frm_CalInt)),
      grd_KalData(new QTableWidget(0, 6, frm_KalData)),
      btn_KalData_saveFile(new QPushButton(Text(783), frm_KalData)),
      btn_KalData_delete(new QPushButton(frm_KalData)),
      seite_(geraet) {
    // The loop gives each widget the name of its member.
    setObjectName(QStringLiteral("PhHistoryPage"));
    for (auto [w, name] : {std::pair<QWidget*, const char*>{frm_KalData, "frm_KalData"},
                           {btn_KalData_laden, "btn_KalData_laden"},
                           {frm_CalInt, "frm_CalInt"},
                           {lbl_CalInterval, "lbl_CalInterval"},
                           {txb_CalInterval, "txb_CalInterval"},
                           {lbl_CalIntervalDays, "lbl_CalIntervalDays"},
                           {btn_CalInterval_speichern, "btn_CalInterval_speichern"},
                           {grd_KalData, "grd_KalData"},
                           {btn_KalData_saveFile, "btn_KalData_saveFile"},
                           {btn_KalData_delete, "btn_KalData_delete"}})
        w->setObjectName(QLatin1String(name));
    txb_CalInterval->setAlignment(Qt::AlignRight);
    // The box stays disabled, showing "-", and its frame stays hidden until a read yields an
    // interval; saving waits until there are rows.
    txb_CalInterval->setEnabled(false);
    ZahlenBreite(*txb_CalInterval);
    btn_CalInterval_speichern->setEnabled(false);
    frm_CalInt->hide();
    btn_KalData_delete->hide();
    btn_KalData_saveFile->setEnabled(false);
    grd_KalData->setHorizontalHeaderLabels(PhHistorie::Kopf());
    grd_KalData->verticalHeader()->hide();
    grd_KalData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_KalData->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_KalData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The filter catches the copy shortcut so that the page's own copy runs instead of the grid's.
    grd_KalData->installEventFilter(this);

    auto* intervall = new QHBoxLayout(frm_CalInt);
    intervall->setContentsMargins(0, 0, 0, 0);
    intervall->addWidget(lbl_CalInterval);
    intervall->addWidget(txb_CalInterval);
    intervall->addWidget(lbl_CalIntervalDays);
    intervall->addWidget(btn_CalInterval_speichern);
    intervall->addStretch();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_KalData_laden);
    knoepfe->addWidget(btn_KalData_saveFile);
    knoepfe->addWidget(btn_KalData_delete);
    knoepfe->addStretch();
    auto* rahmen = new QVBoxLayout(frm_KalData);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addLayout(knoepfe);
    rahmen->addWidget(frm_CalInt);
    rahmen->addWidget(grd_KalData, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frm_KalData);

    connect(btn_KalData_laden, &QPushButton::clicked, this,
            &PhHistoryPage::btn_KalData_laden_Click);
    connect(txb_CalInterval, &QLineEdit::textChanged, this, &PhHistoryPage::txb_CalInterval_Change);
    connect(btn_CalInterval_speichern, &QPushButton::clicked, this,
            &PhHistoryPage::btn_CalInterval_speichern_Click);
    connect(btn_KalData_saveFile, &QPushButton::clicked, this,
            &PhHistoryPage::btn_KalData_saveFile_Click);
    gitterZeigen();
}

void PhHistoryPage::gitterZeigen() {
    const auto& zeilen = seite_.zeilen();
    grd_KalData->setRowCount(static_cast<int>(zeilen.size()));
    // Each row from PhHistorie has six texts, one per column.
    for (int r = 0; r < grd_KalData->rowCount(); ++r)
        for (int c = 0; c < 6; ++c)
            grd_KalData->setItem(r, c,
                                 new QTableWidgetItem(zeilen[static_cast<std::size_t>(r)].at(c)));
    // Every column shows its texts whole; the grid asks for room for all of them.
    grd_KalData->resizeColumnsToContents();
    // The minimum width is the sum of all columns plus both frame edges and a vertical scroll bar,
    // so no column needs horizontal scrolling. The minimum height leaves room for the header and
    // eight rows.
    int breite =
        2 * grd_KalData->frameWidth() + grd_KalData->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 6; ++c) breite += grd_KalData->columnWidth(c);
    grd_KalData->setMinimumWidth(breite);
    grd_KalData->setMinimumHeight(grd_KalData->horizontalHeader()->sizeHint().height() +
                                  8 * grd_KalData->verticalHeader()->defaultSectionSize() +
                                  2 * grd_KalData->frameWidth());
    btn_KalData_saveFile->setEnabled(!zeilen.empty());
}

void PhHistoryPage::btn_KalData_laden_Click() {
    {
        // The progress window lives only in this block, so it closes before the controls are
        // updated and before `gelesen` is sent.
        Fortschritt fortschritt(Text(784), window());
        seite_.Lesen([&fortschritt](int prozent) { fortschritt.setzen(prozent); });
    }
    // KalIntervall keeps the value of an earlier read when this read failed before fetching the
    // interval.
    if (seite_.KalIntervall) {
        // setText runs txb_CalInterval_Change, which stores the read value as the wish. The button
        // is disabled afterwards, so a fresh read offers nothing to write.
        txb_CalInterval->setText(QString::number(*seite_.KalIntervall));
        UnbestaetigtMarkieren(txb_CalInterval, false);
        txb_CalInterval->setEnabled(true);
        frm_CalInt->show();
        btn_CalInterval_speichern->setEnabled(false);
    }
    gitterZeigen();
    emit gelesen();
}

void PhHistoryPage::txb_CalInterval_Change() {
    const auto tage = IntervallPruefen(txb_CalInterval->text());
    // The button needs a whole number 0..366 and an enabled box; invalid text leaves the last
    // valid wish in place.
    btn_CalInterval_speichern->setEnabled(tage.has_value() && txb_CalInterval->isEnabled());
    if (tage) gewuenscht_ = *tage;
}

void PhHistoryPage::btn_CalInterval_speichern_Click() {
    std::optional<int> gehalten;
    {
        Sanduhr sanduhr;
        gehalten = seite_.IntervallSchreiben(gewuenscht_);
    }
    // A value the instrument did not take stays in the box, marked.
    if (gehalten) txb_CalInterval->setText(QString::number(*gehalten));
    // The box is marked unconfirmed only when no value came back; a differing kept value replaces
    // the text without a mark.
    UnbestaetigtMarkieren(txb_CalInterval, !gehalten);
}

bool PhHistoryPage::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == grd_KalData && ereignis->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Copy)) {
        // Returning true consumes the event.
        grd_KalData_Kopieren();
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void PhHistoryPage::grd_KalData_Kopieren() {
    // Stops a copy from starting while another runs; the rollback clears the flag on every exit.
    if (kopiert_) return;
    const QScopedValueRollback kopiert(kopiert_, true);
    Sanduhr sanduhr;
    // The rows start at the current row and widen to cover every selected range: current row 3
    // with rows 2..5 selected copies 2..5. Without a current row, `von` takes the top of the first
    // range. With neither a current row nor a selection, both stay -1 and only the headings are
    // copied.
    int von = grd_KalData->currentRow(), bis = von;
    for (const QTableWidgetSelectionRange& b : grd_KalData->selectedRanges()) {
        von = std::min(von < 0 ? b.topRow() : von, b.topRow());
        bis = std::max(bis, b.bottomRow());
    }
    QApplication::clipboard()->setText(seite_.KopierText(von, bis));
}

void PhHistoryPage::btn_KalData_saveFile_Click() {
    // SpeichernUnter asks for the path and calls DateiSpeichern with it; `gespeichert` is sent
    // only when it returns a path.
    const auto datei = SpeichernUnter(
        window(), Text(407), [this](const QString& d) { return seite_.DateiSpeichern(d); });
    if (datei) emit gespeichert(*datei);
}

}  // namespace orvo
