/*
 * Runs the window of one instrument over the bus, or of one file when the address is 0. The
 * constructor builds page 0's tab and a hidden scroll area for each of pages 1..8, the hidden
 * trend page, the offline row and the File menu with its backup entries. Laden then identifies the
 * instrument, adds the tabs of the pages it offers, and reads the measurements and the logger
 * state. Selecting a tab reads that page from the instrument or starts the trend. CheckMenues
 * keeps the File menu in step with geraet_, dateiSeite_ and the frame's unsaved flag for MyIndex,
 * and closeEvent checks that same state before the window goes.
 */
#include "window/InstrumentWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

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
#include "pages/alarm/AlarmPage.h"
#include "pages/corrections/CorrectionsPage.h"
#include "pages/moisture/MaterialPage.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/phhistory/PhHistoryPage.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "trend/TrendPage.h"
#include "widgets/DialogSupport.h"
#include "widgets/Icons.h"
#include "widgets/PageScrollArea.h"
#include "widgets/ProgressWindow.h"
#include "window/BackupMenu.h"
#include "window/PrintDialog.h"

namespace orvo {

// `address` is kept twice: in geraet_, which the bus work follows, and in instrumentAdresse_,
// which is constant.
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
    // Address 0 opens a file window, whose caption is the file's path. An instrument window starts
    // with no file name.
    Filename = address != 0 ? QString() : caption;
    setProperty("tag", QString::number(slot));
    geraet_.Titel = caption;
    setWindowIcon(Symbol(ProduktName() == QLatin1String("OrvoKonfig")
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
        Seite[static_cast<std::size_t>(i)] = new QWidget;
        Seite[static_cast<std::size_t>(i)]->setObjectName(Feldname("Seite", i));
        seitenRahmen_[static_cast<std::size_t>(i)] =
            new PageScrollArea(Seite[static_cast<std::size_t>(i)], this);
        // Hidden until seitenZeigen or DateiFensterLaden adds it as a tab.
        seitenRahmen_[static_cast<std::size_t>(i)]->hide();
    }
    // Page 0 is the only tab at first; the other pages become tabs once the instrument has said
    // which ones it offers.
    Register->addTab(seitenRahmen_[0], Text(SeitenText[0]));
    seite0Aufbauen();
    // Not a tab until trendSeiteZeigen adds it after an instrument was identified.
    trendSeite_ = new TrendPage(PollIntervallMs, this);
    trendSeite_->hide();
    lbl_Offline = new QLabel(EigenerTextVon(EigenerText::OfflineHinweis), this);
    lbl_Offline->setObjectName(QStringLiteral("lbl_Offline"));
    lbl_Offline->setWordWrap(true);
    btn_Wiederverbinden = new QPushButton(EigenerTextVon(EigenerText::Wiederverbinden), this);
    btn_Wiederverbinden->setObjectName(QStringLiteral("btn_Wiederverbinden"));
    connect(btn_Wiederverbinden, &QPushButton::clicked, this, &frm_Orvo::Wiederverbinden);
    auto* offlineZeile = new QHBoxLayout;
    offlineZeile->addWidget(lbl_Offline, 1);
    offlineZeile->addWidget(btn_Wiederverbinden);
    lbl_Offline->hide();
    btn_Wiederverbinden->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Typ);
    layout->addLayout(offlineZeile);
    layout->addWidget(Register, 1);
    // Connected only after the first addTab. Adding a tab to an empty QTabWidget emits
    // currentChanged, which would otherwise run Register_Click while the window is still being
    // built.
    connect(Register, &QTabWidget::currentChanged, this, &frm_Orvo::Register_Click);
    menuesAufbauen();
}

