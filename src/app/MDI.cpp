#include "app/MDI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "about/AboutBox.h"
#include "app/DialogSupport.h"
#include "app/FileDialogs.h"
#include "app/LanguageDialog.h"
#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/LanguageChoice.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/ProgramState.h"
#include "base/RuntimeError.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusSetup.h"
#include "bus/BusTexts.h"
#include "bus/BusThread.h"
#include "bus/OpenDialog.h"
#include "bus/PortConfig.h"
#include "bus/PortDialog.h"
#include "files/FileFormat.h"
#include "instrument/InstrumentWindow.h"
#include "print/PrintDialog.h"

namespace orvo {
namespace {

MDI* dasHauptfenster = nullptr;

// Never inside another bus operation: the open dialog, a loading window or any transfer
// whose modal loop let the timer fire.
bool pollGesperrt() {
    return OeffnenAktiv || FensterLaedt || BusTransfer::laeuft();
}

constexpr int TwipsProPixel = 15;  // at 96 dpi

QString programmDateiname() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace

MDI& Hauptfenster() {
    return *dasHauptfenster;
}

MDI::MDI(QWidget* parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this)), Timer(new QTimer(this)) {
    dasHauptfenster = this;
    setObjectName(QStringLiteral("MDI"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/orvokonfig.png")));
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdiArea);
    menuesAufbauen();
    werkzeugleisteAufbauen();
    statusleisteAufbauen();
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(800);
    connect(Timer, &QTimer::timeout, this, &MDI::Timer_Timer);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        auto* kind = sub ? qobject_cast<frm_Orvo*>(sub->widget()) : nullptr;
        if (!kind) Orvo_IsActiveForm = 0;
        MenuesVon(kind);
        if (kind) kind->Aktiviert();
    });
}

MDI::~MDI() {
    // The child windows go down with the frame; their last activation signals must not
    // reach a frame that is half gone.
    disconnect(mdiArea, nullptr, this, nullptr);
    if (dasHauptfenster == this) dasHauptfenster = nullptr;
}

