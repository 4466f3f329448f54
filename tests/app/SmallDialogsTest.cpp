// The small dialogs: language choice, port configuration, value editor, progress window and
// about box, each shown and clicked as the user does.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <stdexcept>
#include <tuple>

#include "GuiFixture.h"
#include "app/AboutBox.h"
#include "app/LanguageDialog.h"
#include "app/PortDialog.h"
#include "base/Einstellungen.h"
#include "base/ProgramInfo.h"
#include "bus/BusTexts.h"
#include "bus/PortConfig.h"
#include "widgets/DialogSupport.h"
#include "widgets/ProgressWindow.h"
#include "widgets/ValueEditor.h"

namespace orvo {
namespace {

using test::ModalDialogDriver;
using test::storedSetting;
using test::storeSetting;

// --- Language dialog --------------------------------------------------------------------

class LanguageDialogTest : public ::testing::Test {
  protected:
    // Each test gets its own GUI services. The tests read the message boxes recorded in
    // env.services.messages and the bus simulator in env.services.simulator.
    test::GuiServices env;
};

TEST_F(LanguageDialogTest, AsksInAllThreeLanguagesAndOnlyItsButtonsEndIt) {
    frm_ConfigSprache dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), ProduktName());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& query = test::control<QLabel>(dialog, Feldname("lbl_Query", i));
        const auto& button = test::control<QPushButton>(dialog, Feldname("btn_Language", i));
        // The query ids step by 1000 per language: i = 0 gives 1799, i = 1 gives 2799 and i = 2
        // gives 3799, while the button captions are ids 0, 1 and 2.
        EXPECT_EQ(query.text(), TextVonId(1799 + 1000 * i));
        EXPECT_EQ(button.text(), TextVonId(i));
        EXPECT_FALSE(query.text().isEmpty());
        EXPECT_FALSE(button.text().isEmpty());
    }
    // Keeps the per-index checks from passing trivially if the captions all came out as one shared
    // text.
    EXPECT_NE(TextVonId(0), TextVonId(2));
    // Escape must not end the dialog, so a language can only be chosen through one of the three
    // buttons, and no further button such as Cancel may exist.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 3);
}

TEST_F(LanguageDialogTest, ChoosingALanguageStoresAndWarnsAsTheMomentRequires) {
    struct Case {
        const char* name;
        bool firstStart;
        // base is the language applied before the dialog is built; baseAfter is the one expected
        // after the click.
        int base;
        int button;
        const char* stored;  // nullptr: nothing stored
        int messageBase;     // language of text 700; 0: no message
        int baseAfter;
    };
    // While running, choosing a different language stores its code and shows text 700 in the
    // chosen language, but the current language stays; choosing the active one stores nothing and
    // shows nothing. At first start the choice is stored and applied at once, with no message.
    const Case cases[] = {
        {"same language while running", false, texts::EnglishBase, 1, nullptr, 0,
         texts::EnglishBase},
        {"German again while running", false, texts::GermanBase, 0, nullptr, 0, texts::GermanBase},
        {"Czech while running", false, texts::EnglishBase, 2, "CZH", texts::CzechBase,
         texts::EnglishBase},
        {"English while running German", false, texts::GermanBase, 1, "ENG", texts::EnglishBase,
         texts::GermanBase},
        {"same language at first start", true, texts::EnglishBase, 1, "ENG", 0, texts::EnglishBase},
        {"Czech at first start", true, texts::EnglishBase, 2, "CZH", 0, texts::CzechBase},
        {"German at first start", true, texts::CzechBase, 0, "DEU", 0, texts::GermanBase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the International group and clearing the message log makes each case start with
        // nothing stored and nothing shown, so one case cannot leak into the next.
        test::productStore().remove(QStringLiteral("International"));
        env.services.messages->shown.clear();
        // The current language and ErstStart are global state, so both are set before the dialog
        // is built and clicked.
        SpracheAnwenden(c.base);
        ErstStart = c.firstStart;

        frm_ConfigSprache dialog;
        dialog.show();
        QTest::mouseClick(&test::control<QPushButton>(dialog, Feldname("btn_Language", c.button)),
                          Qt::LeftButton);

        // Any language button closes the dialog as accepted, and the first-start flag is cleared
        // in every case.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(ErstStart);
        EXPECT_EQ(SprachBasis, c.baseAfter);
        const QVariant stored = storedSetting(QStringLiteral("International/Language"));
        if (c.stored) {
            EXPECT_EQ(stored, QLatin1String(c.stored));
        } else {
            // An invalid QVariant means the key is absent; if something was stored, the streamed
            // text shows what it was.
            EXPECT_FALSE(stored.isValid()) << stored.toString().toStdString();
        }
        const auto& shown = env.services.messages->shown;
        if (c.messageBase == 0) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            // For the Czech case the expected text is TextVonId(CzechBase + 700), so the notice
            // appears in the newly chosen language, not the one still active.
            EXPECT_EQ(shown[0].text, TextVonId(c.messageBase + 700));
            EXPECT_EQ(shown[0].icon, MessageIcon::Information);
            EXPECT_EQ(shown[0].title, ProduktName());
        }
    }
}

