/*
 * The window of one instrument, or of one opened file when its address is 0. It is a tab control
 * over nine pages, each in its own scroll area: page 0 (measurement grid, clock block, logger
 * block) is built here, and the other pages are page objects that share the window's Geraet. Laden
 * reads the channel count, the identification, the values and the logger state in a single bus
 * transfer, and PollZeigen takes over what each poll found. A lost instrument sets the address to
 * 0, and the window then closes or, when pages hold unwritten edits, goes offline until
 * Wiederverbinden finds the same instrument again. The frame is told the slot's state, the menu
 * states and when the window becomes active or closes.
 */
#include "instrument/InstrumentWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "app/DialogSupport.h"
#include "app/ProgressWindow.h"
#include "backup/BackupMenu.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ModalLoops.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/ProgramState.h"
#include "base/RuntimeError.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "instrument/PageScrollArea.h"
#include "pages/alarm/AlarmPage.h"
#include "pages/corrections/CorrectionsPage.h"
#include "pages/loggerids/LoggerIdsPage.h"
#include "pages/moisture/MaterialPage.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/phhistory/PhHistoryPage.h"
#include "pages/pressure/PressurePage.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "print/PrintDialog.h"

namespace orvo {
namespace {

// Tab captions of the nine pages.
constexpr int SeitenText[9] = {900, 964, 751, 750, 935, 774, 782, 600, 977};

// A block of page 0 headed by a bold text; its contents go into the returned layout.
QVBoxLayout* blockMitTitel(QWidget* block, int textOffset) {
    // Zero margins keep the block's edge in line with the rest of the page. The caption is
    // HTML-escaped inside the bold tags, so markup characters in the text show as typed.
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(Text(textOffset).toHtmlEscaped()), block));
    return layout;
}

// Brings the layouts below a widget up to date at once, the innermost first.
void layoutsNachziehen(QWidget& w) {
    // Child windows are skipped, so their layouts are left alone. The children go first because
    // activate() sizes a layout from its children's hints, which must already be current.
    for (QObject* kind : w.children())
        if (auto* k = qobject_cast<QWidget*>(kind); k && !k->isWindow()) layoutsNachziehen(*k);
    if (w.layout()) w.layout()->activate();
}

}  // namespace