void MDI::menuesAufbauen() {
    auto aktion = [this](QMenu* menue, const char* name) {
        QAction* a = menue->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnu_Datei = menuBar()->addMenu(QString());
    mnu_Datei->setObjectName(QStringLiteral("mnu_Datei"));
    mnu_DOeffnen = aktion(mnu_Datei, "mnu_DOeffnen");
    mnu_Datei->addSeparator();
    mnu_DDruckereinrichtung = aktion(mnu_Datei, "mnu_DDruckereinrichtung");
    connect(mnu_DDruckereinrichtung, &QAction::triggered, this,
            [this] { DruckerSetup(this, windowTitle()); });
    mnu_DLetzteDatei[0] = mnu_Datei->addSeparator();
    mnu_DLetzteDatei[0]->setObjectName(Feldname("mnu_DLetzteDatei", 0));
    for (int k = 0; k < 5; ++k) {
        if (k > 0) mnu_DLetzteDatei[k] = aktion(mnu_Datei, "");
        mnu_DLetzteDatei[k]->setObjectName(Feldname("mnu_DLetzteDatei", k));
        mnu_DLetzteDatei[k]->setVisible(false);
    }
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
    const std::pair<QAction*, Anordnung> anordnungen[] = {
        {mnu_AAnordnenV, Anordnung::Nebeneinander},
        {mnu_AAnordnenH, Anordnung::Untereinander},
        {mnu_AAnordnenC, Anordnung::Ueberlappend},
        {mnu_AAnordnenI, Anordnung::Symbole}};
    for (const auto& [a, wie] : anordnungen)
        connect(a, &QAction::triggered, this, [this, wie = wie] { Anordnen(wie); });
    connect(mnu_Ansicht, &QMenu::aboutToShow, this, &MDI::fensterlisteZeigen);

    // Help holds the about box; F1 opens it while no user guide comes with the program.
    mnu_Hilfe = menuBar()->addMenu(QString());
    mnu_Hilfe->setObjectName(QStringLiteral("mnu_Hilfe"));
    mnu_Info = aktion(mnu_Hilfe, "mnu_Info");
    mnu_Info->setShortcut(QKeySequence::HelpContents);
    connect(mnu_Info, &QAction::triggered, this, &MDI::InfoZeigen);
    eigeneMenues_ = menuBar()->actions();
}

QList<QAction*> MDI::GemeinsameMenues() const {
    return {mnu_Messgeraet->menuAction(), mnu_Konfiguration->menuAction(),
            mnu_Ansicht->menuAction(), mnu_Hilfe->menuAction()};
}

void MDI::fensterlisteZeigen() {
    // The list of open windows below the arrange commands, the active one checked.
    for (QAction* a : mnu_Ansicht->actions())
        if (a->property("fensterliste").toBool()) delete a;
    const QList<QMdiSubWindow*> fenster = mdiArea->subWindowList();
    if (fenster.isEmpty()) return;
    mnu_Ansicht->addSeparator()->setProperty("fensterliste", true);
    int nummer = 1;
    for (QMdiSubWindow* sub : fenster) {
        QAction* a =
            mnu_Ansicht->addAction(QStringLiteral("&%1 %2").arg(nummer++).arg(sub->windowTitle()));
        a->setProperty("fensterliste", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea->activeSubWindow());
        connect(a, &QAction::triggered, sub, [this, sub] { mdiArea->setActiveSubWindow(sub); });
    }
}

void MDI::werkzeugleisteAufbauen() {
    QToolBar* leiste = addToolBar(QStringLiteral("Toolbar"));
    leiste->setObjectName(QStringLiteral("Toolbar"));
    leiste->setMovable(false);
    leiste->setIconSize(QSize(24, 24));
    const bool orvo = ProduktName() == QLatin1String("OrvoKonfig");
    const char* const beschreibungen[] = {"",       "open", "save",      "print", "",
                                          "search", "",     "interface", "",      "info"};
    for (int i = 1; i <= 9; ++i) {
        const QString beschreibung = QLatin1String(beschreibungen[i]);
        QAction* a = beschreibung.isEmpty() ? leiste->addSeparator() : leiste->addAction(QString());
        a->setObjectName(Feldname("Toolbar_Button", i));
        if (!beschreibung.isEmpty()) {
            a->setData(beschreibung);
            // Another product of the maker searches with its own picture.
            const QString bild = beschreibung == QLatin1String("search") && !orvo
                                     ? QStringLiteral("search-pamo")
                                     : beschreibung;
            a->setIcon(QIcon(QStringLiteral(":/icons/tool-%1.png").arg(bild)));
            connect(a, &QAction::triggered, this,
                    [this, beschreibung] { Toolbar_ButtonClick(beschreibung); });
        }
        Toolbar_Button[static_cast<std::size_t>(i)] = a;
    }
}

void MDI::statusleisteAufbauen() {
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
    uhr->start(1000);
    uhrAktualisieren();
}

void MDI::uhrAktualisieren() {
    const QDateTime jetzt = clock().now();
    StatusBar_Panel[1]->setText(QLocale().toString(jetzt.time(), QLocale::ShortFormat));
    StatusBar_Panel[2]->setText(QLocale().toString(jetzt.date(), QLocale::ShortFormat));
}

void MDI::texteSetzen() {
    StatusBar_Panel[1]->setToolTip(Text(300));
    StatusBar_Panel[2]->setToolTip(Text(301));
    StatusBar_Panel[3]->setToolTip(Text(302));
    StatusBar_Panel[3]->setText(Text(401) + QString::number(ComPort));
    StatusBar_Panel[4]->setText(bus().name());
    const std::pair<int, int> tips[] = {{1, 310}, {2, 311}, {3, 316}, {5, 312}, {7, 314}, {9, 315}};
    for (const auto& [knopf, text] : tips)
        Toolbar_Button[static_cast<std::size_t>(knopf)]->setToolTip(Text(text));
    mnu_Datei->setTitle(Text(100));
    mnu_DOeffnen->setText(Text(102));
    mnu_DDruckereinrichtung->setText(Text(108));
    mnu_DEnde->setText(Text(106));
    mnu_Messgeraet->setTitle(Text(160));
    mnu_MOeffnen->setText(Text(102));
    mnu_Konfiguration->setTitle(Text(150));
    mnu_KSchnittstelle->setText(Text(151));
    mnu_KSprache->setText(Text(152));
    mnu_Ansicht->setTitle(Text(170));
    mnu_AAnordnenV->setText(Text(171));
    mnu_AAnordnenH->setText(Text(172));
    mnu_AAnordnenC->setText(Text(173));
    mnu_AAnordnenI->setText(Text(174));
    mnu_Hilfe->setTitle(Text(203));
    mnu_Info->setText(Text(199));
    Toolbar_Button[2]->setEnabled(false);
    Toolbar_Button[3]->setEnabled(false);
}

void MDI::Starten(bool busAusEinstellungen) {
    OeffnenAktiv = false;
    FensterLaedt = false;
    Einstellungen::DatumsformatLesen();
    if (SpracheLesen()) {
        ErstStart = true;
        {
            frm_ConfigSprache dialog(this);
            ModalAusfuehren(dialog);
        }
        ErstStart = false;
    }
    SpracheAnwenden(SprachBasis);
    if (busAusEinstellungen) installBus(std::make_unique<BusThread>(BusErstellen({}).bus));
    ComPort = Einstellungen::Port();
    if (ComPort == 0) {
        ErstStart = true;
        frm_ConfigCom dialog(this);
        ModalAusfuehren(dialog);
        // Cancel at first start leaves no port; the next dialog is not a first start.
        ErstStart = false;
    }
    if (BibliothekVeraltet()) Meldung(Text(701), MessageIcon::Information, ProduktName());
    setWindowTitle(programmDateiname() == QLatin1String("OrvoKonfig_QV") ? programmDateiname()
                                                                         : ProduktName());
    SchnittstelleBelegt = false;
    texteSetzen();
    platzierungAnwenden();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    FensterSlots_ = FensterSlots();
    FensterListe.assign(1, nullptr);
    frm_OrvoOeffnen::SucheZuruecksetzen();
    LetzteDateienAktualisieren();
    Timer->start();
}

void MDI::platzierungAnwenden() {
    const Einstellungen::Platzierung standard;
    Einstellungen::Platzierung p = Einstellungen::PlatzierungLesen();
    // Sizes that cannot be a window fall back to the designed ones.
    if (p.sizeX < 200 * TwipsProPixel || p.sizeY < 150 * TwipsProPixel) {
        p.sizeX = standard.sizeX;
        p.sizeY = standard.sizeY;
    }
    QRect rahmen(p.left / TwipsProPixel, p.top / TwipsProPixel, p.sizeX / TwipsProPixel,
                 p.sizeY / TwipsProPixel);
    if (const QScreen* primaer = QGuiApplication::primaryScreen()) {
        // Never larger than the screen; a window stored on a screen that is gone (its
        // title bar on none of them) comes back on the primary one.
        const QRect verfuegbar = primaer->availableGeometry();
        rahmen.setSize(rahmen.size().boundedTo(verfuegbar.size()));
        const QRect titelleiste(rahmen.topLeft(), QSize(rahmen.width(), 40));
        bool sichtbar = false;
        for (const QScreen* bildschirm : QGuiApplication::screens())
            sichtbar = sichtbar || bildschirm->availableGeometry().intersects(titelleiste);
        if (!sichtbar) rahmen.moveTopLeft(verfuegbar.topLeft());
    }
    setGeometry(rahmen);
    // A stored minimised state starts in the designed (maximised) one.
    if (p.state == 0)
        showNormal();
    else
        showMaximized();
}

void MDI::platzierungSpeichern() {
    Einstellungen::Platzierung p;
    p.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect r = geometry();
    p.sizeX = r.width() * TwipsProPixel;
    p.sizeY = r.height() * TwipsProPixel;
    p.left = r.x() * TwipsProPixel;
    p.top = r.y() * TwipsProPixel;
    Einstellungen::PlatzierungSchreiben(p);
}

void MDI::LetzteDateienAktualisieren() {
    const QStringList dateien = Einstellungen::LetzteDateien();
    for (int k = 1; k <= Einstellungen::RecentFileAnzahl && k <= dateien.size(); ++k) {
        mnu_DLetzteDatei[0]->setVisible(true);
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setText(MenuText(dateien.at(k - 1)));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setData(dateien.at(k - 1));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setVisible(true);
    }
    for (int i = 1; i <= FensterSlots_.obergrenze(); ++i)
        if (FensterSlots_.inBenutzung(i) && Fenster(i)) Fenster(i)->LetzteDateienAnzeigen(dateien);
}

int MDI::SlotBelegen() {
    const int slot = FensterSlots_.SlotBelegen();
    if (slot >= static_cast<int>(FensterListe.size()))
        FensterListe.resize(static_cast<std::size_t>(slot) + 1);
    return slot;
}

int MDI::FensterOeffnen(const QString& caption, int address) {
    const int slot = SlotBelegen();
    FensterSlots_[slot].Adresse = address;
    FensterSlots_[slot].Frei = false;
    auto* fenster = new frm_Orvo(*this, slot, caption, address);
    FensterListe[static_cast<std::size_t>(slot)] = fenster;
    QMdiSubWindow* sub = mdiArea->addSubWindow(fenster);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(fenster->windowIcon());
    sub->show();
    fenster->Laden();
    fenster->Einpassen();
    return slot;
}

frm_Orvo* MDI::Fenster(int slot) const {
    if (slot < 1 || slot >= static_cast<int>(FensterListe.size())) return nullptr;
    return FensterListe[static_cast<std::size_t>(slot)];
}

void MDI::NachVorn(int slot) {
    if (frm_Orvo* fenster = Fenster(slot))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()))
            mdiArea->setActiveSubWindow(sub);
}