// --- Port configuration -----------------------------------------------------------------

using PortEvent = std::tuple<bool, int, int, int, int>;  // open, port, speed, mode, status

// Flattens the simulator's port log into tuples, so a whole sequence of opens and closes can be
// compared in one EXPECT_EQ.
std::vector<PortEvent> portEvents(const sim::Simulator& s) {
    std::vector<PortEvent> events;
    for (const sim::Portereignis& e : s.portProtokoll())
        events.emplace_back(e.oeffnen, e.port, e.speed, e.mode, e.status);
    return events;
}

TEST(PortOpening, FallsBackToTheSlowSpeedOnlyWhenTheProbeSaysWrongSpeed) {
    struct Case {
        const char* name;
        const char* description;
        int port;
        int probeStatus;
        std::vector<PortEvent> events;
        int status;
    };
    // A close event carries zeros in every field, so this one value matches any close.
    const PortEvent close{false, 0, 0, 0, 0};
    // Only probe status -32 makes PortOeffnen close the port and reopen it at 3840 with mode 10.
    // Status -23 (nothing at address 1) and 0 keep the first opening at 4800 with mode 8. A port
    // missing from the simulator's list opens with status -1, and no close follows.
    const Case cases[] = {
        {"slow bus",
         R"({"speed": 3840, "instruments": [{"address": 1, "typeId": "32500123"}]})",
         2,
         -32,
         {{true, 2, 4800, 8, 0}, close, {true, 2, 3840, 10, 0}},
         0},
        {"nothing at address 1",
         R"({"instruments": [{"address": 5, "typeId": "32500123"}]})",
         2,
         -23,
         {{true, 2, 4800, 8, 0}},
         0},
        {"instrument at address 1",
         R"({"instruments": [{"address": 1, "typeId": "32500123"}]})",
         2,
         0,
         {{true, 2, 4800, 8, 0}},
         0},
        {"port that does not open",
         R"({"ports": [1, 2], "instruments": [{"address": 1, "typeId": "32500123"}]})",
         3,
         -20,
         {{true, 3, 4800, 8, -1}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GuiServices env(test::SimulatorFrom(c.description));
        const sim::Simulator& s = *env.services.simulator;

        // PortOeffnen returns the opening status: 0 even when the probe fails or falls back, and
        // -1 when the port itself does not open.
        EXPECT_EQ(PortOeffnen(c.port), c.status);
        EXPECT_EQ(portEvents(s), c.events);
        // In every case exactly one request is logged: the probe of address 1 with function 0,
        // carrying the status set up for that case, even when the opening failed.
        ASSERT_EQ(s.protokoll().size(), 1u);
        EXPECT_EQ(s.protokoll()[0].address, 1);
        EXPECT_EQ(s.protokoll()[0].function, 0);
        EXPECT_EQ(s.protokoll()[0].status, c.probeStatus);
    }
}

class PortDialogTest : public ::testing::Test {
  protected:
    // Matches the entry by its "COMn:" prefix, because the item text also carries the port's name.
    // A missing port fails the test and returns without changing the selection.
    void select(frm_ConfigCom& dialog, int port) {
        QComboBox& combo = test::control<QComboBox>(dialog, QStringLiteral("cmb_ComPorts"));
        const int i = combo.findText(QStringLiteral("COM%1:").arg(port), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << port;
        combo.setCurrentIndex(i);
    }
    static void clickOk(frm_ConfigCom& dialog) {
        QTest::mouseClick(&test::control<QPushButton>(dialog, QStringLiteral("btn_Ok")),
                          Qt::LeftButton);
    }
    static QString nameBox(frm_ConfigCom& dialog) {
        return test::control<QLineEdit>(dialog, QStringLiteral("txb_PortBezeichnung")).text();
    }

    test::GuiServices env;
    // This is a reference into env, so it must be declared after env to bind to an already built
    // simulator.
    sim::Simulator& simulator = *env.services.simulator;
};

TEST_F(PortDialogTest, PreselectsTheConfiguredPortOrTheFirstAndShowsItsName) {
    struct Case {
        const char* name;
        std::vector<int> ports;
        bool firstStart;
        int comPort;
        int selected;
    };
    // At first start COM2 is preselected whatever ComPort says; otherwise ComPort is used if it is
    // listed. When neither applies, the first entry in the simulator's order is taken, so {4, 3}
    // selects 4, not the lowest number.
    const Case cases[] = {
        {"first start", {1, 2, 3}, true, 0, 2},
        {"first start overrides the port", {1, 2, 3}, true, 3, 2},
        {"configured port", {1, 2, 3}, false, 3, 3},
        {"configured port gone", {1, 2, 3}, false, 7, 1},
        {"first start without COM2", {4, 3}, true, 0, 4},
    };
    // Only port 3 gets a stored name, so the combo shows "COM3: Lab" while the other entries show
    // whatever PortName yields for an unnamed port.
    test::portNameStore().setValue(QStringLiteral("Interface/PortName3"), QStringLiteral("Lab"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator.beschreibung().ports = c.ports;
        ErstStart = c.firstStart;
        ComPort = c.comPort;

        frm_ConfigCom dialog;
        dialog.show();
        const QComboBox& combo = test::control<QComboBox>(dialog, QStringLiteral("cmb_ComPorts"));
        // The combo lists the simulator's ports in the given order, each as "COMn: " followed by
        // PortName of that port.
        ASSERT_EQ(combo.count(), static_cast<int>(c.ports.size()));
        for (int i = 0; i < combo.count(); ++i)
            EXPECT_EQ(combo.itemText(i), QStringLiteral("COM%1: %2")
                                             .arg(c.ports[i])
                                             .arg(Einstellungen::PortName(c.ports[i])));
        EXPECT_EQ(combo.currentText(),
                  QStringLiteral("COM%1: ").arg(c.selected) + Einstellungen::PortName(c.selected));
        // The edit box shows only the stored name, which can differ from the combo label that
        // PortName builds.
        EXPECT_EQ(nameBox(dialog), Einstellungen::GespeicherterPortName(c.selected));
    }
    EXPECT_EQ(Einstellungen::PortName(3), QStringLiteral("Lab"));

    // Choosing another port shows that port's name.
    simulator.beschreibung().ports = {1, 2, 3};
    ErstStart = false;
    ComPort = 1;
    frm_ConfigCom dialog;
    dialog.show();
    // Port 1 has no stored name, so the box stays empty and Text(8) appears only as placeholder
    // text, which is never part of text().
    EXPECT_EQ(nameBox(dialog), QString());
    EXPECT_EQ(
        test::control<QLineEdit>(dialog, QStringLiteral("txb_PortBezeichnung")).placeholderText(),
        Text(8));
    // Changing the combo selection refills the box from the stored name of the newly selected
    // port.
    select(dialog, 3);
    EXPECT_EQ(nameBox(dialog), QStringLiteral("Lab"));
}

TEST_F(PortDialogTest, OkWithAPortThatCannotOpenKeepsTheOldPortAndTheDialog) {
    ComPort = 1;
    storeSetting(QStringLiteral("Interface/Port"), QStringLiteral("1"));
    frm_ConfigCom dialog;
    dialog.show();
    select(dialog, 2);
    // The adapter of COM2 is pulled while the dialog is up.
    simulator.beschreibung().ports = {1, 3};
    simulator.protokollLeeren();
    clickOk(dialog);

    const auto& shown = env.services.messages->shown;
    // The failed opening is reported once as an error: text 718, then ": ", then the bus error
    // text for status -1, which must itself contain "-1".
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Text(718) + QStringLiteral(": ") + BusFehlerText(-1));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("-1")));
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(shown[0].title, ProduktName());
    // On failure nothing is committed: the dialog stays open, ComPort and the stored port keep 1,
    // and no name key is written for COM2.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ComPort, 1);
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("1"));
    EXPECT_FALSE(test::portNameStore().contains(QStringLiteral("Interface/PortName2")));
    // Tried at the normal speed and closed again at once.
    EXPECT_EQ(portEvents(simulator),
              (std::vector<PortEvent>{{true, 2, 4800, 8, -1}, {false, 0, 0, 0, 0}}));

    // Back in, the same OK goes through.
    simulator.beschreibung().ports = {1, 2, 3};
    // The same dialog is reused. OK now opens COM2, commits it to ComPort and the setting, and
    // leaves the simulator's port closed afterwards.
    clickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ComPort, 2);
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("2"));
    // Still exactly one message, so the successful attempt adds none.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(simulator.offen());
}