void frm_Orvo::menuesAufbauen() {
    // Adds an entry to `menue` and names it, so it can be found by object name.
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
    // Slot 0 of the recent-file array is the separator above the list, named and hidden like the
    // entries. Slots 1..4 are the entries that LetzteDateienAnzeigen fills.
    mnu_DLetzteDatei[0] = mnu_Datei->addSeparator();
    for (int k = 0; k < 5; ++k) {
        if (k > 0) mnu_DLetzteDatei[static_cast<std::size_t>(k)] = mnu_Datei->addAction(QString());
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setObjectName(
            Feldname("mnu_DLetzteDatei", k));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setVisible(false);
    }
    mnu_Datei->addSeparator();
    // Hidden here; the entry only matters once the window is offline.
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
    // Quit closes the frame's window, not only this one.
    connect(mnu_DEnde, &QAction::triggered, rahmen_.rahmenFenster(), &QWidget::close);
    // The separator in mnu_DLetzteDatei[0] must exist before the backup menu is built, because its
    // entries are inserted in front of it.
    dateiMenueVerbinden();
    sicherungsMenueAufbauen();
}

void frm_Orvo::sicherungsMenueAufbauen() {
    sicherungsMenue_ = new SicherungsMenue(*this, geraet_, *mnu_Datei, mnu_DLetzteDatei[0]);
    // The page in view reads again what the restore wrote; the others read when selected.
    connect(sicherungsMenue_, &SicherungsMenue::geschrieben, this,
            [this] { Register_Click(Register->currentIndex()); });
}

QList<QAction*> frm_Orvo::Menues() const {
    // This window's File menu comes first, then the frame's shared menus.
    return QList<QAction*>{mnu_Datei->menuAction()} + rahmen_.GemeinsameMenues();
}

void frm_Orvo::LetzteDateienAnzeigen(const QStringList& dateien) {
    // Shows at most four paths, in the given order. For example, with two paths entries 1 and 2
    // get them as text and data, and the separator shows once there is at least one path. Entries
    // beyond dateien.size() are not touched here.
    for (int k = 1; k <= 4 && k <= dateien.size(); ++k) {
        mnu_DLetzteDatei[0]->setVisible(true);
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setText(MenuText(dateien.at(k - 1)));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setData(dateien.at(k - 1));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setVisible(true);
    }
}

// FensterLaedt and laedt_ stay true for the whole load, so Einpassen is held back until both are
// cleared. A Laufzeitfehler from the bus is shown with the title suffix ", Orvo_laden", and the
// load still ends normally.
void frm_Orvo::Laden() {
    FensterLaedt = true;
    laedt_ = true;
    rahmen_.UngespeichertSetzen(MyIndex, false);
    Register->setCurrentIndex(0);
    try {
        // A file window has no instrument to read.
        if (geraet_.Basisadresse != 0) instrumentLaden();
    } catch (const Laufzeitfehler& fehler) {
        Meldung(fehler.meldung(), MessageIcon::Error,
                windowTitle() + QStringLiteral(", Orvo_laden"));
    }
    rahmen_.LetzteDateienAktualisieren();
    FensterLaedt = false;
    laedt_ = false;
    Einpassen();
    Aktiviert();
}