frm_Orvo::frm_Orvo(InstrumentFrame& rahmen, int slot, const QString& caption, int address)
    : MyIndex(slot),
      lbl_Typ(new QLabel(this)),
      Register(new QTabWidget(this)),
      rahmen_(rahmen),
      geraet_(address),
      instrumentAdresse_(address),
      caption_(caption),
      busSperre_(new BusBefehlSperre(this)) {
    setObjectName(QStringLiteral("frm_Orvo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // An address of 0 marks a file window, whose caption is the file name; an instrument window
    // starts with no file.
    Filename = address != 0 ? QString() : caption;
    setProperty("tag", QString::number(slot));
    // Messages that the Geraet shows carry the window's caption as their title.
    geraet_.Titel = caption;
    setWindowIcon(QIcon(ProduktName() == QLatin1String("OrvoKonfig")
                            ? QStringLiteral(":/icons/orvokonfig-32.png")
                            : QStringLiteral(":/icons/logo-pamo.png")));
    lbl_Typ->setObjectName(QStringLiteral("lbl_Typ"));
    QFont fett = lbl_Typ->font();
    fett.setBold(true);
    lbl_Typ->setFont(fett);
    Register->setObjectName(QStringLiteral("Register"));
    // Each page in its scroll area; only the pages the instrument offers become tabs, so
    // neither a click nor an arrow key reaches another one.
    for (int i = 0; i < 9; ++i) {
        // Each page widget is made without a parent and handed to its scroll area. The areas stay
        // hidden until they become tabs, so an area that is never offered does not show on the
        // window as a loose child.
        Seite[static_cast<std::size_t>(i)] = new QWidget;
        Seite[static_cast<std::size_t>(i)]->setObjectName(Feldname("Seite", i));
        seitenRahmen_[static_cast<std::size_t>(i)] =
            new PageScrollArea(Seite[static_cast<std::size_t>(i)], this);
        seitenRahmen_[static_cast<std::size_t>(i)]->hide();
    }
    // Only page 0 is a tab from the start; seitenZeigen adds the others once the identification
    // has filled Seiten.
    Register->addTab(seitenRahmen_[0], Text(SeitenText[0]));
    seite0Aufbauen();
    // The alarm page comes first because the corrections page is given its seite().
    alarmSeite_ = new AlarmPage(geraet_, Seite[4]);
    korrekturSeite_ = new CorrectionsPage(geraet_, alarmSeite_->seite(), Seite[8]);
    rtSeite_ = new RtCurvePage(*this, geraet_, Seite[1]);
    feuchteSeite_ = new MoisturePage(geraet_, Seite[2]);
    materialSeite_ = new MaterialPage(geraet_, Seite[3]);
    loggerIdSeite_ = new LoggerIdsPage(geraet_, Seite[5]);
    phSeite_ = new PhHistoryPage(geraet_, Seite[6]);
    // Both pages that save to a file report the file, and dateiGespeichert clears the unsaved mark
    // and keeps the name.
    connect(loggerIdSeite_, &LoggerIdsPage::gespeichert, this, &frm_Orvo::dateiGespeichert);
    connect(phSeite_, &PhHistoryPage::gespeichert, this, &frm_Orvo::dateiGespeichert);
    connect(phSeite_, &PhHistoryPage::gelesen, this, &frm_Orvo::CheckMenues);
    druckSeite_ = new PressurePage(geraet_, Seite[7]);
    // A page whose content grew asks the window to grow with it.
    connect(druckSeite_, &PressurePage::inhaltGeaendert, this, &frm_Orvo::Einpassen);
    connect(feuchteSeite_, &MoisturePage::inhaltGeaendert, this, &frm_Orvo::Einpassen);
    // Each page object fills its page widget; page 0 has no object and was built by
    // seite0Aufbauen.
    for (auto [seite, inhalt] : {std::pair<QWidget*, QWidget*>{Seite[4], alarmSeite_},
                                 {Seite[8], korrekturSeite_},
                                 {Seite[7], druckSeite_},
                                 {Seite[1], rtSeite_},
                                 {Seite[2], feuchteSeite_},
                                 {Seite[3], materialSeite_},
                                 {Seite[5], loggerIdSeite_},
                                 {Seite[6], phSeite_}}) {
        auto* seitenLayout = new QVBoxLayout(seite);
        seitenLayout->addWidget(inhalt);
    }
    lbl_Offline = new QLabel(EigenerTextVon(EigenerText::OfflineHinweis), this);
    lbl_Offline->setObjectName(QStringLiteral("lbl_Offline"));
    lbl_Offline->setWordWrap(true);
    btn_Wiederverbinden = new QPushButton(EigenerTextVon(EigenerText::Wiederverbinden), this);
    btn_Wiederverbinden->setObjectName(QStringLiteral("btn_Wiederverbinden"));
    connect(btn_Wiederverbinden, &QPushButton::clicked, this, &frm_Orvo::Wiederverbinden);
    auto* offlineZeile = new QHBoxLayout;
    offlineZeile->addWidget(lbl_Offline, 1);
    offlineZeile->addWidget(btn_Wiederverbinden);
    // The offline note and its button stay hidden until offlineZeigen(true).
    lbl_Offline->hide();
    btn_Wiederverbinden->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Typ);
    layout->addLayout(offlineZeile);
    layout->addWidget(Register, 1);
    // This is connected after the first tab exists. On an empty QTabWidget, addTab emits
    // currentChanged(0), so connecting earlier would call Register_Click while the pages are still
    // unbuilt.
    connect(Register, &QTabWidget::currentChanged, this, &frm_Orvo::Register_Click);
    // The menus come last; the backup menu is placed after the File menu's first recent-file
    // separator.
    menuesAufbauen();
}

void frm_Orvo::seite0Aufbauen() {
    QWidget* seite = Seite[0];
    pic_Messungen = new QWidget(seite);
    pic_Messungen->setObjectName(QStringLiteral("pic_Messungen"));
    // Three columns and no rows; MessgitterAufbauen adds one row per channel.
    grd_Messungen = new QTableWidget(0, 3, pic_Messungen);
    grd_Messungen->setObjectName(QStringLiteral("grd_Messungen"));
    grd_Messungen->setHorizontalHeaderLabels({Text(908), Text(912), Text(911)});
    grd_Messungen->verticalHeader()->hide();
    // The grid is read-only, has no selection and no scroll bars, because gitterEinpassen sizes it
    // to show every cell.
    grd_Messungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Messungen->setSelectionMode(QAbstractItemView::NoSelection);
    grd_Messungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Messungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btn_Aktualisieren = new QPushButton(Text(218), pic_Messungen);
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_Aktualisieren"));
    auto* messLayout = new QVBoxLayout(pic_Messungen);
    messLayout->setContentsMargins(0, 0, 0, 0);
    messLayout->addWidget(grd_Messungen);
    messLayout->addWidget(btn_Aktualisieren);

    pic_Echtzeit = new QWidget(seite);
    pic_Echtzeit->setObjectName(QStringLiteral("pic_Echtzeit"));
    lbl_OrvoZeit = new QLabel(pic_Echtzeit);
    lbl_OrvoZeit->setObjectName(QStringLiteral("lbl_OrvoZeit"));
    btn_Gleichsetzen = new QPushButton(Text(214), pic_Echtzeit);
    btn_Gleichsetzen->setObjectName(QStringLiteral("btn_Gleichsetzen"));
    // The set button stays hidden until a clock read says whether the instrument has a clock.
    btn_Gleichsetzen->hide();
    QVBoxLayout* zeitLayout = blockMitTitel(pic_Echtzeit, 901);
    zeitLayout->addWidget(lbl_OrvoZeit);
    zeitLayout->addWidget(btn_Gleichsetzen);

    pic_Logger = new QWidget(seite);
    pic_Logger->setObjectName(QStringLiteral("pic_Logger"));
    lbl_Logger = new QLabel(pic_Logger);
    lbl_Logger->setObjectName(QStringLiteral("lbl_Logger"));
    // The logger block's text comes from LoggerAnzeigen.
    blockMitTitel(pic_Logger, 902)->addWidget(lbl_Logger);

    // The blocks keep their own height and stand at the top of the page.
    for (QWidget* block : {pic_Messungen, pic_Echtzeit, pic_Logger})
        block->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(seite);
    layout->addWidget(pic_Messungen);
    layout->addSpacing(8);
    layout->addWidget(pic_Echtzeit);
    layout->addSpacing(8);
    layout->addWidget(pic_Logger);
    layout->addStretch();
    // Nothing is sent once the address is 0 (a lost instrument or a file window). The BusTransfer
    // holds the address for exactly the length of the read.
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] {
        if (geraet_.Basisadresse == 0) return;
        const BusTransfer transfer(geraet_.Basisadresse);
        MesswerteLesen();
    });
    connect(btn_Gleichsetzen, &QPushButton::clicked, this, [this] {
        if (geraet_.Basisadresse == 0) return;
        const BusTransfer transfer(geraet_.Basisadresse);
        geraet_.Gleichsetzen();
    });
}