TEST_F(PortDialogTest, OkWithoutAnyPortFails) {
    simulator.beschreibung().ports = {};
    ComPort = 2;
    frm_ConfigCom dialog;
    dialog.show();
    // With no port listed the combo has no current entry (index -1). OK must then refuse with an
    // error and write no Interface/Port.
    EXPECT_EQ(test::control<QComboBox>(dialog, QStringLiteral("cmb_ComPorts")).currentIndex(), -1);
    clickOk(dialog);
    ASSERT_EQ(env.services.messages->shown.size(), 1u);
    EXPECT_EQ(env.services.messages->shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ComPort, 2);
    EXPECT_FALSE(storedSetting(QStringLiteral("Interface/Port")).isValid());
}

TEST_F(PortDialogTest, TypedNameIsStoredWithFiftyCharactersWithoutLeadingBlanks) {
    // At first start with the default simulator COM2 is preselected, and the keys checked below
    // depend on that.
    ErstStart = true;
    frm_ConfigCom dialog;
    dialog.show();
    const QString text =
        QStringLiteral("Bench rack at the north wall, cabinet B, second shelf from the top");
    ASSERT_GE(text.size(), 57);
    // Three leading blanks plus 57 characters make 60, more than the 50 that are kept.
    const QString typed = QStringLiteral("   ") + text.left(57);
    ASSERT_EQ(typed.size(), 60);
    QLineEdit& box = test::control<QLineEdit>(dialog, QStringLiteral("txb_PortBezeichnung"));
    box.selectAll();
    QTest::keyClicks(&box, typed);
    ASSERT_EQ(box.text(), typed);
    clickOk(dialog);

    // The first 50 characters, then the three blanks go: 47 remain.
    const QString expected = text.left(47);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::portNameStore().value(QStringLiteral("Interface/PortName2")), expected);
    EXPECT_EQ(ComPort, 2);
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("2"));
    // Accepting clears the first-start flag and shows no message.
    EXPECT_FALSE(ErstStart);
    EXPECT_TRUE(env.services.messages->shown.empty());

    // The next showing lists the port under its name.
    frm_ConfigCom next;
    // This dialog is never shown: the preselection and the item texts are already filled in when
    // the dialog is constructed.
    EXPECT_EQ(test::control<QComboBox>(next, QStringLiteral("cmb_ComPorts")).currentText(),
              QStringLiteral("COM2: ") + expected);
}