void MDI::FensterGeschlossen(int slot) {
    Orvo_Aktiv = 0;
    Orvo_IsActiveForm = 0;
    FensterSlots_.freigeben(slot);
    FensterListe[static_cast<std::size_t>(slot)] = nullptr;
    Toolbar_Button[7]->setEnabled(true);
    Toolbar_Button[3]->setEnabled(false);
    OrvoButtonsAus();
    CheckSchnittstelle();
}

void MDI::OrvoButtonsAus() {
    Orvo_Aktiv = FensterSlots_.hoechstesInstrumentFenster();
    Toolbar_Button[2]->setEnabled(false);
    Toolbar_Button[3]->setEnabled(false);
}

void MDI::CheckSchnittstelle() {
    SchnittstelleBelegt = FensterSlots_.InstrumentFensterOffen();
    if (!SchnittstelleBelegt) PortSchliessen();
    Toolbar_Button[7]->setEnabled(!SchnittstelleBelegt);
    mnu_KSchnittstelle->setEnabled(!SchnittstelleBelegt);
}

bool MDI::Ungespeichert(int slot) const {
    return FensterSlots_[slot].Ungespeichert;
}

void MDI::UngespeichertSetzen(int slot, bool ungespeichert) {
    FensterSlots_[slot].Ungespeichert = ungespeichert;
}

