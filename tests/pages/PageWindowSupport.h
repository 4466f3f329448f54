#pragma once
// Shared by the window tests of the instrument window's pages: the main window started on
// a simulated bus that the test describes, with one instrument window open on it, active,
// and the poll stopped so that only the test talks to the bus.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <string>

#include "BusFixture.h"
#include "GuiFixture.h"
#include "app/MDI.h"
#include "window/InstrumentWindow.h"

namespace orvo::test {

// The description of the demo bus the program has built in.
inline std::string DemoBus() {
    QFile datei(QStringLiteral(":/bus/demo.json"));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
    return datei.readAll().toStdString();
}

// Lets the event loop run what the operation left for it (a lost window closes there).
inline void Nachlaufen() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes the top-level window active as a click on it would: the main window here is never
// on a screen, so the platform does not.
inline bool Aktivieren(QWidget& fenster) {
    QApplication::setActiveWindow(fenster.window());
    return fenster.isActiveWindow();
}

// Keeps the windows of a test from being drawn: they are shown as far as the widgets can
// tell, but the requests to bring the screen up to date are dropped. The tests look at what
// the controls hold; drawing every change (a progress bar per request) was most of their
// time. An explicit grab() still draws.
inline bool OhneZeichnen(QObject*, QEvent* event) {
    return event->type() == QEvent::UpdateRequest;
}

// The main window started on a simulated bus that the test describes, with the poll stopped
// so that only the test talks to the bus. A failure sweep keeps one for all its instrument
// windows, each on a fresh simulator (`neuerBus`).
class Hauptfenster {
  public:
    explicit Hauptfenster(const std::string& json)
        : dienste(SimulatorFrom(json.c_str())), sim(dienste.services.simulator) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        storeSetting(QStringLiteral("International/Language"), QStringLiteral("ENG"));
        storeSetting(QStringLiteral("Interface/Port"), QStringLiteral("2"));
        mdi = std::make_unique<MDI>();
        // Never on a screen, so the platform neither places nor activates it.
        mdi->setAttribute(Qt::WA_DontShowOnScreen);
        {
            ModalDialogDriver dialoge;
            mdi->Starten(false);
            EXPECT_TRUE(dialoge.seen.empty());
        }
        mdi->Timer->stop();
        EXPECT_EQ(sim->KLOpenCom(2, 4800, 8), 0);
    }
    ~Hauptfenster() {
        fensterSchliessen();
        mdi.reset();
        QLocale::setDefault(alteLocale_);
    }
    Hauptfenster(const Hauptfenster&) = delete;
    Hauptfenster& operator=(const Hauptfenster&) = delete;

    // Closes the instrument and file windows as an accepted close does. Child windows go
    // while the main window is whole.
    void fensterSchliessen() {
        for (QMdiSubWindow* sub : mdi->mdiArea->subWindowList()) {
            auto* fenster = qobject_cast<frm_Orvo*>(sub->widget());
            // One that closed itself has left its slot already, which may be another's now.
            if (fenster && mdi->Fenster(fenster->MyIndex) == fenster)
                mdi->FensterGeschlossen(fenster->MyIndex);
            delete sub;
        }
    }

    // A fresh simulator from the description in place of the current one, with its port
    // open, and no message or answer left from before; the windows are closed first.
    void neuerBus(const std::string& json) {
        fensterSchliessen();
        auto neu = SimulatorFrom(json.c_str());
        sim = dienste.services.simulator = neu.get();
        installBus(std::move(neu));
        EXPECT_EQ(sim->KLOpenCom(2, 4800, 8), 0);
        dienste.services.messages->shown.clear();
        dienste.services.messages->answers.clear();
    }

  private:
    QLocale alteLocale_;
    AnwendungsFilter ohneZeichnen_{OhneZeichnen};

  public:
    GuiServices dienste;
    sim::Simulator* sim;
    std::unique_ptr<MDI> mdi;
};

// One instrument window open on the main window, active.
class OffenesFenster {
  public:
    // On a main window of its own.
    OffenesFenster(const std::string& json, int adresse)
        : OffenesFenster(std::make_unique<Hauptfenster>(json), nullptr, adresse) {}
    // On a main window it shares, whose windows close when this goes.
    OffenesFenster(Hauptfenster& haupt, int adresse) : OffenesFenster(nullptr, &haupt, adresse) {}
    ~OffenesFenster() { haupt_.fensterSchliessen(); }
    OffenesFenster(const OffenesFenster&) = delete;
    OffenesFenster& operator=(const OffenesFenster&) = delete;

    // Selects a tab of the instrument window as a click on it does; controls created for
    // it show once the events queued meanwhile have run.
    void seiteWaehlen(int seite) {
        ASSERT_GE(fenster->TabVonSeite(seite), 0) << "page " << seite << " is no tab";
        fenster->Register->setCurrentIndex(fenster->TabVonSeite(seite));
        QCoreApplication::processEvents();
    }

    // A click where the user clicks: on a check box's or an option's indicator, in a
    // button's middle.
    void klicken(const QString& name) {
        auto& knopf = feld<QAbstractButton>(name);
        QPoint wo = knopf.rect().center();
        QStyleOptionButton stil;
        stil.initFrom(&knopf);
        if (qobject_cast<QCheckBox*>(&knopf))
            wo = knopf.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &stil, &knopf).center();
        else if (qobject_cast<QRadioButton*>(&knopf))
            wo = knopf.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &stil, &knopf).center();
        QTest::mouseClick(&knopf, Qt::LeftButton, {}, wo);
    }

    template <typename T>
    T& feld(const QString& name) {
        return control<T>(*fenster, name);
    }
    // How many controls of the window are elements of the named control array.
    int elemente(const QString& name) const {
        const QRegularExpression muster(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(name) + QStringLiteral("\\(\\d+\\)")));
        int n = 0;
        for (const QWidget* w : fenster->findChildren<QWidget*>())
            if (muster.match(w->objectName()).hasMatch()) ++n;
        return n;
    }
    const std::vector<ShownMessage>& meldungen() const { return dienste.services.messages->shown; }

  private:
    OffenesFenster(std::unique_ptr<Hauptfenster> eigenes, Hauptfenster* geteilt, int adresse)
        : eigenes_(std::move(eigenes)),
          haupt_(geteilt ? *geteilt : *eigenes_),
          dienste(haupt_.dienste),
          sim(haupt_.sim),
          mdi(haupt_.mdi) {
        fenster =
            mdi->Fenster(mdi->FensterOeffnen(QStringLiteral("Orvo %1").arg(adresse), adresse));
        EXPECT_NE(fenster, nullptr);
        EXPECT_TRUE(Aktivieren(*mdi));
        EXPECT_TRUE(dienste.services.messages->shown.empty());
        sim->protokollLeeren();
    }

    std::unique_ptr<Hauptfenster> eigenes_;
    Hauptfenster& haupt_;

  public:
    GuiServices& dienste;
    sim::Simulator* sim;  // the main window's, which stays for the life of this window
    std::unique_ptr<MDI>& mdi;
    frm_Orvo* fenster = nullptr;
};

}  // namespace orvo::test