TEST_F(PortDialogTest, ThePromptForANameIsNeverStoredAsTheName) {
    // OK at the first start as it comes up; then a prompt an earlier version stored in
    // German, shown in an English run.
    struct Case {
        const char* name;
        const char* stored;
    };
    const Case cases[] = {{"nothing stored", nullptr},
                          {"German prompt stored", "Neuen Namen eingeben"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::portNameStore().clear();
        if (c.stored)
            test::portNameStore().setValue(QStringLiteral("Interface/PortName2"),
                                           QString::fromUtf8(c.stored));
        ErstStart = true;
        frm_ConfigCom dialog;
        dialog.show();
        // With no usable stored name, the combo shows Text(8) after the port number while the edit
        // box stays empty. Accepting must therefore not take the label's prompt as the name.
        EXPECT_EQ(test::control<QComboBox>(dialog, QStringLiteral("cmb_ComPorts")).currentText(),
                  QStringLiteral("COM2: ") + Text(8));
        EXPECT_EQ(nameBox(dialog), QString());
        clickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // After OK the stored name reads empty. The loop also checks the raw stored value against
        // the prompt in all three languages, so a prompt from any language is never written back.
        EXPECT_EQ(Einstellungen::GespeicherterPortName(2), QString());
        for (const int basis : {texts::GermanBase, texts::EnglishBase, texts::CzechBase})
            EXPECT_NE(test::portNameStore().value(QStringLiteral("Interface/PortName2")),
                      TextVonId(basis + 8));
    }
}

TEST_F(PortDialogTest, CancelChangesNothing) {
    ComPort = 1;
    storeSetting(QStringLiteral("Interface/Port"), QStringLiteral("1"));
    frm_ConfigCom dialog;
    dialog.show();
    select(dialog, 3);
    QLineEdit& box = test::control<QLineEdit>(dialog, QStringLiteral("txb_PortBezeichnung"));
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("Workshop"));
    QTest::mouseClick(&test::control<QPushButton>(dialog, QStringLiteral("btn_Cancel")),
                      Qt::LeftButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ComPort, 1);
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("1"));
    // Cancel writes nothing: no port name key at all, the port setting stays 1, and no port is
    // opened or closed.
    EXPECT_TRUE(test::portNameStore().allKeys().isEmpty());
    EXPECT_TRUE(simulator.portProtokoll().empty());
}