void MDI::SpeichernMoeglich(bool moeglich) {
    Toolbar_Button[2]->setEnabled(moeglich);
}

void MDI::DruckenMoeglich(bool moeglich) {
    Toolbar_Button[3]->setEnabled(moeglich);
}

void MDI::FensterAktiviert(int slot) {
    Orvo_IsActiveForm = slot;
    if (FensterSlots_[slot].Adresse == 0)
        OrvoButtonsAus();
    else
        Orvo_Aktiv = slot;
    CheckSchnittstelle();
}

void MDI::MenuesVon(frm_Orvo* kind) {
    menuBar()->clear();
    menuBar()->addActions(kind ? kind->Menues() : eigeneMenues_);
}

void MDI::Toolbar_ButtonClick(const QString& description) {
    // "open" opens a file window, "save" saves the active file window's file, "print"
    // prints the active window's records.
    if (description == QLatin1String("open")) {
        DateiFensterOeffnen();
    } else if (description == QLatin1String("save")) {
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
    connect(mnu_DOeffnen, &QAction::triggered, this, [this] { DateiFensterOeffnen(); });
    for (int k = 1; k <= Einstellungen::RecentFileAnzahl; ++k) {
        QAction* eintrag = mnu_DLetzteDatei[static_cast<std::size_t>(k)];
        connect(eintrag, &QAction::triggered, this,
                [this, eintrag] { DateiFensterOeffnen(eintrag->data().toString()); });
    }
}

void MDI::DateiFensterOeffnen(const QString& datei) {
    QString name = datei;
    if (name.isEmpty()) {
        const auto gewaehlt =
            dateiDialoge().Oeffnen(this, Text(9), EigenerTextVon(EigenerText::GeraeteDateiFilter));
        if (!gewaehlt) return;
        name = *gewaehlt;
    }
    int fehler = 0;
    const auto inhalt = GeraeteDateiLesen(name, fehler);
    if (!inhalt && fehler == Fehlernummer::DateiNichtGefunden) {
        Meldung(Text(719), MessageIcon::Warning, Text(310));
        return;
    }
    if (!inhalt) {
        Meldung(Text(724) + QLatin1Char('\r') + Laufzeitfehler(fehler).meldung(),
                MessageIcon::Error, Text(639));
        return;
    }
    const int seite = DateiInhaltsSeite(*inhalt);
    if (seite == 0) {
        Meldung(Text(724), MessageIcon::Warning, Text(639));
        return;
    }
    frm_Orvo* fenster = Fenster(FensterOeffnen(name, 0));
    // A window that could take nothing of its file has nothing to show.
    if (fenster && !fenster->DateiFensterLaden(name, seite)) fenster->FensterSchliessen();
}

bool MDI::DateiFensterOffen(const QString& datei, int ausser) const {
    for (int i = 1; i <= FensterSlots_.obergrenze(); ++i)
        if (i != ausser && FensterSlots_.inBenutzung(i) && FensterSlots_[i].Adresse == 0 &&
            Fenster(i) && Fenster(i)->windowTitle() == datei)
            return true;
    return false;
}

void MDI::OeffnenDialogZeigen() {
    if (!oeffnenDialog_) oeffnenDialog_ = new frm_OrvoOeffnen(this);
    oeffnenDialog_->Zeigen();
}

void MDI::PortDialogZeigen() {
    frm_ConfigCom dialog(this);
    if (ModalAusfuehren(dialog) == QDialog::Accepted)
        StatusBar_Panel[3]->setText(Text(401) + QString::number(ComPort));
}

void MDI::SprachDialogZeigen() {
    frm_ConfigSprache dialog(this);
    ModalAusfuehren(dialog);
}

void MDI::InfoZeigen() {
    frm_SoftInfo dialog(this);
    ModalAusfuehren(dialog);
}

void MDI::Beenden() {
    // With windows open Exit does nothing; without, the program ends at once.
    if (!FensterOffen()) QCoreApplication::exit(0);
}

void MDI::Anordnen(Anordnung wie) {
    switch (wie) {
        case Anordnung::Nebeneinander:
        case Anordnung::Untereinander: {
            QList<QMdiSubWindow*> fenster;
            for (QMdiSubWindow* sub : mdiArea->subWindowList())
                if (!sub->isMinimized()) fenster.append(sub);
            if (fenster.isEmpty()) return;
            const QRect flaeche = mdiArea->viewport()->rect();
            const int n = static_cast<int>(fenster.size());
            for (int i = 0; i < n; ++i) {
                fenster[i]->showNormal();
                if (wie == Anordnung::Nebeneinander)
                    fenster[i]->setGeometry(flaeche.width() * i / n, 0, flaeche.width() / n,
                                            flaeche.height());
                else
                    fenster[i]->setGeometry(0, flaeche.height() * i / n, flaeche.width(),
                                            flaeche.height() / n);
            }
            break;
        }
        case Anordnung::Ueberlappend:
            mdiArea->cascadeSubWindows();
            break;
        case Anordnung::Symbole: {  // the minimised windows in a row along the bottom
            int x = 0;
            for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
                if (!sub->isMinimized()) continue;
                sub->move(x, mdiArea->viewport()->height() - sub->height());
                x += sub->width();
            }
            break;
        }
    }
}

