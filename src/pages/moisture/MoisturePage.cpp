/*
 * Builds the moisture page: four curve tabs, each with header fields and a 20-point grid, a
 * reference frame of internal-value/moisture pairs, and a plot of the current tab. A read through
 * `kurven_` fills the editors from the instrument copy, and a write sends the editors back. After
 * every edit the editors are compared with that copy, which marks fields red and enables the write
 * button. `kurven_.LinMcGelesen` decides whether editing is enabled, and `kurven_.LinMcAnzahl`
 * limits comparison and write-back to the curves the instrument has. A file window sets
 * `LinMcGelesen` itself and hides the bus commands, so that no read is needed.
 */
#include "pages/moisture/MoisturePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "bus/BusTexts.h"
#include "pages/corrections/Corrections.h"
#include "pages/moisture/McPlot.h"
#include "widgets/DialogSupport.h"
#include "widgets/GridCells.h"
#include "widgets/GridEntry.h"
#include "widgets/ProgressWindow.h"

namespace orvo {
namespace {

// The fixed German text when more pairs are given than a curve has points.
const QString NichtAlleWerte =
    QStringLiteral("Es wurden nicht alle Werte zur Interpolation verwendet!");

// Unmarked cells take the grid palette's text colour rather than a fixed black, so clearing a mark
// restores the normal look.
void rotMarkieren(QTableWidgetItem* zelle, bool rot, const QWidget* grid) {
    zelle->setForeground(rot ? QColor(255, 0, 0) : grid->palette().color(QPalette::Text));
}

// Rows are added by the callers. The default edit triggers are off, so a cell is never edited just
// by double-clicking it.
QTableWidget* gitter(int spalten, const QStringList& koepfe, QWidget* parent) {
    auto* g = new QTableWidget(0, spalten, parent);
    g->setHorizontalHeaderLabels(koepfe);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// A transfer's progress in the progress window: its caption and its bar.
McFortschritt melderVon(Fortschritt& fortschritt) {
    // Both lambdas capture the progress window by reference, so the returned reporter must not
    // outlive it. The callers use it only inside the block where the `Fortschritt` lives.
    McFortschritt melder;
    melder.titel = [&fortschritt](const QString& t) { fortschritt.fenster().setWindowTitle(t); };
    melder.balken = [&fortschritt](int p) { fortschritt.setzen(p); };
    return melder;
}

}  // namespace

MoisturePage::MoisturePage(Geraet& geraet, QWidget* parent)
    : QWidget(parent),
      reg_McUserTab(new QTabWidget(this)),
      btn_McUserTabOpen(new QPushButton(Text(756), this)),
      btn_McCopyEditToOrvo(new QPushButton(Text(956), this)),
      lbl_MccLastChange(new QLabel(Text(980), this)),
      lbl_McLastChange(new QLabel(this)),
      g_(geraet),
      kurven_(geraet),
      McMessartText(MessartTextVon(16)) {
    setObjectName(QStringLiteral("MoisturePage"));
    reg_McUserTab->setObjectName(QStringLiteral("reg_McUserTab"));
    btn_McUserTabOpen->setObjectName(QStringLiteral("btn_McUserTabOpen"));
    btn_McCopyEditToOrvo->setObjectName(QStringLiteral("btn_McCopyEditToOrvo"));
    lbl_MccLastChange->setObjectName(QStringLiteral("lbl_MccLastChange"));
    lbl_McLastChange->setObjectName(QStringLiteral("lbl_McLastChange"));
    // The last-change labels stay hidden until a read has given a date (see `datumZeigen`).
    lbl_MccLastChange->hide();
    lbl_McLastChange->hide();
    // All four pages always exist. Only the first tab is visible until a read shows each curve
    // whose header was read.
    for (int i = 0; i < McKurvenMax; ++i) seiteAnlegen(i);
    for (int i = 1; i < McKurvenMax; ++i) reg_McUserTab->setTabVisible(i, false);
    referenzRahmenAnlegen();
    pic_McPlot = new PlotAnsicht(
        {QStringLiteral("pic_McKurve")}, [this] { return plot(); }, this);
    pic_McPlot->setObjectName(QStringLiteral("pic_McPlot"));
    // The plot is given every point grid's model and the reference grid's model to follow, so that
    // it tracks edits on any page.
    for (const Kennlinie& s : seiten) pic_McPlot->folgen(*s.grd_McDatenEdit->model());
    pic_McPlot->folgen(*grd_McRegression->model());
    // The plot shows the current tab only, so changing tabs redraws it.
    connect(reg_McUserTab, &QTabWidget::currentChanged, pic_McPlot, &PlotAnsicht::neuZeichnen);

    auto* datum = new QHBoxLayout;
    datum->addWidget(lbl_MccLastChange);
    datum->addWidget(lbl_McLastChange);
    datum->addStretch();
    // The curve pages take the height the window gives, their point grids with them.
    auto* links = new QVBoxLayout;
    links->addWidget(btn_McUserTabOpen);
    links->addWidget(reg_McUserTab, 1);
    links->addWidget(btn_McCopyEditToOrvo);
    links->addLayout(datum);
    // The plot below the references: beside the tab row of four curves it would make the
    // window wider than a screen.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frm_McRegression);
    rechts->addWidget(pic_McPlot, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links);
    layout->addLayout(rechts, 1);

    // The read starts only when the measuring kind is material moisture; otherwise the check has
    // already told the user.
    connect(btn_McUserTabOpen, &QPushButton::clicked, this, [this] {
        if (kurven_.LinMcEinheitPruefen()) LinMcLesen();
    });
    connect(btn_McCopyEditToOrvo, &QPushButton::clicked, this,
            &MoisturePage::btn_McCopyEditToOrvo_Click);
    // Editing starts disabled. `LinMcGelesen` is still false here, so nothing but the open button
    // is enabled.
    LinMcUserTabElemente_Enabled(false);
}

void MoisturePage::seiteAnlegen(int i) {
    // Every widget name takes the page index through `Feldname`, and the widgets are children of
    // the page widget `r`.
    Kennlinie& s = seiten[static_cast<std::size_t>(i)];
    s.frm_McKennlinie = new QWidget;
    s.frm_McKennlinie->setObjectName(Feldname("frm_McKennlinie", i));
    reg_McUserTab->addTab(s.frm_McKennlinie, Text(976) + QLatin1Char(' ') + QString::number(i + 1));
    QWidget* r = s.frm_McKennlinie;
    const auto label = [&](const QString& text, const char* name) {
        auto* l = new QLabel(text, r);
        l->setObjectName(Feldname(name, i));
        return l;
    };
    const auto box = [&](const char* name) {
        auto* e = new QLineEdit(r);
        e->setObjectName(Feldname(name, i));
        return e;
    };
    const auto knopf = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, r);
        b->setObjectName(Feldname(name, i));
        return b;
    };
    s.lbl_McName = label(Text(760), "lbl_McName");
    s.txb_McName = box("txb_McName");
    s.lbl_McBewertung = label(Text(761), "lbl_McBewertung");
    s.lbl_McWet = label(Text(762), "lbl_McWet");
    s.txb_McWet = box("txb_McWet");
    s.lbl_McUnitWet = label(QStringLiteral("[%u]"), "lbl_McUnitWet");
    s.lbl_McDry = label(Text(763), "lbl_McDry");
    s.txb_McDry = box("txb_McDry");
    s.lbl_McUnitDry = label(QStringLiteral("[%u]"), "lbl_McUnitDry");
    s.lbl_McTK = label(Text(764), "lbl_McTK");
    s.chk_McHolz = new QCheckBox(Text(766), r);
    s.chk_McHolz->setObjectName(Feldname("chk_McHolz", i));
    s.chk_McHolz->setToolTip(Text(391));
    s.txb_McTK = box("txb_McTK");
    s.txb_McTK->setToolTip(Text(390));
    s.lbl_McTKlin = label(Text(765), "lbl_McTKlin");
    for (QLineEdit* e : {s.txb_McWet, s.txb_McDry, s.txb_McTK}) {
        e->setAlignment(Qt::AlignRight);
        ZahlenBreite(*e);
    }
    s.grd_McDatenEdit = gitter(3, {Text(908), Text(758), McMessartText + QStringLiteral("[%]")}, r);
    s.grd_McDatenEdit->setObjectName(Feldname("grd_McDatenEdit", i));
    s.grd_McDatenEdit->setRowCount(McPunkte);
    // Column 0 numbers the rows 1..20 and cannot be edited; columns 1 and 2 hold the internal
    // value and the moisture that `editor` reads.
    for (int j = 1; j <= McPunkte; ++j) {
        QTableWidgetItem* nummer = Zelle(s.grd_McDatenEdit, j - 1, 0);
        nummer->setText(QString::number(j));
        nummer->setFlags(nummer->flags() & ~Qt::ItemIsEditable);
    }
    // Points are typed into the grid; each value taken is compared at once.
    connect(ZeilenweiseEingeben(*s.grd_McDatenEdit), &QAbstractItemDelegate::closeEditor, this,
            &MoisturePage::LinMcVergleichen);
    s.btn_McWerkseinstellung = knopf(Text(767), "btn_McWerkseinstellung");
    s.btn_Mcload = knopf(Text(957), "btn_Mcload");
    s.btn_Mcload->setToolTip(Text(379));
    s.btn_Mcsave = knopf(Text(958), "btn_Mcsave");
    s.btn_Mcsave->setToolTip(Text(380));