// --- Value editor -----------------------------------------------------------------------

class ValueEditorTest : public ::testing::Test {
  protected:
    test::GuiServices env;
};

TEST_F(ValueEditorTest, OkAndEnterTakeTheTextCancelLeavesTheCallersText) {
    enum class Ending { OkButton, ReturnKey, EnterKey, CancelButton };
    struct Case {
        const char* name;
        Ending ending;
        bool takesText;
    };
    const Case cases[] = {
        {"OK", Ending::OkButton, true},
        {"Return", Ending::ReturnKey, true},
        {"Enter", Ending::EnterKey, true},
        {"Cancel", Ending::CancelButton, false},
    };
    const QString initial = QStringLiteral("Logger 7");
    const QString typed = QStringLiteral("Cold room 2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EditValueText carries the text both into and out of the editor. It is reset for each
        // case because a case that takes the text overwrites it.
        EditValueText = initial;
        QString shownAtLoad;
        bool escapeKeptItOpen = false;
        frm_EditValue editor;
        editor.setWindowTitle(QStringLiteral("Logger ID"));
        // The callback must be registered before exec() below, since exec() blocks until the
        // editor has ended.
        ModalDialogDriver dialogs;
        dialogs.then([&](QDialog& d) {
            auto* box = d.findChild<QLineEdit*>(QStringLiteral("txb_edit"));
            // Leaves any other dialog alone; only the editor with its txb_edit box is driven.
            if (!box) return;
            shownAtLoad = box->text();
            box->selectAll();
            QTest::keyClicks(box, typed);
            // Escape is pressed after typing to prove it does not end the editor; only Cancel
            // discards the text.
            QTest::keyClick(box, Qt::Key_Escape);
            escapeKeptItOpen = d.isVisible();
            switch (c.ending) {
                case Ending::OkButton:
                    test::clickButton(d, QStringLiteral("btn_Ok"));
                    break;
                case Ending::ReturnKey:
                    QTest::keyClick(box, Qt::Key_Return);
                    break;
                case Ending::EnterKey:
                    // Keypad Enter arrives as Qt::Key_Enter with the keypad modifier, distinct
                    // from Return, and must accept as well.
                    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
                    break;
                case Ending::CancelButton:
                    test::clickButton(d, QStringLiteral("btn_Cancel"));
                    break;
            }
        });
        const int result = editor.exec();

        EXPECT_EQ(dialogs.seen, std::vector<QString>{QStringLiteral("frm_EditValue")});
        // An empty closedByDriver means the editor was ended by its own button or key, not closed
        // by the driver.
        EXPECT_TRUE(dialogs.closedByDriver.empty());
        EXPECT_EQ(shownAtLoad, initial);
        EXPECT_TRUE(escapeKeptItOpen);
        EXPECT_EQ(result, c.takesText ? QDialog::Accepted : QDialog::Rejected);
        // Cancel leaves the caller's text untouched even though new text was typed into the box.
        EXPECT_EQ(EditValueText, c.takesText ? typed : initial);
    }
    frm_EditValue editor;
    EXPECT_EQ(test::control<QPushButton>(editor, QStringLiteral("btn_Ok")).text(), Text(200));
    EXPECT_EQ(test::control<QPushButton>(editor, QStringLiteral("btn_Cancel")).text(), Text(201));
}