void MDI::Timer_Timer() {
    // A tick still running when the next one is due is skipped, not queued.
    if (pollLaeuft_ || pollGesperrt() || Orvo_Aktiv == 0) return;
    pollLaeuft_ = true;
    pollAb(1);
}

void MDI::pollAb(int ab) {
    for (int i = ab; i <= FensterSlots_.obergrenze() && !pollGesperrt(); ++i) {
        if (!FensterSlots_.inBenutzung(i) || FensterSlots_[i].Adresse == 0) continue;
        frm_Orvo* fenster = Fenster(i);
        // A window that lost its instrument (address 0) is no longer polled.
        if (!fenster || fenster->Basisadresse() == 0 || fenster->LeseAktiv()) continue;
        auto ergebnis = std::make_shared<PollErgebnis>();
        bus().imHintergrund(
            [auftrag = fenster->Abfrageauftrag(), ergebnis](Bus& leitung) {
                // Also a transfer begun after this window was handed over keeps the poll
                // off the bus; one begun from here on waits for this window's requests.
                if (BusTransfer::laeuft()) return;
                try {
                    *ergebnis = FensterAbfragen(leitung, auftrag);
                } catch (...) {
                    // A failing tick ends silently; the next one tries again.
                }
            },
            [mdi = QPointer<MDI>(this), fenster = QPointer<frm_Orvo>(fenster), i, ergebnis] {
                if (mdi) mdi->PollErgebnisZeigen(fenster, i, *ergebnis);
            });
        return;
    }
    pollLaeuft_ = false;
}