void frm_Orvo::menuesAufbauen() {
    // Adds an action to a menu and gives it an object name.
    auto aktion = [this](QMenu* menue, const QString& text, const char* name) {
        QAction* a = menue->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnu_Datei = new QMenu(Text(100), this);
    mnu_Datei->setObjectName(QStringLiteral("mnu_Datei"));
    mnu_DOeffnen = aktion(mnu_Datei, Text(102), "mnu_DOeffnen");
    mnu_DSpeichern = aktion(mnu_Datei, Text(103), "mnu_DSpeichern");
    mnu_DSpeichernUnter = aktion(mnu_Datei, Text(104), "mnu_DSpeichernUnter");
    mnu_DSchliessen = aktion(mnu_Datei, Text(105), "mnu_DSchliessen");
    mnu_DDruckereinrichtung = aktion(mnu_Datei, Text(108), "mnu_DDruckereinrichtung");
    mnu_DDrucken = aktion(mnu_Datei, Text(107), "mnu_DDrucken");
    // Save As has no command of its own (the pages save under a name), Close is the window's.
    for (QAction* a : {mnu_DSpeichernUnter, mnu_DSchliessen}) a->setVisible(false);
    // Slot 0 of the recent-file array is the separator itself, and entries 1 to 4 are actions. All
    // of them stay hidden until LetzteDateienAnzeigen fills them.
    mnu_DLetzteDatei[0] = mnu_Datei->addSeparator();
    for (int k = 0; k < 5; ++k) {
        if (k > 0) mnu_DLetzteDatei[static_cast<std::size_t>(k)] = mnu_Datei->addAction(QString());
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setObjectName(
            Feldname("mnu_DLetzteDatei", k));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setVisible(false);
    }
    mnu_Datei->addSeparator();
    // Reconnect shows only while the window is offline.
    mnu_DWiederverbinden = mnu_Datei->addAction(EigenerTextVon(EigenerText::Wiederverbinden));
    mnu_DWiederverbinden->setObjectName(QStringLiteral("mnu_DWiederverbinden"));
    mnu_DWiederverbinden->setVisible(false);
    connect(mnu_DWiederverbinden, &QAction::triggered, this, &frm_Orvo::Wiederverbinden);
    mnu_DEnde = aktion(mnu_Datei, Text(106), "mnu_DEnde");
    mnu_DOeffnen->setShortcut(QKeySequence::Open);
    mnu_DSpeichern->setShortcut(QKeySequence::Save);
    mnu_DDrucken->setShortcut(QKeySequence::Print);
    mnu_DEnde->setShortcut(BeendenTaste());
    connect(mnu_DSchliessen, &QAction::triggered, this, &frm_Orvo::FensterSchliessen);
    connect(mnu_DDrucken, &QAction::triggered, this, &frm_Orvo::mnu_DDrucken_Click);
    connect(mnu_DDruckereinrichtung, &QAction::triggered, this, [this] {
        DruckerSetup(rahmen_.rahmenFenster(), rahmen_.rahmenFenster()->windowTitle());
    });
    // End closes the frame window, and closing the frame ends the program.
    connect(mnu_DEnde, &QAction::triggered, rahmen_.rahmenFenster(), &QWidget::close);
    dateiMenueVerbinden();
    sicherungsMenueAufbauen();
}

void frm_Orvo::sicherungsMenueAufbauen() {
    // The backup entries are inserted at the recent-file separator of the File menu.
    sicherungsMenue_ = new SicherungsMenue(*this, geraet_, *mnu_Datei, mnu_DLetzteDatei[0]);
    // The page in view reads again what the restore wrote; the others read when selected.
    connect(sicherungsMenue_, &SicherungsMenue::geschrieben, this,
            [this] { Register_Click(Register->currentIndex()); });
}

QList<QAction*> frm_Orvo::Menues() const {
    // The window's own File menu comes first, then the menus that every instrument window shares.
    return QList<QAction*>{mnu_Datei->menuAction()} + rahmen_.GemeinsameMenues();
}

void frm_Orvo::LetzteDateienAnzeigen(const QStringList& dateien) {
    // At most four files are shown, the separator only when there is at least one. Each action
    // keeps the full path in its data; for two files, entries 1 and 2 show and entries 3 and 4 are
    // left as they are.
    for (int k = 1; k <= 4 && k <= dateien.size(); ++k) {
        mnu_DLetzteDatei[0]->setVisible(true);
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setText(MenuText(dateien.at(k - 1)));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setData(dateien.at(k - 1));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setVisible(true);
    }
}

void frm_Orvo::Laden() {
    // FensterLaedt marks the whole load. The slot starts unsaved-free and on tab 0, whatever the
    // load then does.
    FensterLaedt = true;
    rahmen_.UngespeichertSetzen(MyIndex, false);
    Register->setCurrentIndex(0);
    try {
        // Only an instrument window reads from the bus; a file window skips straight to the recent
        // files.
        if (geraet_.Basisadresse != 0) instrumentLaden();
    } catch (const Laufzeitfehler& fehler) {
        // A Laufzeitfehler thrown during the load is shown, and the window stays open.
        Meldung(fehler.meldung(), MessageIcon::Error,
                windowTitle() + QStringLiteral(", Orvo_laden"));
    }
    rahmen_.LetzteDateienAktualisieren();
    FensterLaedt = false;
    // Last of all the frame is told that this window is active, and the menus follow its state.
    Aktiviert();
}

void frm_Orvo::instrumentLaden() {
    // A single transfer covers every request of the load.
    const BusTransfer transfer(geraet_.Basisadresse);
    std::int16_t status = 0;
    {
        // The progress window lives only in this block, so it is gone before the failure message
        // below is shown.
        Fortschritt fortschritt(Text(20) + QStringLiteral(": ") + Text(2) + QLatin1Char(' ') +
                                    QString::number(geraet_.Basisadresse),
                                rahmen_.rahmenFenster());
        // The channel count comes first: the identification, the grid and the value read all work
        // on Kanalzahl and Kanaele.
        status = geraet_.KanalzahlLesen();
        fortschritt.setzen(33);
        if (status != BusStatus::KeineAntwort) {
            fortschritt.setzen(66);
            // GeraetIdentifizieren reports its own failure; the window then keeps only page 0 and
            // no grid rows.
            if (geraet_.GeraetIdentifizieren()) {
                lbl_Typ->setText(geraet_.TypLabel());
                // Pages can only be shown now, because the identification sets which ones the
                // instrument offers.
                seitenZeigen();
                MessgitterAufbauen();
                // A lost connection ends the load: address 0 would reach another instrument.
                if (MesswerteLesen()) {
                    fortschritt.setzen(100);
                    geraet_.LeseLoggerzustand();
                    // An unanswered logger read means the instrument stopped answering during the
                    // load. It is marked lost, with address 0, instead of showing a logger state.
                    if (geraet_.LoggerFehler == BusStatus::KeineAntwort) {
                        geraet_.VerbindungVerloren();
                        verlorenZeigen();
                    } else {
                        LoggerAnzeigen();
                    }
                }
                // The curve-point count starts at 0, so Save As stays disabled until the curve
                // page has points.
                LinRtAnzahl = 0;
                CheckMenues();
            }
        }
    }
    // Without an answer to the channel count the window stays open, unidentified.
    if (status == BusStatus::KeineAntwort)
        Meldung(BusFehlerText(status), MessageIcon::Error,
                windowTitle() + QStringLiteral(", Orvo_laden"));
}

void frm_Orvo::MessgitterAufbauen() {
    // For example, a Kanalzahl of 3 gives rows 0 to 2 numbered 1 to 3, each with its measuring
    // kind and an empty value cell that MesswerteLesen fills.
    grd_Messungen->setRowCount(geraet_.Kanalzahl);
    for (int k = 1; k <= geraet_.Kanalzahl; ++k) {
        grd_Messungen->setItem(k - 1, 0, new QTableWidgetItem(QString::number(k)));
        grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(geraet_.kanal(k).KanalMessartText));
        grd_Messungen->setItem(k - 1, 2, new QTableWidgetItem(QString()));
    }
    // A file window has no instrument to refresh from, so its button is hidden.
    btn_Aktualisieren->setVisible(geraet_.Basisadresse != 0);
}