    auto* kopf = new QGridLayout;
    kopf->addWidget(s.lbl_McName, 0, 0);
    kopf->addWidget(s.txb_McName, 0, 1, 1, 2);
    kopf->addWidget(s.lbl_McBewertung, 1, 0);
    kopf->addWidget(s.lbl_McWet, 1, 1);
    kopf->addWidget(s.txb_McWet, 1, 2);
    kopf->addWidget(s.lbl_McUnitWet, 1, 3);
    kopf->addWidget(s.lbl_McDry, 2, 1);
    kopf->addWidget(s.txb_McDry, 2, 2);
    kopf->addWidget(s.lbl_McUnitDry, 2, 3);
    kopf->addWidget(s.lbl_McTK, 3, 0);
    kopf->addWidget(s.chk_McHolz, 3, 1);
    kopf->addWidget(s.lbl_McTKlin, 4, 1);
    kopf->addWidget(s.txb_McTK, 4, 2);
    kopf->setColumnStretch(4, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(s.btn_McWerkseinstellung);
    knoepfe->addWidget(s.btn_Mcload);
    knoepfe->addWidget(s.btn_Mcsave);
    knoepfe->addStretch();
    auto* layout = new QVBoxLayout(r);
    layout->addLayout(kopf);
    layout->addLayout(knoepfe);
    layout->addWidget(s.grd_McDatenEdit);

    for (QLineEdit* e : {s.txb_McName, s.txb_McWet, s.txb_McDry, s.txb_McTK})
        connect(e, &QLineEdit::editingFinished, this, &MoisturePage::LinMcKopfVergleichen);
    // Wood compensation clears the TK box and locks it, because the editor's `holz` flag carries
    // the value. Unchecking it puts back "0" as a valid number. Only the header changed, so only
    // the header is compared.
    connect(s.chk_McHolz, &QCheckBox::clicked, this, [this, i](bool holz) {
        Kennlinie& k = seiten[static_cast<std::size_t>(i)];
        k.txb_McTK->setText(holz ? QString() : QStringLiteral("0"));
        k.txb_McTK->setEnabled(!holz);
        k.lbl_McTKlin->setEnabled(!holz);
        LinMcKopfVergleichen();
    });
    // All four editors are gathered and shown again because the factory settings replace the
    // header fields of every page but the points of page `i` only. The full comparison then
    // re-marks both.
    connect(s.btn_McWerkseinstellung, &QPushButton::clicked, this, [this, i] {
        std::array<McEditor, McKurvenMax> e;
        for (int k = 0; k < McKurvenMax; ++k) e[static_cast<std::size_t>(k)] = editor(k);
        McWerkseinstellung(e, i);
        for (int k = 0; k < McKurvenMax; ++k) editorZeigen(k, e[static_cast<std::size_t>(k)]);
        LinMcVergleichen();
    });
    connect(s.btn_Mcload, &QPushButton::clicked, this, &MoisturePage::dateiLadenGeklickt);
    connect(s.btn_Mcsave, &QPushButton::clicked, this, &MoisturePage::dateiSpeichernGeklickt);
}

// These widgets talk to the instrument; `DateiFenster` hides them.
std::vector<QWidget*> MoisturePage::BusBefehle() const {
    return {btn_McUserTabOpen, btn_McCopyEditToOrvo, btn_McReadR};
}

// Setting `LinMcGelesen` without a read enables the editing widgets for a file. `dateiFenster_`
// later skips the instrument's correction check before interpolation.
void MoisturePage::DateiFenster() {
    // A file holds one curve's points and the pairs: the bus commands go, the rest stays.
    for (QWidget* w : BusBefehle()) w->hide();
    btn_McGetRef->hide();
    dateiFenster_ = true;
    kurven_.LinMcGelesen = true;
    LinMcUserTabElemente_Enabled(true);
}

void MoisturePage::referenzRahmenAnlegen() {
    frm_McRegression = new QGroupBox(Text(936), this);
    frm_McRegression->setObjectName(QStringLiteral("frm_McRegression"));
    QWidget* r = frm_McRegression;
    const auto objekt = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    grd_McRegression = gitter(2, {Text(758), McMessartText + QStringLiteral("[%]")}, r);
    objekt(grd_McRegression, "grd_McRegression");
    grd_McRegression->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Both value boxes start as "---", which `EingabeZahl` does not take as a number, so a
    // reference pair cannot be added before real values are present.
    txb_Mc_Ist = new QLineEdit(McUnbekannt, r);
    objekt(txb_Mc_Ist, "txb_Mc_Ist");
    txb_Mc_Soll = new QLineEdit(McUnbekannt, r);
    objekt(txb_Mc_Soll, "txb_Mc_Soll");
    lbl_Istwert = new QLabel(Text(962), r);
    objekt(lbl_Istwert, "lbl_Istwert(1)");
    lbl_Sollwert = new QLabel(Text(963), r);
    objekt(lbl_Sollwert, "lbl_Sollwert(1)");
    lbl_McUnitReg = new QLabel(QStringLiteral("[%u]"), r);
    objekt(lbl_McUnitReg, "lbl_McUnitReg");
    btn_McReadR = new QPushButton(Text(759), r);
    objekt(btn_McReadR, "btn_McReadR");
    btn_McGetRef = new QPushButton(Text(937), r);
    objekt(btn_McGetRef, "btn_McGetRef");
    btn_McDelSel = new QPushButton(Text(938), r);
    objekt(btn_McDelSel, "btn_McDelSel");
    btn_McInterpol = new QPushButton(Text(768), r);
    objekt(btn_McInterpol, "btn_McInterpol");
    auto* layout = new QGridLayout(r);
    layout->addWidget(btn_McReadR, 0, 0, 1, 3);
    layout->addWidget(lbl_Istwert, 1, 0);
    layout->addWidget(lbl_Sollwert, 1, 1);
    layout->addWidget(txb_Mc_Ist, 2, 0);
    layout->addWidget(txb_Mc_Soll, 2, 1);
    layout->addWidget(lbl_McUnitReg, 2, 2);
    layout->addWidget(grd_McRegression, 3, 0, 1, 3);
    layout->addWidget(btn_McGetRef, 4, 0, 1, 3);
    layout->addWidget(btn_McDelSel, 5, 0, 1, 3);
    layout->addWidget(btn_McInterpol, 6, 0, 1, 3);

    connect(btn_McReadR, &QPushButton::clicked, this, [this] {
        // An instrument that did not answer the correction check has been reported.
        if (KorrekturPruefen(g_) == KorrekturZustand::KeineAntwort) return;
        Sanduhr sanduhr;
        if (const auto wert = kurven_.InternenWertLesen()) txb_Mc_Ist->setText(*wert);
    });
    connect(btn_McGetRef, &QPushButton::clicked, this, &MoisturePage::btn_McGetRef_Click);
    connect(btn_McDelSel, &QPushButton::clicked, this, &MoisturePage::btn_McDelSel_Click);
    connect(btn_McInterpol, &QPushButton::clicked, this, &MoisturePage::btn_McInterpol_Click);
    // The layout sizes the point grid of every page as well, so the pages must exist before this
    // frame is built, as the constructor arranges.
    LinMcLayout();
}

// Collects one page's widgets as text. A grid cell without an item reads as an empty string.
McEditor MoisturePage::editor(int i) const {
    const Kennlinie& s = seiten.at(static_cast<std::size_t>(i));
    McEditor e;
    e.name = s.txb_McName->text();
    e.wet = s.txb_McWet->text();
    e.dry = s.txb_McDry->text();
    e.tk = s.txb_McTK->text();
    e.holz = s.chk_McHolz->isChecked();
    for (int j = 0; j < McPunkte; ++j) {
        const auto text = [&](int spalte) {
            const QTableWidgetItem* z = s.grd_McDatenEdit->item(j, spalte);
            return z ? z->text() : QString();
        };
        e.ref[static_cast<std::size_t>(j)] = text(1);
        e.feuchte[static_cast<std::size_t>(j)] = text(2);
    }
    return e;
}

void MoisturePage::editorZeigen(int i, const McEditor& e) {
    Kennlinie& s = seiten.at(static_cast<std::size_t>(i));
    s.txb_McName->setText(e.name);
    s.txb_McWet->setText(e.wet);
    s.txb_McDry->setText(e.dry);
    s.txb_McTK->setText(e.tk);
    s.chk_McHolz->setChecked(e.holz);
    // The TK box is editable only after a read and only without wood compensation, matching
    // `LinMcUserTabElemente_Enabled`.
    s.txb_McTK->setEnabled(kurven_.LinMcGelesen && !e.holz);
    s.lbl_McTKlin->setEnabled(kurven_.LinMcGelesen && !e.holz);
    for (int j = 0; j < McPunkte; ++j) {
        Zelle(s.grd_McDatenEdit, j, 1)->setText(e.ref[static_cast<std::size_t>(j)]);
        Zelle(s.grd_McDatenEdit, j, 2)->setText(e.feuchte[static_cast<std::size_t>(j)]);
    }
}

void MoisturePage::LinMcTabAnzeigen() {
    // `OrvoMf_UKdarstellen` is true for the whole call and restored on every return by the scoped
    // rollback.
    const QScopedValueRollback darstellen(OrvoMf_UKdarstellen, true);
    Sanduhr sanduhr;
    // The tab texts are renamed only when the count was taken, and only for the `LinMcAnzahl`
    // curves it names.
    if (kurven_.TabAnzeigen()) {
        for (int i = 0; i < kurven_.LinMcAnzahl; ++i)
            reg_McUserTab->setTabText(i, Text(976) + QLatin1Char(' ') + QString::number(i + 1));
        LinMcLayout();
    }
    LinMcUserTabElemente_Enabled(kurven_.LinMcGelesen);
    LinMcVergleichen();
}

void MoisturePage::LinMcLesen() {
    // Tabs 2..4 are hidden before the read, so a curve whose header fails to read stays hidden
    // afterwards.
    reg_McUserTab->setCurrentIndex(0);
    for (int i = 1; i < McKurvenMax; ++i) reg_McUserTab->setTabVisible(i, false);
    FeuchteKurven::LeseErgebnis e;
    {
        // The progress window lives only inside this block, so it closes before the editors are
        // filled and compared.
        Fortschritt fortschritt(Text(33) + QStringLiteral("1 ") + Text(34), window());
        e = kurven_.LinMcLesen(melderVon(fortschritt));
    }
    // Unsupported firmware has been reported already, so the editors, date and enabling stay as
    // they were.
    if (!e.begonnen) return;
    for (int i = 0; i < McKurvenMax; ++i) {
        if (!e.gelesen[static_cast<std::size_t>(i)]) continue;
        editorZeigen(i, McEditorVon(kurven_.kurven[static_cast<std::size_t>(i)]));
        reg_McUserTab->setTabVisible(i, true);
    }
    datumZeigen();
    LinMcUserTabElemente_Enabled(kurven_.LinMcGelesen);
    LinMcVergleichen();
    LinMcLayout();
}

void MoisturePage::datumZeigen() {
    // Without a known last-change day, the labels keep whatever they showed before.
    if (!kurven_.letzteAenderung) return;
    lbl_MccLastChange->show();
    lbl_McLastChange->show();
    lbl_McLastChange->setText(
        QLocale().toString(DatumVonTagzahl(*kurven_.letzteAenderung), QLocale::ShortFormat));
}

void MoisturePage::btn_McCopyEditToOrvo_Click() {
    std::array<McEditor, McKurvenMax> editoren;
    for (int i = 0; i < McKurvenMax; ++i) editoren[static_cast<std::size_t>(i)] = editor(i);
    const McPruefung pruefung = McPruefen(editoren, kurven_.LinMcAnzahl);
    // The failing field gets the focus before the guards are checked. A cell's `zeile` runs 1..20,
    // so one is subtracted; its `spalte` (1 or 2) is already the grid column.
    if (pruefung.fokus) {
        const McFehlerOrt& ort = *pruefung.fokus;
        Kennlinie& s = seiten[static_cast<std::size_t>(ort.kurve)];
        reg_McUserTab->setCurrentIndex(ort.kurve);
        switch (ort.feld) {
            case McFehlerOrt::Name:
                s.txb_McName->setFocus();
                break;
            case McFehlerOrt::Wet:
                s.txb_McWet->setFocus();
                break;
            case McFehlerOrt::Dry:
                s.txb_McDry->setFocus();
                break;
            case McFehlerOrt::Tk:
                s.txb_McTK->setFocus();
                break;
            case McFehlerOrt::Zelle:
                s.grd_McDatenEdit->setCurrentCell(ort.zeile - 1, ort.spalte);
                s.grd_McDatenEdit->setFocus();
                break;
        }
    }
    // What would refuse the write refuses it before the user is asked to overwrite.
    if (kurven_.SchreibSperre() != FeuchteKurven::Sperre::Keine) return;
    // `meldung()` gives 0 when every check passed. Otherwise the first error in the order name,
    // cell, order, number is shown and nothing is written.
    if (const int meldung = pruefung.meldung()) {
        Meldung(Text(meldung), MessageIcon::Warning, g_.Titel);
        return;
    }
    // The user must answer Yes to overwrite; any other answer leaves instrument and editors
    // untouched.
    if (Meldung(Text(771), MessageIcon::Question, g_.Titel, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;
    FeuchteKurven::SchreibErgebnis e;
    {
        Fortschritt fortschritt(Text(35) + QStringLiteral("1 ") + Text(36), window());
        e = kurven_.Schreiben(editoren, melderVon(fortschritt));
    }
    // Only curves the instrument has are updated. A name box changes only when the name was
    // confirmed, so a rejected name stays as typed and is marked red by the comparison below.
    for (int i = 0; i < kurven_.LinMcAnzahl; ++i) {
        Kennlinie& s = seiten[static_cast<std::size_t>(i)];
        // The box shows the name as the instrument took it.
        if (e.nameGeschrieben[static_cast<std::size_t>(i)])
            s.txb_McName->setText(kurven_.kurven[static_cast<std::size_t>(i)].name);
        // Moving to row 0 keeps the current column and scrolls each grid back to its first point.
        s.grd_McDatenEdit->setCurrentCell(0, s.grd_McDatenEdit->currentColumn());
    }
    datumZeigen();
    LinMcVergleichen();
}

// The full comparison: header fields and every point cell.
void MoisturePage::LinMcVergleichen() {
    markieren(true);
}

// The header-only comparison used after a header field or the wood box changes; point marks are
// left as they are.
void MoisturePage::LinMcKopfVergleichen() {
    markieren(false);
}

void MoisturePage::markieren(bool punkte) {
    bool anders = false;
    // Curves beyond `LinMcAnzahl` have no instrument copy, so their fields keep whatever mark they
    // had.
    for (int i = 0; i < kurven_.LinMcAnzahl; ++i) {
        Kennlinie& s = seiten[static_cast<std::size_t>(i)];
        const McMarken m = McVergleichen(editor(i), kurven_.kurven[static_cast<std::size_t>(i)]);
        UnbestaetigtMarkieren(s.txb_McName, m.name.rot);
        UnbestaetigtMarkieren(s.txb_McWet, m.wet.rot);
        UnbestaetigtMarkieren(s.txb_McDry, m.dry.rot);
        UnbestaetigtMarkieren(s.txb_McTK, m.tk.rot);
        anders = anders || m.kopfAnders();
        if (!punkte) continue;
        for (int j = 0; j < McPunkte; ++j) {
            rotMarkieren(Zelle(s.grd_McDatenEdit, j, 1), m.ref[static_cast<std::size_t>(j)],
                         s.grd_McDatenEdit);
            rotMarkieren(Zelle(s.grd_McDatenEdit, j, 2), m.feuchte[static_cast<std::size_t>(j)],
                         s.grd_McDatenEdit);
        }
        anders = anders || m.punkteAnders();
    }
    // Only curves that were read can be written.
    btn_McCopyEditToOrvo->setEnabled(kurven_.LinMcGelesen && anders);
    // A header compared alone can only add to what the points showed.
    anders_ = kurven_.LinMcGelesen && (anders || (!punkte && anders_));
    // The file content counts as changed only when points may have changed, so header edits alone
    // do not raise it.
    if (punkte) emit dateiInhaltGeaendert();
}

void MoisturePage::LinMcUserTabElemente_Enabled(bool v) {
    // The open button is enabled even when `v` is false, since it is the way to start a read.
    btn_McUserTabOpen->setEnabled(true);
    // Editing needs both a read (or a file window) and the caller's `v`.
    const bool e = kurven_.LinMcGelesen && v;
    for (Kennlinie& s : seiten) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 s.btn_Mcload, s.btn_Mcsave, s.btn_McWerkseinstellung, s.lbl_McName, s.txb_McName,
                 s.lbl_McBewertung, s.lbl_McWet, s.txb_McWet, s.lbl_McUnitWet, s.lbl_McDry,
                 s.txb_McDry, s.lbl_McUnitDry, s.lbl_McTK, s.chk_McHolz})
            w->setEnabled(e);
        s.txb_McTK->setEnabled(e && !s.chk_McHolz->isChecked());
        s.lbl_McTKlin->setEnabled(e && !s.chk_McHolz->isChecked());
        EingabeErlauben(*s.grd_McDatenEdit, e);
    }
    interpolFreigeben();
    btn_McCopyEditToOrvo->setEnabled(e);
}