void MDI::PollErgebnisZeigen(frm_Orvo* fenster, int slot, const PollErgebnis& ergebnis) {
    if (!ergebnis.gelesen) {
        pollLaeuft_ = false;
        return;
    }
    // A transfer owns its instrument: what the poll found while one runs, or read before
    // one began, is not taken over (it may say the instrument is lost, or hold a logger
    // state older than the transfer's); the next tick reads this window afresh. The tick
    // goes on with the next window unless a transfer still runs.
    if (BusTransfer::laeuft() || ergebnis.transferStand != TransferStand()) {
        pollAb(slot + 1);
        return;
    }
    try {
        // A window closed or lost meanwhile has nothing more to show.
        if (fenster && fenster->Basisadresse() != 0 && !fenster->PollZeigen(ergebnis))
            fenster->InstrumentVerloren();
    } catch (...) {
        pollLaeuft_ = false;
        return;
    }
    pollAb(slot + 1);
}

void MDI::closeEvent(QCloseEvent* event) {
    // Nothing closes under a running transfer; the program ends once it is done.
    if (BusTransfer::laeuft()) {
        event->ignore();
        WennRuhig(this, [this] { close(); });
        return;
    }
    mdiArea->closeAllSubWindows();
    platzierungSpeichern();
    if (FensterOffen()) {  // a child refused to close
        event->ignore();
        return;
    }
    PortSchliessen();
    if (oeffnenDialog_) oeffnenDialog_->close();
    event->accept();
}

}  // namespace orvo