bool frm_Orvo::MesswerteLesen() {
    Sanduhr sanduhr;
    // The Geraet returns at most rowCount() rows, so every item indexed below exists.
    const auto zeilen = geraet_.MesswerteLesen(grd_Messungen->rowCount());
    if (!zeilen) {
        // No rows and address 0 means the connection was lost during the read; the type label then
        // says so.
        if (geraet_.Basisadresse == 0) verlorenZeigen();
        return false;
    }
    for (std::size_t i = 0; i < zeilen->size(); ++i) {
        grd_Messungen->item(static_cast<int>(i), 1)->setText((*zeilen)[i].messart);
        grd_Messungen->item(static_cast<int>(i), 2)->setText((*zeilen)[i].wert);
    }
    gitterEinpassen();
    return true;
}

void frm_Orvo::gitterEinpassen() {
    // The grid shows every row and column without scrolling; the window grows with it.
    grd_Messungen->resizeColumnsToContents();
    grd_Messungen->horizontalHeader()->setStretchLastSection(true);
    // The width is the two frame edges plus every column; the height is the frames, the header and
    // every row.
    int breite = 2 * grd_Messungen->frameWidth();
    for (int c = 0; c < grd_Messungen->columnCount(); ++c) breite += grd_Messungen->columnWidth(c);
    int hoehe = 2 * grd_Messungen->frameWidth() + grd_Messungen->horizontalHeader()->height();
    for (int r = 0; r < grd_Messungen->rowCount(); ++r) hoehe += grd_Messungen->rowHeight(r);
    // 20 pixels of slack and a floor of 260. Frames of 1 and columns of 40, 120 and 90 give 252,
    // so the grid is 272 wide; a narrower sum still gives 260.
    grd_Messungen->setFixedSize(std::max(breite + 20, 260), hoehe);
    Einpassen();
}