void frm_Orvo::instrumentLaden() {
    // The transfer object spans the whole load, from the channel count to the logger state.
    const BusTransfer transfer(geraet_.Basisadresse);
    std::int16_t status = 0;
    {
        // The progress window lives only in this inner block, so it is gone before the no-answer
        // message appears. It moves to 33 after the channel count, 66 before identification and
        // 100 after the measurements.
        Fortschritt fortschritt(Text(20) + QStringLiteral(": ") + Text(2) + QLatin1Char(' ') +
                                    QString::number(geraet_.Basisadresse),
                                rahmen_.rahmenFenster());
        status = geraet_.KanalzahlLesen();
        fortschritt.setzen(33);
        if (status != BusStatus::KeineAntwort) {
            fortschritt.setzen(66);
            // An instrument that is not identified gets no pages, no grid and no message from
            // here.
            if (geraet_.GeraetIdentifizieren()) {
                lbl_Typ->setText(geraet_.TypLabel());
                seitenZeigen();
                MessgitterAufbauen();
                // A lost connection ends the load: address 0 would reach another instrument.
                if (MesswerteLesen()) {
                    fortschritt.setzen(100);
                    // The logger state is read only after the measurements succeeded. A missing
                    // answer here marks the connection as lost instead of showing the logger.
                    geraet_.LeseLoggerzustand();
                    if (geraet_.LoggerFehler == BusStatus::KeineAntwort) {
                        geraet_.VerbindungVerloren();
                        verlorenZeigen();
                    } else {
                        LoggerAnzeigen();
                    }
                }
                // Clears the curve point count before CheckMenues, which bases Save As on it.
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

// Only pages 1..8 follow the instrument, and page 0 stays. A page that is offered but has no tab
// is appended; a page that has a tab but is no longer offered loses it. For example, Seiten[3]
// true with no tab adds tab "3", and Seiten[5] false with a tab removes it.
void frm_Orvo::seitenZeigen() {
    for (int i = 1; i < 9; ++i) {
        const bool angeboten = geraet_.Seiten[static_cast<std::size_t>(i)];
        const int tab = TabVonSeite(i);
        if (angeboten && tab < 0)
            Register->addTab(seitenRahmen_[static_cast<std::size_t>(i)], Text(SeitenText[i]));
        else if (!angeboten && tab >= 0)
            Register->removeTab(tab);
    }
    angeboteneSeitenBauen();
    if (geraet_.Basisadresse != 0) trendSeiteZeigen();
}

void frm_Orvo::trendSeiteZeigen() {
    // The last tab, after the pages of the instrument.
    if (const int tab = Register->indexOf(trendSeite_); tab >= 0) Register->removeTab(tab);
    Register->addTab(trendSeite_, EigenerTextVon(EigenerText::TrendSeite));
}

// One TrendKanal per channel 1..Kanalzahl, with the channel's texts, decimals and range. A channel
// count of 0 starts the trend with no channels.
void frm_Orvo::trendStarten() {
    std::vector<TrendKanal> kanaele;
    for (int k = 1; k <= geraet_.Kanalzahl; ++k) {
        const Kanal& c = geraet_.kanal(k);
        kanaele.push_back(
            {c.KanalMessartText, c.KanalEinheitText, c.KanalDezimalen, c.KanalMin, c.KanalMax});
    }
    trendSeite_->starten(std::move(kanaele), windowTitle(),
                         geraet_.DateiVorschlag(QStringLiteral("csv")));
}

int frm_Orvo::TabVonSeite(int seite) const {
    // QTabWidget::indexOf gives -1 for a widget that is not one of its tabs.
    return Register->indexOf(seitenRahmen_.at(static_cast<std::size_t>(seite)));
}

// Searches pages 0..8 for the tab. When none matches, for example for the trend tab or tab -1,
// seite ends at 9 and only the trend test can still act. Einpassen runs only after a page actually
// read something.
void frm_Orvo::Register_Click(int tab) {
    int seite = 0;
    while (seite < 9 && TabVonSeite(seite) != tab) ++seite;
    // Pages that read the instrument when they are selected, and the trend, which takes
    // readings from then on; the others read on a button.
    if (geraet_.Basisadresse == 0) return;
    // The trend is checked first, because its tab belongs to no page.
    if (tab >= 0 && Register->widget(tab) == trendSeite_)
        trendStarten();
    else if (seite == 1)
        rtSeite()->LinRtDarstellen();
    else if (seite == 4)
        alarmSeite()->AlarmSeiteAufbauen();
    else if (seite == 8)
        korrekturSeite()->KorrekturSeiteLesen();
    else if (seite == 2)
        feuchteSeite()->LinMcTabAnzeigen();
    else if (seite == 3)
        materialSeite()->MfMaterialwahlLesen();
    else
        return;
    Einpassen();
}

// Clears the unsaved flag and records the file. A file window's title follows the file it was
// saved to.
void frm_Orvo::dateiGespeichert(const QString& datei) {
    rahmen_.UngespeichertSetzen(MyIndex, false);
    Filename = datei;
    if (geraet_.Basisadresse == 0) setWindowTitle(datei);
    CheckMenues();
}

bool frm_Orvo::CheckKorr() {
    return orvo::CheckKorr(geraet_);
}

// Open is enabled when page 1, 2 or 7 is offered. Save needs both a file window and unsaved data.
// Save As, which stays hidden, follows the curve points or address 0.
void frm_Orvo::CheckMenues() {
    const bool punkte = LinRtAnzahl > 0;
    // Save writes a file window's file; an instrument window saves from its pages.
    const bool speichern = dateiSeite_ != 0 && rahmen_.Ungespeichert(MyIndex);
    mnu_DOeffnen->setEnabled(geraet_.Seiten[1] || geraet_.Seiten[2] || geraet_.Seiten[7]);
    mnu_DSpeichern->setEnabled(speichern);
    rahmen_.SpeichernMoeglich(speichern);
    mnu_DDrucken->setEnabled(Druckbar());
    rahmen_.DruckenMoeglich(Druckbar());
    mnu_DSpeichernUnter->setEnabled(punkte || geraet_.Basisadresse == 0);
    // Created in the constructor through menuesAufbauen, so it exists whenever CheckMenues runs.
    sicherungsMenue_->Aktualisieren();
}

void frm_Orvo::Aktiviert() {
    rahmen_.FensterAktiviert(MyIndex);
    CheckMenues();
}

bool frm_Orvo::Druckbar() const {
    // phSeite_ stays null until the pH history page is built, so there is nothing to print before
    // that.
    return phSeite_ && phSeite_->seite().DruckDatensaetze() > 0;
}

void frm_Orvo::mnu_DDrucken_Click() {
    if (!Druckbar()) return;
    Druckquelle quelle = phSeite_->seite().Druckdaten(windowTitle(), lbl_Typ->text());
    // The PDF name is suggested from the instrument, like its other file names.
    quelle.Dateiname = geraet_.DateiVorschlag(QStringLiteral("pdf"));
    frm_Print dialog(std::move(quelle), windowTitle(), rahmen_.rahmenFenster());
    ModalAusfuehren(dialog);
}

// Returns true right away when no page holds unwritten edits. A file-save offer is only made when
// exactly one page is unwritten and its caption is that of page 1, 2 or 7.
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
    // The message box runs its own event loop, and the window may be deleted meanwhile. The guard
    // then makes the answer "do not close".
    const QPointer<frm_Orvo> selbst(this);
    const MessageAnswer antwort =
        Meldung(text, MessageIcon::Question, windowTitle(),
                dateiSeite ? MessageButtons::YesNoCancel : MessageButtons::YesNo);
    if (!selbst) return false;
    // Without a page that can be saved, Yes closes and No keeps the window open.
    if (dateiSeite == 0) return antwort == MessageAnswer::Yes;
    // With a page that can be saved, No closes without saving and Cancel keeps the window open.
    if (antwort != MessageAnswer::Yes) return antwort == MessageAnswer::No;
    Register->setCurrentIndex(TabVonSeite(dateiSeite));
    // Yes shows that page and saves it under a name. The window closes only when the save returns
    // 0; a cancelled dialog (2) or a failed save keeps it open. Page 7 saves a configuration file
    // (2), pages 1 and 2 save type 1.
    return DateiSpeichernUnter(dateiSeite == 7 ? 2 : 1) == 0;
}

// Inside an MDI area, closing the subwindow closes its frame together with this window.
void frm_Orvo::FensterSchliessen() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Three checks run in order: a running bus transfer, unwritten page edits, and unsaved data. The
// frame is told only after the close is accepted.
void frm_Orvo::closeEvent(QCloseEvent* event) {
    // A transfer owns its instrument and the port until it ends; the window goes after it.
    if (BusTransfer::laeuft()) {
        event->ignore();
        // The close is refused now and FensterSchliessen runs again through WennRuhig, so the same
        // checks repeat then.
        WennRuhig(this, [this] { FensterSchliessen(); });
        return;
    }
    if (!schliessenBestaetigt()) {
        event->ignore();
        return;
    }
    // Yes in a file window saves to the path in the title and stays open only when that save
    // fails. In an instrument window Yes keeps the window open, and No closes it in both cases.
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
    rahmen_.FensterGeschlossen(MyIndex);
}

}  // namespace orvo
