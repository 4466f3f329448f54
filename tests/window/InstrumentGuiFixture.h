#pragma once
// Shared by the open dialog and instrument window tests: a started main window on a
// simulated bus with the program's shared state put back, the open dialog driven the way
// the user drives it, and the instrument windows it opened.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "GuiFixture.h"
#include "GuiSupport.h"
#include "TestSupport.h"
#include "app/MDI.h"
#include "app/OpenDialog.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/ProgramState.h"
#include "bus/InstrumentSearch.h"
#include "window/InstrumentWindow.h"

namespace orvo::test {

// Closes a modal dialog that is still up long after the test should have ended it, so
// that a failing test cannot hang; such a dialog is listed in `geschlossen`.
class DialogWache {
  public:
    DialogWache() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                ticks_ = 0;
                return;
            }
            if (++ticks_ < 600) return;
            geschlossen.push_back(dialog->objectName());
            ticks_ = 0;
            dialog->done(QDialog::Rejected);
        });
        timer_.start();
    }
    DialogWache(const DialogWache&) = delete;
    DialogWache& operator=(const DialogWache&) = delete;

    std::vector<QString> geschlossen;

  private:
    QTimer timer_;
    int ticks_ = 0;
};

// A control by its objectName; a missing one fails the test and gives nothing (usable
// inside the dialog's event loop, where an exception must not pass).
template <typename T>
T* finde(const QObject& fenster, const QString& name) {
    T* gefunden = fenster.findChild<T*>(name);
    if (!gefunden) ADD_FAILURE() << "no control " << name.toStdString();
    return gefunden;
}

// Clicks a button as the user does; a check box on its indicator.
inline void klicken(QAbstractButton* knopf) {
    if (!knopf) return;
    QPoint wo = knopf->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(knopf)) {
        QStyleOptionButton option;
        option.initFrom(box);
        wo = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(knopf, Qt::LeftButton, {}, wo);
}

inline void klicken(const QObject& fenster, const QString& name) {
    klicken(finde<QAbstractButton>(fenster, name));
}

// The check boxes of the open dialog as the user sees them.
struct Kaestchen {
    std::vector<QString> namen;
    std::vector<QString> texte;
    std::vector<bool> angekreuzt;
};

inline Kaestchen KaestchenVon(const frm_OrvoOeffnen& dialog) {
    Kaestchen k;
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(&dialog)) continue;
        k.namen.push_back(box->objectName());
        k.texte.push_back(box->text());
        k.angekreuzt.push_back(box->isChecked());
    }
    return k;
}

// The main window started on the test's bus with a known user's settings (English, COM2);
// its poll timer is stopped so that only the test ticks it.
class InstrumentGuiTest : public ::testing::Test {
  protected:
    explicit InstrumentGuiTest(const char* json) : dienste(SimulatorFrom(json)) {
        sim = dienste.simulator;
        meldungen = &dienste.messages->shown;
        storeSetting(QStringLiteral("International/Language"), QStringLiteral("ENG"));
        storeSetting(QStringLiteral("Interface/Port"), QStringLiteral("2"));
        mdi.Starten(false);
        mdi.Timer->stop();
        // Dates as "dd.MM.yyyy" in the program's own format, the system's as in the UK.
        DatumsFolge = 1;
        DatumsTrenner = QStringLiteral(".");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(ComPort, 2);
        EXPECT_TRUE(meldungen->empty());
        sim->protokollLeeren();
    }

    ~InstrumentGuiTest() override {
        // Child windows go while the main window is whole.
        for (QMdiSubWindow* sub : mdi.mdiArea->subWindowList()) delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(alteLocale_);
    }

    // Brings up the open dialog through `ausloeser` (the tool bar's search button unless
    // told otherwise) and runs `aktion` in it once its search is over. Without an action
    // the dialog has to go by itself.
    void dialogZeigen(const std::function<void(frm_OrvoOeffnen&)>& aktion,
                      QAction* ausloeser = nullptr) {
        auto gueltig = std::make_shared<bool>(true);
        auto lief = std::make_shared<bool>(false);
        if (aktion)
            BeiDialog([aktion, gueltig, lief](QDialog& d) {
                nachDerSuche(qobject_cast<frm_OrvoOeffnen*>(&d), aktion, gueltig, lief);
            });
        DialogWache wache;
        (ausloeser ? ausloeser : mdi.Toolbar_Button[5])->trigger();
        *gueltig = false;
        EXPECT_TRUE(wache.geschlossen.empty()) << "a dialog was left open";
        if (aktion) {
            EXPECT_TRUE(*lief) << "the open dialog did not come up";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens every instrument the search finds, as OK in the open dialog does.
    void alleOeffnen() {
        dialogZeigen([](frm_OrvoOeffnen& d) { klicken(d, QStringLiteral("btn_Ok")); });
    }

    // The instrument windows in the main window, in the order they were opened.
    std::vector<frm_Orvo*> fenster() const {
        std::vector<frm_Orvo*> liste;
        for (QMdiSubWindow* sub : mdi.mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (auto* f = qobject_cast<frm_Orvo*>(sub->widget())) liste.push_back(f);
        return liste;
    }

    frm_Orvo* aktivesFenster() const {
        QMdiSubWindow* sub = mdi.mdiArea->activeSubWindow();
        return sub ? qobject_cast<frm_Orvo*>(sub->widget()) : nullptr;
    }

    // The bus addresses asked for a function since the log was last cleared, in order.
    std::vector<int> adressenVon(int funktion) const {
        std::vector<int> liste;
        for (const sim::Anfrage& a : sim->protokoll())
            if (a.function == funktion) liste.push_back(a.address);
        return liste;
    }

    QLocale alteLocale_;
    SharedStateReset zustand;
    ServiceFixture dienste;
    MDI mdi;
    sim::Simulator* sim = nullptr;
    std::vector<ShownMessage>* meldungen = nullptr;

  private:
    // The dialog searches when it comes up, and lets events run meanwhile; the action waits
    // until the search is over.
    static void nachDerSuche(QPointer<frm_OrvoOeffnen> dialog,
                             std::function<void(frm_OrvoOeffnen&)> aktion,
                             std::shared_ptr<bool> gueltig, std::shared_ptr<bool> lief) {
        QTimer::singleShot(0, qApp, [dialog, aktion, gueltig, lief] {
            if (!*gueltig || !dialog) return;
            if (!dialog->pic_Wait->isHidden()) {
                nachDerSuche(dialog, aktion, gueltig, lief);
                return;
            }
            *lief = true;
            aktion(*dialog);
        });
    }
};

}  // namespace orvo::test