void frm_Orvo::seitenZeigen() {
    // Page 0 is always a tab. Each other page is added when offered and not yet a tab, and removed
    // when it is a tab but no longer offered. The default Seiten leave tabs for pages 0, 4 and 8.
    for (int i = 1; i < 9; ++i) {
        const bool angeboten = geraet_.Seiten[static_cast<std::size_t>(i)];
        const int tab = TabVonSeite(i);
        if (angeboten && tab < 0)
            Register->addTab(seitenRahmen_[static_cast<std::size_t>(i)], Text(SeitenText[i]));
        else if (!angeboten && tab >= 0)
            Register->removeTab(tab);
    }
}

int frm_Orvo::TabVonSeite(int seite) const {
    // indexOf gives -1 for a page that is not a tab; a page number outside 0 to 8 makes at()
    // throw.
    return Register->indexOf(seitenRahmen_.at(static_cast<std::size_t>(seite)));
}

QSize frm_Orvo::sizeHint() const {
    // The page control caps its tab row's hint; the window asks for the whole row.
    const QMargins rand = layout()->contentsMargins();
    // The hint is the tab bar's full width plus the layout's side margins and 8 pixels.
    const int tabzeile = Register->tabBar()->sizeHint().width() + rand.left() + rand.right() + 8;
    return QWidget::sizeHint().expandedTo(QSize(tabzeile, 0));
}