void MoisturePage::interpolFreigeben() {
    // At least two reference pairs are needed before interpolation can be offered.
    btn_McInterpol->setEnabled(kurven_.LinMcGelesen && grd_McRegression->rowCount() >= 2);
}

// Expects an item in both columns of every row, which `referenzenSetzen` creates for each row it
// sets.
std::vector<McPaar> MoisturePage::referenzen() const {
    std::vector<McPaar> paare;
    for (int r = 0; r < grd_McRegression->rowCount(); ++r)
        paare.emplace_back(grd_McRegression->item(r, 0)->text(),
                           grd_McRegression->item(r, 1)->text());
    return paare;
}

void MoisturePage::referenzenSetzen(const std::vector<McPaar>& paare) {
    // The row count is set first so that the loop fills exactly the given pairs. Rows beyond them
    // are dropped.
    grd_McRegression->setRowCount(static_cast<int>(paare.size()));
    for (int r = 0; r < grd_McRegression->rowCount(); ++r) {
        Zelle(grd_McRegression, r, 0)->setText(paare[static_cast<std::size_t>(r)].first);
        Zelle(grd_McRegression, r, 1)->setText(paare[static_cast<std::size_t>(r)].second);
    }
    interpolFreigeben();
    LinMcLayout();
    emit dateiInhaltGeaendert();
}