// --- Progress window --------------------------------------------------------------------

using ProgressWindowTest = ValueEditorTest;

TEST_F(ProgressWindowTest, ShowsWhileTheWorkRunsAndGoesOnEveryWayOut) {
    // Counts visible top-level windows named frm_WaitProgress, so a leaked or still-shown progress
    // window is caught whoever owns it.
    const auto progressWindows = [] {
        int visible = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frm_WaitProgress") && w->isVisible()) ++visible;
        return visible;
    };
    ASSERT_EQ(progressWindows(), 0);
    try {
        // Constructing the progress object shows its window and sets an override cursor. Leaving
        // the try block through the throw must undo both.
        Fortschritt progress(QStringLiteral("Reading instrument 3"));
        frm_WaitProgress& window = progress.fenster();
        EXPECT_EQ(progressWindows(), 1);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Reading instrument 3"));
        QProgressBar& bar = test::control<QProgressBar>(window, QStringLiteral("ProgressBar"));
        EXPECT_EQ(bar.value(), 0);
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), 100);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        progress.setzen(40);
        EXPECT_EQ(bar.value(), 40);
        // No one closes it under the work that still holds it (a transfer keeps the user
        // out by itself, so it blocks no other window).
        EXPECT_FALSE(window.close());
        EXPECT_EQ(progressWindows(), 1);
        EXPECT_FALSE(window.isModal());
        // Stands for a failed transfer. Destruction during unwinding must hide the window and
        // restore the cursor, as checked after the catch.
        throw std::runtime_error("transfer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(progressWindows(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Work outside a transfer that lets events run keeps the other windows from closing.
    Fortschritt report(QStringLiteral("print table"), nullptr, Fortschritt::Sperre::AndereFenster);
    // With Sperre::AndereFenster the window becomes the application's active modal widget, unlike
    // the default above, which is not modal.
    EXPECT_EQ(QApplication::activeModalWidget(), &report.fenster());
}

// --- About box --------------------------------------------------------------------------

class AboutBoxTest : public ::testing::Test {
  protected:
    test::GuiServices env;
};