void frm_Orvo::Einpassen() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Only a window inside an MDI area is resized.
    if (!sub || !sub->mdiArea()) return;
    // A page built since the last time asks for more room once its layouts have caught up
    // with the controls it showed (the layouts would do so one level per event).
    for (PageScrollArea* rahmen : seitenRahmen_) {
        layoutsNachziehen(*rahmen->widget());
        rahmen->updateGeometry();
    }
    Register->updateGeometry();
    layoutsNachziehen(*this);
    updateGeometry();
    const QSize flaeche = sub->mdiArea()->viewport()->size();
    // The window only grows, up to its hint, and never beyond the area's viewport.
    const QSize ziel = sub->size().expandedTo(sub->sizeHint()).boundedTo(flaeche);
    if (ziel != sub->size()) sub->resize(ziel);
    // A LayoutRequest sent now makes each scroll area fit its page at once, instead of waiting for
    // the event queue.
    for (PageScrollArea* rahmen : seitenRahmen_) {
        QEvent anfrage(QEvent::LayoutRequest);  // the page takes its new size at once
        QCoreApplication::sendEvent(rahmen, &anfrage);
    }
    // Moved back inside the area when the grown window would stick out of it.
    const QPoint zurueck(std::min(0, flaeche.width() - sub->geometry().right() - 1),
                         std::min(0, flaeche.height() - sub->geometry().bottom() - 1));
    if (!zurueck.isNull()) sub->move(sub->pos() + zurueck);
}

bool frm_Orvo::PollZeigen(const PollErgebnis& ergebnis) {
    Geraet::Uhr uhr;
    // The record count before the take-over tells whether the logger block must be redrawn.
    const std::int32_t vorher = geraet_.Info_Datensaetze;
    if (!geraet_.PollUebernehmen(ergebnis, uhr)) return false;
    lbl_OrvoZeit->setText(uhr.text);
    // An empty hatUhr leaves the set button as it is.
    if (uhr.hatUhr) btn_Gleichsetzen->setVisible(*uhr.hatUhr);
    // The logger block is redrawn when the record count changed, and also whenever the tick
    // counter has come back to 0.
    if (vorher != geraet_.Info_Datensaetze || geraet_.EchtzeitZaehler == 0) LoggerAnzeigen();
    return true;
}

void frm_Orvo::InstrumentVerloren() {
    // Address 0 stops all further requests; the pages share this Geraet, so it stops theirs too.
    geraet_.Basisadresse = 0;
    verlorenZeigen();
    // The user's edits are not closed away with the instrument.
    if (!UngeschriebeneSeiten().isEmpty()) {
        offlineZeigen(true);
        return;
    }
    // Without unwritten edits the window closes, with the close handed to WennRuhig rather than
    // done inside this call.
    WennRuhig(this, [this] { FensterSchliessen(); });
}

QStringList frm_Orvo::UngeschriebeneSeiten() const {
    // A file window has an instrument neither to write to nor to lose: its mark is its own.
    if (dateiSeite_ != 0) return {};
    // Only pages 1, 2, 5 and 7 can hold edits not yet written to the instrument, and a page counts
    // only while it is a tab. The names come from the tab captions through LabelText.
    const std::pair<int, bool> seiten[] = {{1, rtSeite_->Ungeschrieben()},
                                           {2, feuchteSeite_->Ungeschrieben()},
                                           {5, loggerIdSeite_->seite().Ungeschrieben()},
                                           {7, druckSeite_->Ungeschrieben()}};
    QStringList namen;
    for (const auto& [seite, ungeschrieben] : seiten)
        if (ungeschrieben && TabVonSeite(seite) >= 0)
            namen << LabelText(Register->tabText(TabVonSeite(seite)));
    return namen;
}

std::vector<QWidget*> frm_Orvo::busBefehle() const {
    // The controls that send to the bus; while offline, busSperre_ locks them as one group.
    std::vector<QWidget*> befehle{btn_Aktualisieren, btn_Gleichsetzen, alarmSeite_,
                                  korrekturSeite_,   materialSeite_,   phSeite_};
    for (const auto& seite : {rtSeite_->BusBefehle(), feuchteSeite_->BusBefehle(),
                              loggerIdSeite_->BusBefehle(), druckSeite_->BusBefehle()})
        befehle.insert(befehle.end(), seite.begin(), seite.end());
    return befehle;
}

void frm_Orvo::offlineZeigen(bool offline) {
    offline_ = offline;
    // The offline caption is the original caption with the offline word in parentheses; going back
    // online restores caption_ exactly.
    setWindowTitle(offline ? caption_ + QStringLiteral(" (") +
                                 EigenerTextVon(EigenerText::Offline) + QLatin1Char(')')
                           : caption_);
    lbl_Offline->setVisible(offline);
    btn_Wiederverbinden->setVisible(offline);
    mnu_DWiederverbinden->setVisible(offline);
    if (offline)
        busSperre_->sperren(busBefehle());
    else
        busSperre_->freigeben();
    CheckMenues();
    Einpassen();  // room for the note without scrolling the page
}