void MoisturePage::referenzenSortieren() {
    std::vector<McPaar> paare = referenzen();
    // Sorts by internal value. Text that is no number counts as 0, and the stable sort keeps equal
    // values in the order they were added.
    std::stable_sort(paare.begin(), paare.end(), [](const McPaar& a, const McPaar& b) {
        return EingabeZahl(a.first).value_or(0) < EingabeZahl(b.first).value_or(0);
    });
    referenzenSetzen(paare);
}

void MoisturePage::btn_McGetRef_Click() {
    // Both checks come first. Either one, when refused, has already told the user, so no pair is
    // taken.
    if (KorrekturPruefen(g_) == KorrekturZustand::KeineAntwort) return;
    if (!kurven_.LinMcEinheitPruefen()) return;
    // A reading that failed or did not settle shows "---" and is no number.
    const auto ist = EingabeZahl(txb_Mc_Ist->text());
    const auto soll = EingabeZahl(txb_Mc_Soll->text());
    // The missing value gets the focus, the internal value being checked before the target.
    if (!ist) {
        Meldung(Text(714), MessageIcon::Warning, g_.Titel);
        txb_Mc_Ist->setFocus();
    } else if (!soll) {
        Meldung(Text(714), MessageIcon::Warning, g_.Titel);
        txb_Mc_Soll->setFocus();
    } else {
        std::vector<McPaar> paare = referenzen();
        paare.emplace_back(ZahlText(*ist, 2), ZahlText(*soll, 2));
        referenzenSetzen(paare);
    }
    // The sort runs even when nothing was added. It also re-sets the grid, so interpolation
    // enabling and the file-content signal are refreshed each time.
    referenzenSortieren();
}

