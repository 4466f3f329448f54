// The main window's menus, tool bar and status bar, and their texts in the program's language.
#include "app/MDI.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/UserGuide.h"
#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/ProgramState.h"
#include "bus/Bus.h"
#include "widgets/DialogSupport.h"
#include "widgets/Icons.h"
#include "window/BackupMenu.h"
#include "window/InstrumentWindow.h"
#include "window/PrintDialog.h"

namespace orvo {

// Every action starts with an empty text and an object name. texteSetzen fills in the texts later
// and dereferences these pointers, so this has to run first.
void MDI::menuesAufbauen() {
    auto aktion = [this](QMenu* menue, const char* name) {
        QAction* a = menue->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnu_Datei = menuBar()->addMenu(QString());
    mnu_Datei->setObjectName(QStringLiteral("mnu_Datei"));
    mnu_DOeffnen = aktion(mnu_Datei, "mnu_DOeffnen");
    mnu_DBericht = aktion(mnu_Datei, "mnu_DBericht");
    connect(mnu_DBericht, &QAction::triggered, this, [this] { BerichtAusDatei(this); });
    mnu_Datei->addSeparator();
    mnu_DDruckereinrichtung = aktion(mnu_Datei, "mnu_DDruckereinrichtung");
    connect(mnu_DDruckereinrichtung, &QAction::triggered, this,
            [this] { DruckerSetup(this, windowTitle()); });
    // Entry 0 is the separator above the recent files, made visible by LetzteDateienAktualisieren
    // once a file is listed.
    mnu_DLetzteDatei[0] = mnu_Datei->addSeparator();
    mnu_DLetzteDatei[0]->setObjectName(Feldname("mnu_DLetzteDatei", 0));
    // The loop starts at 0 so the separator gets its name and hidden state too; only entries 1 to
    // 4 are new actions, one per recent file.
    for (int k = 0; k < 5; ++k) {
        if (k > 0) mnu_DLetzteDatei[k] = aktion(mnu_Datei, "");
        mnu_DLetzteDatei[k]->setObjectName(Feldname("mnu_DLetzteDatei", k));
        mnu_DLetzteDatei[k]->setVisible(false);
    }
    // A second, hidden separator stands between the recent files and Exit.
    mnu_Datei->addSeparator()->setVisible(false);
    mnu_DEnde = aktion(mnu_Datei, "mnu_DEnde");
    connect(mnu_DEnde, &QAction::triggered, this, &MDI::Beenden);
    mnu_DOeffnen->setShortcut(QKeySequence::Open);
    mnu_DEnde->setShortcut(BeendenTaste());

    dateiMenueVerbinden();

    mnu_Messgeraet = menuBar()->addMenu(QString());
    mnu_Messgeraet->setObjectName(QStringLiteral("mnu_Messgeraet"));
    mnu_MOeffnen = aktion(mnu_Messgeraet, "mnu_MOeffnen");
    mnu_MOeffnen->setShortcut(QKeySequence::Find);
    connect(mnu_MOeffnen, &QAction::triggered, this, &MDI::OeffnenDialogZeigen);
    mnu_MUebersicht = aktion(mnu_Messgeraet, "mnu_MUebersicht");
    connect(mnu_MUebersicht, &QAction::triggered, this, &MDI::UebersichtZeigen);
    mnu_Messgeraet->addSeparator();
    mnu_MAenderungen = aktion(mnu_Messgeraet, "mnu_MAenderungen");
    connect(mnu_MAenderungen, &QAction::triggered, this, &MDI::AenderungenZeigen);

    mnu_Konfiguration = menuBar()->addMenu(QString());
    mnu_Konfiguration->setObjectName(QStringLiteral("mnu_Konfiguration"));
    mnu_KSchnittstelle = aktion(mnu_Konfiguration, "mnu_KSchnittstelle");
    mnu_KSprache = aktion(mnu_Konfiguration, "mnu_KSprache");
    connect(mnu_KSchnittstelle, &QAction::triggered, this, &MDI::PortDialogZeigen);
    connect(mnu_KSprache, &QAction::triggered, this, &MDI::SprachDialogZeigen);

    // Owned by the frame: the menu bar deletes actions of its own when it is cleared.
    mnu_Ansicht = new QMenu(this);
    mnu_Ansicht->setObjectName(QStringLiteral("mnu_Ansicht"));
    mnu_AAnordnenV = aktion(mnu_Ansicht, "mnu_AAnordnenV");
    mnu_AAnordnenH = aktion(mnu_Ansicht, "mnu_AAnordnenH");
    mnu_AAnordnenC = aktion(mnu_Ansicht, "mnu_AAnordnenC");
    mnu_AAnordnenI = aktion(mnu_Ansicht, "mnu_AAnordnenI");
    // The four arrange actions are paired with their layouts in one table so one loop can connect
    // them all.
    const std::pair<QAction*, Anordnung> anordnungen[] = {
        {mnu_AAnordnenV, Anordnung::Nebeneinander},
        {mnu_AAnordnenH, Anordnung::Untereinander},
        {mnu_AAnordnenC, Anordnung::Ueberlappend},
        {mnu_AAnordnenI, Anordnung::Symbole}};
    for (const auto& [a, wie] : anordnungen)
        connect(a, &QAction::triggered, this, [this, wie = wie] { Anordnen(wie); });
    // The window list is rebuilt every time the View menu opens.
    connect(mnu_Ansicht, &QMenu::aboutToShow, this, &MDI::fensterlisteZeigen);

    // Help holds the user guide (F1) and the about box.
    mnu_Hilfe = menuBar()->addMenu(QString());
    mnu_Hilfe->setObjectName(QStringLiteral("mnu_Hilfe"));
    mnu_Handbuch = aktion(mnu_Hilfe, "mnu_Handbuch");
    mnu_Handbuch->setShortcut(QKeySequence::HelpContents);
    connect(mnu_Handbuch, &QAction::triggered, this,
            [] { HandbuchOeffnen(HandbuchDatei(QCoreApplication::applicationDirPath())); });
    mnu_Info = aktion(mnu_Hilfe, "mnu_Info");
    connect(mnu_Info, &QAction::triggered, this, &MDI::InfoZeigen);
    // Taken once all four top menus are in the bar: File, instrument, configuration and Help. View
    // is not in the bar, so these are the menus MenuesVon restores when no instrument window is
    // active.
    eigeneMenues_ = menuBar()->actions();
}

QList<QAction*> MDI::GemeinsameMenues() const {
    // View is shared with the child windows even though the frame's own bar leaves it out.
    return {mnu_Messgeraet->menuAction(), mnu_Konfiguration->menuAction(),
            mnu_Ansicht->menuAction(), mnu_Hilfe->menuAction()};
}

void MDI::fensterlisteZeigen() {
    // The list of open windows below the arrange commands, the active one checked.
    for (QAction* a : mnu_Ansicht->actions())
        if (a->property("fensterliste").toBool()) delete a;
    const QList<QMdiSubWindow*> fenster = mdiArea->subWindowList();
    // With no windows, only the arrange commands remain, without a separator.
    if (fenster.isEmpty()) return;
    mnu_Ansicht->addSeparator()->setProperty("fensterliste", true);
    int nummer = 1;
    for (QMdiSubWindow* sub : fenster) {
        QAction* a =
            mnu_Ansicht->addAction(QStringLiteral("&%1 %2").arg(nummer++).arg(sub->windowTitle()));
        a->setProperty("fensterliste", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea->activeSubWindow());
        // The sub window is the context object, so the connection ends when that window is
        // deleted.
        connect(a, &QAction::triggered, sub, [this, sub] { mdiArea->setActiveSubWindow(sub); });
    }
}

void MDI::werkzeugleisteAufbauen() {
    QToolBar* leiste = addToolBar(QStringLiteral("Toolbar"));
    leiste->setObjectName(QStringLiteral("Toolbar"));
    leiste->setMovable(false);
    leiste->setIconSize(QSize(24, 24));
    const bool orvo = ProduktName() == QLatin1String("OrvoKonfig");
    // Entry i gives button i. The empty entries at 4, 6 and 8 become separators, and entry 0 is
    // never used.
    const char* const beschreibungen[] = {"",       "open", "save",      "print", "",
                                          "search", "",     "interface", "",      "info"};
    for (int i = 1; i <= 9; ++i) {
        const QString beschreibung = QLatin1String(beschreibungen[i]);
        // Separators are also stored in Toolbar_Button, so every index from 1 to 9 holds an
        // action.
        QAction* a = beschreibung.isEmpty() ? leiste->addSeparator() : leiste->addAction(QString());
        a->setObjectName(Feldname("Toolbar_Button", i));
        if (!beschreibung.isEmpty()) {
            a->setData(beschreibung);
            // Another product of the maker searches with its own picture.
            const QString bild = beschreibung == QLatin1String("search") && !orvo
                                     ? QStringLiteral("search-pamo")
                                     : beschreibung;
            a->setIcon(Symbol(QStringLiteral(":/icons/tool-%1.png").arg(bild)));
            // The description is captured by value, so each button's click reports its own word to
            // Toolbar_ButtonClick.
            connect(a, &QAction::triggered, this,
                    [this, beschreibung] { Toolbar_ButtonClick(beschreibung); });
        }
        Toolbar_Button[static_cast<std::size_t>(i)] = a;
    }
    Toolbar_Uebersicht =
        new QAction(Symbol(QStringLiteral(":/icons/tool-overview.png")), QString(), leiste);
    Toolbar_Uebersicht->setObjectName(QStringLiteral("Toolbar_Uebersicht"));
    // Inserted before separator 6, so the overview button sits right after the search button 5.
    leiste->insertAction(Toolbar_Button[6], Toolbar_Uebersicht);
    connect(Toolbar_Uebersicht, &QAction::triggered, this, &MDI::UebersichtZeigen);
}

void MDI::statusleisteAufbauen() {
    // Panels 1 to 4 are added as permanent widgets, and index 0 of the array stays empty.
    for (int i = 1; i <= 4; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(Feldname("StatusBar_Panel", i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(80);
        statusBar()->addPermanentWidget(panel);
        StatusBar_Panel[static_cast<std::size_t>(i)] = panel;
    }
    auto* uhr = new QTimer(this);
    connect(uhr, &QTimer::timeout, this, &MDI::uhrAktualisieren);
    // The clock ticks every second, and one update runs at once so time and date show before the
    // first tick.
    uhr->start(1000);
    uhrAktualisieren();
}

void MDI::uhrAktualisieren() {
    const QDateTime jetzt = clock().now();
    // Both panels use the short format of the default locale.
    StatusBar_Panel[1]->setText(QLocale().toString(jetzt.time(), QLocale::ShortFormat));
    StatusBar_Panel[2]->setText(QLocale().toString(jetzt.date(), QLocale::ShortFormat));
}

void MDI::texteSetzen() {
    StatusBar_Panel[1]->setToolTip(Text(300));
    StatusBar_Panel[2]->setToolTip(Text(301));
    StatusBar_Panel[3]->setToolTip(Text(302));
    // The port panel shows text 401 followed by the port number.
    StatusBar_Panel[3]->setText(Text(401) + QString::number(ComPort));
    StatusBar_Panel[4]->setText(bus().name());
    // Button numbers: 1 open, 2 save, 3 print, 5 search, 7 interface, 9 info. The separators get
    // no tool tip.
    const std::pair<int, int> tips[] = {{1, 310}, {2, 311}, {3, 316}, {5, 312}, {7, 314}, {9, 315}};
    for (const auto& [knopf, text] : tips)
        Toolbar_Button[static_cast<std::size_t>(knopf)]->setToolTip(Text(text));
    mnu_Datei->setTitle(Text(100));
    mnu_DOeffnen->setText(Text(102));
    mnu_DDruckereinrichtung->setText(Text(108));
    mnu_DBericht->setText(EigenerTextVon(EigenerText::BerichtMenue));
    mnu_DEnde->setText(Text(106));
    mnu_Messgeraet->setTitle(Text(160));
    mnu_MOeffnen->setText(Text(102));
    mnu_MUebersicht->setText(EigenerTextVon(EigenerText::UebersichtMenue));
    Toolbar_Uebersicht->setToolTip(EigenerTextVon(EigenerText::UebersichtTitel));
    mnu_MAenderungen->setText(EigenerTextVon(EigenerText::JournalMenue) + QStringLiteral("..."));
    mnu_Konfiguration->setTitle(Text(150));
    mnu_KSchnittstelle->setText(Text(151));
    mnu_KSprache->setText(Text(152));
    mnu_Ansicht->setTitle(Text(170));
    mnu_AAnordnenV->setText(Text(171));
    mnu_AAnordnenH->setText(Text(172));
    mnu_AAnordnenC->setText(Text(173));
    mnu_AAnordnenI->setText(Text(174));
    mnu_Hilfe->setTitle(Text(203));
    mnu_Handbuch->setText(EigenerTextVon(EigenerText::HandbuchMenue));
    mnu_Info->setText(Text(199));
    // Save and print start disabled until a window enables them through SpeichernMoeglich and
    // DruckenMoeglich.
    Toolbar_Button[2]->setEnabled(false);
    Toolbar_Button[3]->setEnabled(false);
}

void MDI::Toolbar_ButtonClick(const QString& description) {
    // "open" opens a file window, "save" saves the active file window's file, "print"
    // prints the active window's records.
    if (description == QLatin1String("open")) {
        DateiFensterOeffnen();
    } else if (description == QLatin1String("save")) {
        // Save and print act on Orvo_IsActiveForm; with no active window, Fenster gives null and
        // nothing happens.
        if (frm_Orvo* fenster = Fenster(Orvo_IsActiveForm)) fenster->mnu_DSpeichern_Click();
    } else if (description == QLatin1String("print")) {
        if (frm_Orvo* fenster = Fenster(Orvo_IsActiveForm)) fenster->mnu_DDrucken_Click();
    } else if (description == QLatin1String("search"))
        OeffnenDialogZeigen();
    else if (description == QLatin1String("interface"))
        PortDialogZeigen();
    else if (description == QLatin1String("info"))
        InfoZeigen();
}

void MDI::dateiMenueVerbinden() {
    // An empty name makes DateiFensterOeffnen ask for a file.
    connect(mnu_DOeffnen, &QAction::triggered, this, [this] { DateiFensterOeffnen(); });
    for (int k = 1; k <= Einstellungen::RecentFileAnzahl; ++k) {
        QAction* eintrag = mnu_DLetzteDatei[static_cast<std::size_t>(k)];
        connect(eintrag, &QAction::triggered, this,
                [this, eintrag] { DateiFensterOeffnen(eintrag->data().toString()); });
    }
}

}  // namespace orvo