void frm_Orvo::Wiederverbinden() {
    // A fresh Geraet at the remembered address is identified, so geraet_, which the pages share,
    // is not touched until the answer proves to be the same instrument.
    if (!offline_) return;
    Geraet antwortet(instrumentAdresse_);
    antwortet.Titel = geraet_.Titel;
    {
        const BusTransfer transfer(instrumentAdresse_);
        Sanduhr sanduhr;
        const std::int16_t status = antwortet.KanalzahlLesen();
        // An unanswered count leaves the window offline, with a warning.
        if (status == BusStatus::KeineAntwort) {
            Meldung(BusFehlerText(status), MessageIcon::Warning, geraet_.Titel);
            return;
        }
        if (!antwortet.GeraetIdentifizieren()) return;  // told
    }
    // The type id, the identification and the version must all match. Otherwise the warning names
    // the address and the label of the instrument that answered, and the window stays offline.
    if (antwortet.TypId != geraet_.TypId || antwortet.GeraeteKennung != geraet_.GeraeteKennung ||
        antwortet.GeraeteVersion != geraet_.GeraeteVersion) {
        Meldung(EigenerTextVon(EigenerText::AnderesGeraet)
                    .arg(instrumentAdresse_)
                    .arg(antwortet.TypLabel()),
                MessageIcon::Warning, geraet_.Titel);
        return;
    }
    // The restored address lets the pages send again, and offlineZeigen(false) unlocks their
    // controls.
    geraet_.Basisadresse = instrumentAdresse_;
    lbl_Typ->setText(geraet_.TypLabel());
    offlineZeigen(false);
    // These two were disabled by verlorenZeigen, which the bus lock does not undo.
    btn_Aktualisieren->setEnabled(true);
    btn_Gleichsetzen->setEnabled(true);
}

void frm_Orvo::verlorenZeigen() {
    // The type label keeps its first line and gains the lost-instrument text as a second line.
    lbl_Typ->setText(geraet_.TypLabel() + QLatin1Char('\n') + Text(703));
    btn_Aktualisieren->setEnabled(false);
    btn_Gleichsetzen->setEnabled(false);
}

void frm_Orvo::LoggerAnzeigen() {
    const Geraet& g = geraet_;
    QStringList zeilen;
    // The logger block shows one of three cases: no logger, a deactivated logger, or its state,
    // mode, record count and, when there is one, its time span.
    if (!g.IsLogger()) {
        zeilen << Text(706);
    } else if (g.LoggerDeaktiviert()) {
        zeilen << Text(707);
    } else {
        zeilen << (g.IsAktiv ? Text(708) : Text(709));
        zeilen << (g.LoggerZyklisch
                       ? Text(450) + QLatin1Char(' ') + QString::number(g.LoggerZykluszeit) +
                             QLatin1Char(' ') + Text(985)
                       : Text(451) + QLatin1Char(' ') + Text(452));
        // One fixed text for every count: the Czech genitive plural fits 0 and 5 and more.
        zeilen << QString::number(g.Info_Datensaetze) + QLatin1Char(' ') + Text(907);
        // Start and end are shown only when there are records and the end is a positive day
        // number; both are converted from day numbers.
        if (g.Info_Datensaetze > 0 && g.LoggerEnde > 0) {
            const auto zeit = [](double tag) { return DatumZeitText(DatumVonTagzahl(tag)); };
            zeilen << Text(904) + QStringLiteral(": ") + zeit(g.LoggerStart);
            zeilen << Text(905) + QStringLiteral(": ") + zeit(g.LoggerEnde);
        }
    }
    lbl_Logger->setText(zeilen.join(QLatin1Char('\n')));
}

void frm_Orvo::Register_Click(int tab) {
    // A tab that is not found leaves seite at 9, which falls through to the final return.
    int seite = 0;
    while (seite < 9 && TabVonSeite(seite) != tab) ++seite;
    // Pages that read the instrument when they are selected; the others read on a button.
    if (geraet_.Basisadresse == 0) return;
    // Pages 1, 2, 3, 4 and 8 read the instrument when selected and may then need more room. Any
    // other page returns without resizing.
    if (seite == 1)
        rtSeite_->LinRtDarstellen();
    else if (seite == 4)
        alarmSeite_->AlarmSeiteAufbauen();
    else if (seite == 8)
        korrekturSeite_->KorrekturSeiteLesen();
    else if (seite == 2)
        feuchteSeite_->LinMcTabAnzeigen();
    else if (seite == 3)
        materialSeite_->MfMaterialwahlLesen();
    else
        return;
    Einpassen();
}

void frm_Orvo::dateiGespeichert(const QString& datei) {
    rahmen_.UngespeichertSetzen(MyIndex, false);
    Filename = datei;
    // Only a window without an instrument takes the file name as its caption.
    if (geraet_.Basisadresse == 0) setWindowTitle(datei);
    CheckMenues();
}

bool frm_Orvo::CheckKorr() {
    return orvo::CheckKorr(geraet_);
}