void MoisturePage::btn_McDelSel_Click() {
    // `currentRow` is -1 without a selection, and then nothing is removed.
    const int zeile = grd_McRegression->currentRow();
    if (zeile >= 0 && zeile < grd_McRegression->rowCount()) grd_McRegression->removeRow(zeile);
    interpolFreigeben();
    LinMcLayout();
    emit dateiInhaltGeaendert();
}

void MoisturePage::btn_McInterpol_Click() {
    // A file has no instrument whose corrections could be active.
    if (!dateiFenster_ && KorrekturPruefen(g_) == KorrekturZustand::KeineAntwort) return;
    const int k = reg_McUserTab->currentIndex();
    McEditor e = editor(k);
    // A false result means more than 20 pairs: the first 20 were used. The filled points are still
    // shown and compared.
    if (!McInterpolieren(referenzen(), e))
        Meldung(NichtAlleWerte, MessageIcon::Information, g_.Titel);
    editorZeigen(k, e);
    LinMcVergleichen();
}

Plot MoisturePage::plot() const {
    // `currentIndex` is -1 while the tab widget has no current page, so page 0 is plotted then.
    const int k = std::max(reg_McUserTab->currentIndex(), 0);
    const McEditor e = editor(k);
    // Curves the instrument does not have are not compared.
    const McMarken marken = k < kurven_.LinMcAnzahl
                                ? McVergleichen(e, kurven_.kurven[static_cast<std::size_t>(k)])
                                : McMarken{};
    return McPlot(e, marken, referenzen());
}