TEST_F(AboutBoxTest, ShowsNameVersionAndPreReleaseMark) {
    struct Case {
        ProgrammVersion version;
        const char* product;
        const char* heading;
        bool preRelease;
    };
    // The heading drops a zero third number: {2, 1, 0} gives "V2.1" and {2, 1, 3} gives "V2.1.3".
    // The construction picture shows for a nonzero third number or for major version 0, and {1,
    // 12, 0} shows the minor number unpadded as "12".
    const Case cases[] = {
        {{2, 1, 0}, "OrvoKonfig", "OrvoKonfig V2.1", false},
        {{2, 1, 3}, "OrvoKonfig", "OrvoKonfig V2.1.3", true},
        {{0, 9, 0}, "OrvoKonfig", "OrvoKonfig V0.9", true},
        {{1, 12, 0}, "PamoKonfig", "PamoKonfig V1.12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        frm_SoftInfo box(nullptr, c.version, QLatin1String(c.product));
        box.show();
        EXPECT_EQ(box.windowTitle(), QLatin1String(c.product));
        EXPECT_EQ(test::control<QLabel>(box, QStringLiteral("lbl_Prog")).text(),
                  QLatin1String(c.heading));
        EXPECT_EQ(test::control<QLabel>(box, QStringLiteral("pic_Construction")).isVisible(),
                  c.preRelease);
        EXPECT_TRUE(test::control<QLabel>(box, QStringLiteral("pic_LOGO")).isVisible());
        QTest::mouseClick(&test::control<QPushButton>(box, QStringLiteral("btn_Ok")),
                          Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

TEST_F(AboutBoxTest, FunctionTextsDependOnTheProduct) {
    // Each product has its own pair of text ids for the two lines of lbl_Function, each passed
    // through LabelText.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"OrvoKonfig", {991, 992}},
        {"PamoKonfig", {993, 994}},
    };
    for (const auto& [product, texts] : cases) {
        SCOPED_TRACE(product);
        frm_SoftInfo box(nullptr, {1, 0, 0}, QLatin1String(product));
        const QString shown = test::control<QLabel>(box, QStringLiteral("lbl_Function")).text();
        EXPECT_EQ(shown.split(QLatin1Char('\n')),
                  (QStringList{LabelText(Text(texts.first)), LabelText(Text(texts.second))}));
        EXPECT_FALSE(Text(texts.first).isEmpty());
    }
    // Different products must give different first lines.
    EXPECT_NE(Text(991), Text(993));
}

TEST_F(AboutBoxTest, TheProductLineShowsOneAmpersand) {
    frm_SoftInfo box(nullptr, {1, 0, 0}, QStringLiteral("PamoKonfig"));
    const QString shown = test::control<QLabel>(box, QStringLiteral("lbl_Function")).text();
    // The shown label text must end in the product line with a single ampersand.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Pamo & Kelt"))) << shown.toStdString();
}

TEST_F(AboutBoxTest, ShowsTheLibraryVersionInHexadecimal) {
    // Worked example: 384 is 0x0180 and shows as "1.80", the high byte without a leading zero,
    // then a dot, then the low byte as two hex digits. 10 is 0x000A and gives "0.0A", and 0x0B0C
    // gives "B.0C" in upper case.
    const std::pair<std::int16_t, const char*> cases[] = {
        {384, "KORAL32e.DLL V1.80"},
        {10, "KORAL32e.DLL V0.0A"},
        {0x0214, "KORAL32e.DLL V2.14"},
        {0x0B0C, "KORAL32e.DLL VB.0C"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(text);
        // The version is read from the simulator, so it is set before each box is constructed.
        env.services.simulator->beschreibung().libraryVersion = number;
        frm_SoftInfo box(nullptr, {1, 0, 0}, QStringLiteral("OrvoKonfig"));
        EXPECT_EQ(test::control<QLabel>(box, QStringLiteral("lbl_dll_Version")).text(),
                  QLatin1String(text));
    }
}

}  // namespace
}  // namespace orvo