void frm_Orvo::CheckMenues() {
    const bool punkte = LinRtAnzahl > 0;
    // Save writes a file window's file; an instrument window saves from its pages.
    const bool speichern = dateiSeite_ != 0 && rahmen_.Ungespeichert(MyIndex);
    // Open is enabled only when the instrument offers page 1, 2 or 7.
    mnu_DOeffnen->setEnabled(geraet_.Seiten[1] || geraet_.Seiten[2] || geraet_.Seiten[7]);
    mnu_DSpeichern->setEnabled(speichern);
    rahmen_.SpeichernMoeglich(speichern);
    mnu_DDrucken->setEnabled(Druckbar());
    rahmen_.DruckenMoeglich(Druckbar());
    // Save As needs curve points, or a window without an instrument.
    mnu_DSpeichernUnter->setEnabled(punkte || geraet_.Basisadresse == 0);
    sicherungsMenue_->Aktualisieren();
}

void frm_Orvo::Aktiviert() {
    rahmen_.FensterAktiviert(MyIndex);
    CheckMenues();
}

bool frm_Orvo::Druckbar() const {
    // Printing needs at least one record on the pH page.
    return phSeite_->seite().DruckDatensaetze() > 0;
}

void frm_Orvo::mnu_DDrucken_Click() {
    if (!Druckbar()) return;
    Druckquelle quelle = phSeite_->seite().Druckdaten(windowTitle(), lbl_Typ->text());
    // The proposed PDF name comes from the instrument's type, its identification and the date.
    quelle.Dateiname = geraet_.DateiVorschlag(QStringLiteral("pdf"));
    frm_Print dialog(std::move(quelle), windowTitle(), rahmen_.rahmenFenster());
    ModalAusfuehren(dialog);
}

bool frm_Orvo::schliessenBestaetigt() {
    const QStringList seiten = UngeschriebeneSeiten();
    if (seiten.isEmpty()) return true;
    // One page that can save to a file offers that first.
    int dateiSeite = 0;
    for (int seite : {1, 2, 7})
        if (seiten.size() == 1 &&
            seiten.front() == LabelText(Register->tabText(TabVonSeite(seite))))
            dateiSeite = seite;
    const QString text = EigenerTextVon(EigenerText::UngeschriebeneSeiten)
                             .arg(windowTitle(), seiten.join(QStringLiteral(", "))) +
                         QLatin1Char('\n') +
                         EigenerTextVon(dateiSeite ? EigenerText::ErstInDateiSpeichern
                                                   : EigenerText::OhneSchreibenSchliessen);
    // The window deletes itself on close, so a close during the question could leave this pointer
    // dangling; QPointer detects that.
    const QPointer<frm_Orvo> selbst(this);
    const MessageAnswer antwort =
        Meldung(text, MessageIcon::Question, windowTitle(),
                dateiSeite ? MessageButtons::YesNoCancel : MessageButtons::YesNo);
    if (!selbst) return false;
    // Without a file page the question is Yes/No, and Yes closes without writing.
    if (dateiSeite == 0) return antwort == MessageAnswer::Yes;
    // With a file page the question is Yes/No/Cancel. No closes, Cancel keeps the window, and Yes
    // shows that page and closes only when its save returns 0.
    if (antwort != MessageAnswer::Yes) return antwort == MessageAnswer::No;
    Register->setCurrentIndex(TabVonSeite(dateiSeite));
    return DateiSpeichernUnter(dateiSeite == 7 ? 2 : 1) == 0;
}

void frm_Orvo::FensterSchliessen() {
    // Inside the MDI area the subwindow is closed, so its frame goes too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frm_Orvo::closeEvent(QCloseEvent* event) {
    // A transfer owns its instrument and the port until it ends; the window goes after it.
    if (BusTransfer::laeuft()) {
        event->ignore();
        WennRuhig(this, [this] { FensterSchliessen(); });
        return;
    }
    if (!schliessenBestaetigt()) {
        event->ignore();
        return;
    }
    // Here Yes saves a file window and keeps it open when the save returns non-zero; No closes in
    // both kinds of window.
    if (rahmen_.Ungespeichert(MyIndex)) {
        const MessageAnswer antwort =
            Meldung(Text(722), MessageIcon::Question, windowTitle(), MessageButtons::YesNo);
        // A file window saves to its file and stays open when that fails; an instrument
        // window has nothing to save to: Yes keeps it open.
        if (antwort == MessageAnswer::Yes &&
            (dateiSeite_ == 0 || DateiSpeichern(windowTitle()) != 0)) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // The frame is told only after acceptance, so it frees the slot only when the window really
    // closes.
    rahmen_.FensterGeschlossen(MyIndex);
}

}  // namespace orvo