void MoisturePage::LinMcLayout() {
    for (Kennlinie& s : seiten) {
        QTableWidget* g = s.grd_McDatenEdit;
        // The header labels are set again on every layout pass, with the measuring-kind text in
        // the third column.
        g->setHorizontalHeaderLabels({Text(908), Text(758), McMessartText + QStringLiteral("[%]")});
        int breite = 2 * g->frameWidth();
        for (int c = 0; c < g->columnCount(); ++c) {
            g->setColumnWidth(c, ZahlenSpaltenBreite(g, c));
            breite += g->columnWidth(c);
        }
        // The fixed width is the columns plus both frames, the vertical scroll bar and 4 pixels,
        // so a grid never needs horizontal scrolling.
        g->setFixedWidth(breite + g->verticalScrollBar()->sizeHint().width() + 4);
    }
    // The tab of every curve in view, none behind the tab row's scroll arrows.
    reg_McUserTab->tabBar()->setUsesScrollButtons(false);
    QTableWidget* r = grd_McRegression;
    r->resizeColumnsToContents();
    // Same sum for the reference grid, after its columns have been fitted to their contents.
    int breite = 2 * r->frameWidth() + r->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < r->columnCount(); ++c) breite += r->columnWidth(c);
    r->setFixedWidth(breite);
    // Tells the owner that the page's size may have changed.
    emit inhaltGeaendert();
}

}  // namespace orvo
