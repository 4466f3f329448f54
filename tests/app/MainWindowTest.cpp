// The main window: start-up with its dialogs and settings, the window list, Exit, closing,
// the placement it keeps, and the poll's guards, driven on a simulated bus.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "GuiFixture.h"
#include "app/MDI.h"
#include "app/UserGuide.h"
#include "base/Clock.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/PortConfig.h"
#include "widgets/DialogSupport.h"
#include "window/InstrumentWindow.h"

namespace orvo {
namespace {

using test::ModalDialogDriver;
using test::storedSetting;
using test::storeSetting;

// Converts between the pixels of a window's geometry and the twips kept in the settings. For
// example, a width of 480 pixels is stored as 7200 and read back as 480.
constexpr int TwipsPerPixel = 15;

// Each test gets a fresh simulated bus, its message and settings services, and a main window built
// on them. Members are built in declaration order, so the services exist before `mdi` is built,
// and `mdi` goes first on teardown.
class MainWindowTest : public ::testing::Test {
  protected:
    // Derived fixtures such as LibraryVersionTest pass a simulator built from their own
    // description; the others run on the demo bus. `services` binds to `env.services` only after
    // `env` is built, because `env` is declared first.
    explicit MainWindowTest(std::unique_ptr<sim::Simulator> simulator = sim::Simulator::demo())
        : env(std::move(simulator)), services(env.services) {}

    // The destructor body runs before the members are destroyed, so these sub-windows are deleted
    // while `mdi` still exists. `subWindowList` hands back a list, so deleting entries does not
    // disturb the loop.
    ~MainWindowTest() override {
        // Child windows go while the main window is whole.
        for (QMdiSubWindow* sub : mdi.mdiArea->subWindowList()) delete sub;
    }

    // A store of a user who has chosen language and port before.
    static void storeKnownUser(const char* language = "ENG", const char* port = "2") {
        // Language codes and the port are stored as texts. The defaults, "ENG" and port "2", make
        // a start that asks nothing, which `startWithOpenPort` relies on.
        storeSetting(QStringLiteral("International/Language"), QLatin1String(language));
        storeSetting(QStringLiteral("Interface/Port"), QLatin1String(port));
    }

    // Starts on the test's bus; any dialog not answered through `dialogs` is closed and
    // listed there.
    void start(ModalDialogDriver& dialogs) {
        // Every modal dialog the start shows runs through the driver, which answers it from its
        // queued `then` handlers in order.
        mdi.Starten(false);
        // gtest evaluates the streamed message only on failure, so `front()` is never called on an
        // empty list.
        EXPECT_TRUE(dialogs.closedByDriver.empty()) << dialogs.closedByDriver.front().toStdString();
    }

    // Started, port open, the poll's timer stopped so that only the test ticks it.
    void startWithOpenPort() {
        storeKnownUser();
        ModalDialogDriver dialogs;
        start(dialogs);
        EXPECT_TRUE(dialogs.seen.empty());
        // With the timer stopped, no poll tick interleaves with the test's own `Timer_Timer`
        // calls. Every request in the simulator's log then comes from the step under test.
        mdi.Timer->stop();
        // Opens the same port the stored setting names; 0 is taken as success.
        ASSERT_EQ(PortOeffnen(2), 0);
    }

    // Panel 1 shows the time, 2 the date, 3 the port such as "COM2", and 4 the kind of bus, as the
    // tests below read them.
    QString panel(int i) const { return mdi.StatusBar_Panel[static_cast<std::size_t>(i)]->text(); }

    // Flattens the simulator's log into (address, function) pairs. Tests can then look for one
    // request, such as {1, 233}, with `std::find`.
    std::vector<std::pair<int, int>> requests() const {
        std::vector<std::pair<int, int>> r;
        for (const sim::Anfrage& a : services.simulator->protokoll())
            r.emplace_back(a.address, a.function);
        return r;
    }

    test::GuiServices env;
    test::ServiceFixture& services;
    MDI mdi;
};

// --- Start-up ---------------------------------------------------------------------------

TEST_F(MainWindowTest, FirstStartAsksLanguageThenPortWithCom2Preselected) {
    ModalDialogDriver dialogs;
    QString preselected;
    // The first dialog is the language choice. Button 0 leads to "DEU" in the store and the German
    // text base.
    dialogs.then([](QDialog& d) { test::clickButton(d, QStringLiteral("btn_Language(0)")); });
    // The second dialog is the port choice. Its combo text is read before OK so the test sees what
    // was preselected.
    dialogs.then([&](QDialog& d) {
        if (auto* combo = d.findChild<QComboBox*>(QStringLiteral("cmb_ComPorts")))
            preselected = combo->currentText();
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    start(dialogs);

    EXPECT_EQ(dialogs.seen, (std::vector<QString>{QStringLiteral("frm_ConfigSprache"),
                                                  QStringLiteral("frm_ConfigCom")}));
    // The German choice is in force at once, so the port list speaks German.
    EXPECT_EQ(preselected, QStringLiteral("COM2: ") + TextVonId(texts::GermanBase + 8));
    EXPECT_EQ(storedSetting(QStringLiteral("International/Language")), QStringLiteral("DEU"));
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("2"));
    EXPECT_EQ(SprachBasis, texts::GermanBase);
    EXPECT_EQ(ComPort, 2);
    EXPECT_FALSE(ErstStart);
    EXPECT_EQ(mdi.windowTitle(), ProduktName());
    EXPECT_EQ(panel(3), QStringLiteral("COM2"));
    EXPECT_EQ(panel(4), QStringLiteral("Simulator"));
    EXPECT_TRUE(mdi.isVisible());
    EXPECT_TRUE(mdi.Timer->isActive());
    // The poll runs every 800 ms once the start is done.
    EXPECT_EQ(mdi.Timer->interval(), 800);
    EXPECT_TRUE(services.messages->shown.empty());
}

TEST_F(MainWindowTest, CancelledPortDialogAtFirstStartLeavesNoPortAndNoFirstStart) {
    // A language but no port is stored, so only the port dialog should come.
    storeSetting(QStringLiteral("International/Language"), QStringLiteral("ENG"));
    {
        ModalDialogDriver dialogs;
        dialogs.then([](QDialog& d) { test::clickButton(d, QStringLiteral("btn_Cancel")); });
        start(dialogs);
        EXPECT_EQ(dialogs.seen, std::vector<QString>{QStringLiteral("frm_ConfigCom")});
    }
    // Cancel stores no port at all, rather than a default one.
    EXPECT_FALSE(storedSetting(QStringLiteral("Interface/Port")).isValid());
    EXPECT_FALSE(ErstStart);
    EXPECT_TRUE(mdi.isVisible());

    // No longer a first start: a language chosen now waits for the next start.
    ModalDialogDriver later;
    // Button 2 leads to "CZH" in the store. The texts in use stay English, and one information
    // message, taken from the Czech texts, tells the user.
    later.then([](QDialog& d) { test::clickButton(d, QStringLiteral("btn_Language(2)")); });
    mdi.mnu_KSprache->trigger();
    EXPECT_EQ(later.seen, std::vector<QString>{QStringLiteral("frm_ConfigSprache")});
    EXPECT_EQ(SprachBasis, texts::EnglishBase);
    EXPECT_EQ(storedSetting(QStringLiteral("International/Language")), QStringLiteral("CZH"));
    ASSERT_EQ(services.messages->shown.size(), 1u);
    EXPECT_EQ(services.messages->shown[0].text, TextVonId(texts::CzechBase + 700));
    EXPECT_EQ(services.messages->shown[0].icon, MessageIcon::Information);
}

TEST_F(MainWindowTest, StoredLanguageIsTakenWithoutAsking) {
    struct Case {
        const char* stored;
        int base;
        int dllOffset;
    };
    // An unknown code such as "xyz" falls back to English. Both English and Czech use a library
    // offset of 4096 and German uses 0.
    const Case cases[] = {
        {"DEU", texts::GermanBase, 0},
        {"ENG", texts::EnglishBase, 4096},
        {"CZH", texts::CzechBase, 4096},
        {"xyz", texts::EnglishBase, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Every case reuses one fixture and one `mdi`, so program-wide state is reset before each
        // start.
        test::SharedStateReset::reset();
        storeKnownUser(c.stored, "3");
        // Start from another language so that nothing passes by leftover state.
        SpracheAnwenden(c.base == texts::GermanBase ? texts::CzechBase : texts::GermanBase);
        ModalDialogDriver dialogs;
        start(dialogs);
        EXPECT_TRUE(dialogs.seen.empty());
        EXPECT_EQ(SprachBasis, c.base);
        EXPECT_EQ(DllSprachOffset, c.dllOffset);
        EXPECT_EQ(storedSetting(QStringLiteral("International/Language")), QLatin1String(c.stored));
        EXPECT_EQ(ComPort, 3);
        EXPECT_EQ(panel(3), QStringLiteral("COM3"));
        // The menu text comes from the chosen language's table, so it checks that the text base
        // was applied before the menus were labelled.
        EXPECT_EQ(mdi.mnu_KSprache->text(), Text(152));
        EXPECT_TRUE(services.messages->shown.empty());
    }
}

// `description` is the simulator's JSON description. `obsolete` says whether the start must report
// the library.
struct LibraryCase {
    const char* description;
    bool obsolete;
};

// Gives gtest a readable name for each case in its failure output.
void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.description;
}

class LibraryVersionTest : public MainWindowTest,
                           public ::testing::WithParamInterface<LibraryCase> {
  protected:
    // `GetParam()` is usable in a parameterised fixture's constructor, so each case builds its own
    // simulator before `env` is built.
    LibraryVersionTest() : MainWindowTest(test::SimulatorFrom(GetParam().description)) {}
};

TEST_P(LibraryVersionTest, ObsoleteLibraryIsReportedOnceAndTheProgramStarts) {
    storeKnownUser();
    ModalDialogDriver dialogs;
    start(dialogs);

    const auto& shown = services.messages->shown;
    // An obsolete library gets exactly one information message with the product name as title. The
    // start still finishes and the poll runs.
    if (GetParam().obsolete) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, Text(701));
        EXPECT_EQ(shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(shown[0].title, ProduktName());
    } else {
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_TRUE(mdi.isVisible());
    EXPECT_EQ(mdi.windowTitle(), ProduktName());
    EXPECT_TRUE(mdi.Timer->isActive());
}

// These cases place the limit between 531 and 532, with the version given either as a number or as
// a hex string.
INSTANTIATE_TEST_SUITE_P(Versions, LibraryVersionTest,
                         ::testing::Values(LibraryCase{R"({"libraryVersion": 531})", true},
                                           LibraryCase{R"({"libraryVersion": "0x0213"})", true},
                                           LibraryCase{R"({"libraryVersion": 10})", true},
                                           LibraryCase{R"({"libraryVersion": 532})", false},
                                           LibraryCase{R"({"libraryVersion": "0x0300"})", false}));

// Stored ports that name no COM port: the start asks as on the first start.
class UnusablePortTest : public MainWindowTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusablePortTest, AsksForThePortWithCom2Preselected) {
    // The stored port is the parameter. It is not one the start can use, so the port dialog must
    // come up as on a first start.
    storeKnownUser("ENG", GetParam());
    ModalDialogDriver dialogs;
    QString preselected;
    dialogs.then([&](QDialog& d) {
        if (auto* combo = d.findChild<QComboBox*>(QStringLiteral("cmb_ComPorts")))
            preselected = combo->currentText();
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    start(dialogs);

    EXPECT_EQ(dialogs.seen, std::vector<QString>{QStringLiteral("frm_ConfigCom")});
    EXPECT_TRUE(preselected.startsWith(QStringLiteral("COM2:"))) << preselected.toStdString();
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("2"));
    EXPECT_EQ(panel(3), QStringLiteral("COM2"));
    EXPECT_TRUE(mdi.isVisible());
}

// A non-number, a negative number and 256 each count as no usable port.
INSTANTIATE_TEST_SUITE_P(Stored, UnusablePortTest, ::testing::Values("abc", "-3", "256"));

TEST_F(MainWindowTest, RecentFileNamesShowTheirAmpersandsInEveryFileMenu) {
    // One name holds a single ampersand and the other holds both a doubled and a lone one. Either
    // could be taken as an access key if the menu used them raw.
    const QString dateien[] = {QStringLiteral("Labor R&D/pt100.lin"),
                               QStringLiteral("A&&B & C.kdm")};
    storeSetting(QStringLiteral("Recent Files/RecentFile1"), dateien[0]);
    storeSetting(QStringLiteral("Recent Files/RecentFile2"), dateien[1]);
    startWithOpenPort();
    mdi.FensterOeffnen(QStringLiteral("curve.lin"), 0);
    ASSERT_NE(mdi.Fenster(1), nullptr);

    // Checks the main window's recent-file entries and those of an instrument window, which holds
    // its own copies.
    for (const auto& menu : {mdi.mnu_DLetzteDatei, mdi.Fenster(1)->mnu_DLetzteDatei}) {
        for (int k = 1; k <= 2; ++k) {
            // Entries are indexed from 1, so entry k shows stored file k.
            const QAction* eintrag = menu[static_cast<std::size_t>(k)];
            EXPECT_TRUE(eintrag->isVisible());
            // What the menu shows, and no access key taken from the name.
            EXPECT_EQ(LabelText(eintrag->text()), dateien[k - 1]);
            EXPECT_TRUE(QKeySequence::mnemonic(eintrag->text()).isEmpty()) << k;
        }
        // Only two files are stored, so the third entry stays hidden.
        EXPECT_FALSE(menu[3]->isVisible());
    }
}

// --- Placement --------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    bool maximised;
    QRect expected;  // in pixels; empty: anywhere on the screen
};

// Names each placement case in gtest's output.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementTest : public MainWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

// Whatever is stored, the window must be at least 200 by 150 pixels, no larger than the available
// screen, and must overlap it.
TEST_P(PlacementTest, StoredPlacementGivesAVisibleWindowOfASaneSize) {
    storeKnownUser();
    for (const auto& [key, value] : GetParam().stored)
        storeSetting(QStringLiteral("MDI Settings/") + QLatin1String(key), QLatin1String(value));
    ModalDialogDriver dialogs;
    start(dialogs);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = mdi.geometry();
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_TRUE(mdi.isVisible());
    EXPECT_FALSE(mdi.isMinimized());
    EXPECT_EQ(mdi.isMaximized(), GetParam().maximised);
    EXPECT_GE(frame.width(), 200);
    EXPECT_GE(frame.height(), 150);
    EXPECT_LE(frame.width(), screen.width());
    EXPECT_LE(frame.height(), screen.height());
    EXPECT_TRUE(screen.intersects(frame)) << frame.x() << ',' << frame.y();
    if (!GetParam().expected.isEmpty()) {
        EXPECT_EQ(frame, GetParam().expected);
    }
}

// In the "normal" case the stored twips divided by 15 give the expected rectangle: Left 1500 →
// 100, Top 600 → 40, SizeX 7500 → 500, SizeY 4500 → 300. With nothing stored, or a stored state of
// 1, the window comes up maximised.
INSTANTIATE_TEST_SUITE_P(
    Settings, PlacementTest,
    ::testing::Values(
        // 15 twips to the pixel.
        PlacementCase{"normal",
                      {{"State", "0"},
                       {"SizeX", "7500"},
                       {"SizeY", "4500"},
                       {"Top", "600"},
                       {"Left", "1500"}},
                      false,
                      QRect(100, 40, 500, 300)},
        PlacementCase{"nothing stored", {}, true, {}},
        PlacementCase{"minimised", {{"State", "1"}}, true, {}},
        PlacementCase{"negative width", {{"State", "0"}, {"SizeX", "-5"}}, false, {}},
        PlacementCase{
            "text as size", {{"State", "0"}, {"SizeX", "abc"}, {"SizeY", "x"}}, false, {}},
        PlacementCase{"far up and left",
                      {{"State", "0"}, {"Left", "-900000"}, {"Top", "-900000"}},
                      false,
                      {}},
        PlacementCase{"far right", {{"State", "0"}, {"Left", "900000"}}, false, {}}));

TEST_F(MainWindowTest, HugeStoredSizeStillFitsTheScreen) {
    storeKnownUser();
    storeSetting(QStringLiteral("MDI Settings/State"), QStringLiteral("0"));
    // 999999999 twips are about 66.7 million pixels, far beyond any screen, so the size must be
    // clamped.
    storeSetting(QStringLiteral("MDI Settings/SizeX"), QStringLiteral("999999999"));
    storeSetting(QStringLiteral("MDI Settings/SizeY"), QStringLiteral("999999999"));
    ModalDialogDriver dialogs;
    start(dialogs);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(mdi.isVisible());
    EXPECT_LE(mdi.geometry().width(), screen.width());
    EXPECT_LE(mdi.geometry().height(), screen.height());
}

// The stored sizes and position, in twips, of a window with this geometry in pixels.
void expectStoredGeometry(const QRect& pixels) {
    // Each stored value is the pixel value times 15, in the order width, height, left, top.
    const std::pair<const char*, int> keys[] = {{"MDI Settings/SizeX", pixels.width()},
                                                {"MDI Settings/SizeY", pixels.height()},
                                                {"MDI Settings/Left", pixels.x()},
                                                {"MDI Settings/Top", pixels.y()}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(storedSetting(QLatin1String(key)), QString::number(value * TwipsPerPixel)) << key;
}

TEST_F(MainWindowTest, ClosingStoresThePlacementInTwipsOnlyInNormalState) {
    storeKnownUser();
    storeSetting(QStringLiteral("MDI Settings/State"), QStringLiteral("0"));
    ModalDialogDriver dialogs;
    start(dialogs);
    // The closing below should store 7200, 5400, 450 and 300.
    mdi.setGeometry(30, 20, 480, 360);
    ASSERT_EQ(mdi.geometry(), QRect(30, 20, 480, 360));
    // `close()` returns true when the close is accepted, and that is when the placement is
    // written.
    ASSERT_TRUE(mdi.close());

    EXPECT_EQ(storedSetting(QStringLiteral("MDI Settings/State")), QStringLiteral("0"));
    expectStoredGeometry(QRect(30, 20, 480, 360));

    // Maximised: the state alone; the sizes the window had before stay as they were.
    mdi.setGeometry(60, 50, 400, 300);
    // The geometry set just before maximising is never stored. The check below expects the numbers
    // from the first close.
    mdi.showMaximized();
    ASSERT_TRUE(mdi.isMaximized());
    ASSERT_TRUE(mdi.close());
    EXPECT_EQ(storedSetting(QStringLiteral("MDI Settings/State")), QStringLiteral("2"));
    expectStoredGeometry(QRect(30, 20, 480, 360));
}

// --- Window list, Exit and closing ------------------------------------------------------

TEST_F(MainWindowTest, ClosedWindowsFreeTheirSlotsForTheNextAndTheListNeverShrinks) {
    startWithOpenPort();
    EXPECT_FALSE(mdi.FensterOffen());
    // Before any window opens, the slot list has no upper bound in use.
    EXPECT_EQ(mdi.Slots().obergrenze(), 0);

    // The second argument is the instrument's address, with 0 for a file window. The result is the
    // slot the window got, counted from 1.
    EXPECT_EQ(mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1), 1);
    EXPECT_EQ(mdi.FensterOeffnen(QStringLiteral("Orvo 2"), 2), 2);
    EXPECT_EQ(mdi.FensterOeffnen(QStringLiteral("curve.crv"), 0), 3);
    EXPECT_TRUE(mdi.FensterOffen());

    mdi.Fenster(2)->FensterSchliessen();
    EXPECT_EQ(mdi.Fenster(2), nullptr);
    // Closing frees slot 2, but the upper bound stays at 3.
    EXPECT_TRUE(mdi.Slots()[2].Frei);
    EXPECT_EQ(mdi.Slots().obergrenze(), 3);

    // The lowest free slot is reused before the list grows. The window in it takes the new address
    // and title, and has no file name because it is an instrument window.
    EXPECT_EQ(mdi.FensterOeffnen(QStringLiteral("Orvo 3"), 3), 2);
    frm_Orvo* reused = mdi.Fenster(2);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->MyIndex, 2);
    EXPECT_EQ(reused->property("tag").toString(), QStringLiteral("2"));
    EXPECT_EQ(reused->windowTitle(), QStringLiteral("Orvo 3"));
    EXPECT_EQ(reused->Filename, QString());
    EXPECT_EQ(mdi.Slots()[2].Adresse, 3);
    EXPECT_FALSE(mdi.Slots()[2].Frei);
    EXPECT_EQ(mdi.Fenster(3)->Filename, QStringLiteral("curve.crv"));
    EXPECT_EQ(mdi.Slots().obergrenze(), 3);

    // The fourth window needs a new slot.
    EXPECT_EQ(mdi.FensterOeffnen(QStringLiteral("Orvo 5"), 5), 4);
    // After all four close, the bound stays 4 and no window is open.
    for (int slot : {1, 2, 3, 4}) mdi.Fenster(slot)->FensterSchliessen();
    EXPECT_FALSE(mdi.FensterOffen());
    EXPECT_EQ(mdi.Slots().obergrenze(), 4);
    // The last window closed the port; it opens again as the open dialog would.
    EXPECT_FALSE(services.simulator->offen());
    ASSERT_EQ(PortOeffnen(2), 0);
    EXPECT_EQ(mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1), 1);
    EXPECT_TRUE(services.messages->shown.empty());
}

// Slots 1 and 2 hold instruments and slot 3 holds a file window. `OrvoButtonsAus` therefore picks
// slot 2, the highest instrument slot, and disables toolbar buttons 2 and 3.
TEST_F(MainWindowTest, OrvoButtonsAusPointsAtTheHighestInstrumentWindow) {
    startWithOpenPort();
    mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1);
    mdi.FensterOeffnen(QStringLiteral("Orvo 3"), 3);
    mdi.FensterOeffnen(QStringLiteral("curve.crv"), 0);
    mdi.Toolbar_Button[2]->setEnabled(true);
    mdi.Toolbar_Button[3]->setEnabled(true);

    mdi.OrvoButtonsAus();
    EXPECT_EQ(mdi.Orvo_Aktiv, 2);
    EXPECT_FALSE(mdi.Toolbar_Button[2]->isEnabled());
    EXPECT_FALSE(mdi.Toolbar_Button[3]->isEnabled());

    mdi.Fenster(2)->FensterSchliessen();
    // With slot 2 gone it falls back to slot 1, and with no instrument window left it gives 0.
    mdi.OrvoButtonsAus();
    EXPECT_EQ(mdi.Orvo_Aktiv, 1);
    mdi.Fenster(1)->FensterSchliessen();
    mdi.OrvoButtonsAus();
    EXPECT_EQ(mdi.Orvo_Aktiv, 0);
}

// Runs `exit` inside an event loop of its own. Returns 0 when it ended the loop at once,
// `notEnded` when the loop was still running a moment later.
constexpr int notEnded = 7;

// The returned code tells whether `exit` ended the running event loop during its own handler.
int exitCodeOfLoopAround(const std::function<void()>& exit) {
    QEventLoop loop;
    // Queued with a zero delay, `exit` runs inside `loop` rather than before it starts.
    QTimer::singleShot(0, &loop, [&] {
        exit();
        // Not yet due when the loop looks at its exit flag after this handler.
        QTimer::singleShot(50, &loop, [&] { loop.exit(notEnded); });
    });
    // This returns 0 when the handler's exit reached this loop, and `notEnded` when the 50 ms
    // timer ended it.
    const int code = loop.exec();
    // QCoreApplication::exit leaves the thread's "quit now" flag set, which would end every
    // later modal loop at once; a run of the application loop clears it again.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return code;
}

TEST_F(MainWindowTest, ExitEndsTheProgramOnlyWithoutWindows) {
    startWithOpenPort();
    mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1);

    // With a window open, `Beenden` leaves the loop running, so the 50 ms timer ends it with
    // `notEnded`.
    EXPECT_EQ(exitCodeOfLoopAround([&] { mdi.Beenden(); }), notEnded);
    EXPECT_TRUE(mdi.isVisible());
    EXPECT_TRUE(mdi.FensterOffen());
    EXPECT_NE(mdi.Fenster(1), nullptr);

    mdi.Fenster(1)->FensterSchliessen();
    // Through the menu, as the user ends it.
    EXPECT_EQ(exitCodeOfLoopAround([&] { mdi.mnu_DEnde->trigger(); }), 0);
    // Ended at once: no placement saved on the way out.
    EXPECT_FALSE(storedSetting(QStringLiteral("MDI Settings/State")).isValid());

    // A modal dialog after the exit test still runs its loop.
    ModalDialogDriver dialogs;
    dialogs.then([](QDialog& d) { test::clickButton(d, QStringLiteral("btn_Cancel")); });
    // Showing a real dialog here checks that the clean-up in `exitCodeOfLoopAround` let its modal
    // loop run.
    mdi.PortDialogZeigen();
    EXPECT_EQ(dialogs.seen, std::vector<QString>{QStringLiteral("frm_ConfigCom")});
    EXPECT_TRUE(dialogs.closedByDriver.empty());
}

TEST_F(MainWindowTest, ClosingWaitsForAChildThatRefusesAndKeepsThePortOpen) {
    startWithOpenPort();
    mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1);
    // Marks slot 1 as holding unsaved data, so closing asks the user first.
    mdi.Slots()[1].Ungespeichert = true;
    services.simulator->protokollLeeren();

    // Yes to "keep the window": the close is cancelled.
    services.messages->answers.push_back(MessageAnswer::Yes);
    EXPECT_FALSE(mdi.close());
    EXPECT_TRUE(mdi.isVisible());
    EXPECT_NE(mdi.Fenster(1), nullptr);
    EXPECT_TRUE(services.simulator->offen());
    // A refused close leaves the port held and open.
    EXPECT_TRUE(SchnittstelleBelegt);
    ASSERT_EQ(services.messages->shown.size(), 1u);
    EXPECT_EQ(services.messages->shown[0].text, Text(722));

    services.messages->answers.push_back(MessageAnswer::No);
    // With No, the child closes, then the main window closes and releases the port.
    EXPECT_TRUE(mdi.close());
    EXPECT_FALSE(mdi.FensterOffen());
    EXPECT_FALSE(services.simulator->offen());
    EXPECT_FALSE(SchnittstelleBelegt);
}

// --- Poll -------------------------------------------------------------------------------

enum class Guard { None, OpenDialog, WindowLoading, Transfer, CurveReading, MoistureReading };

TEST_F(MainWindowTest, PollStaysOffTheBusWhileAGuardIsSet) {
    startWithOpenPort();
    mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1);
    frm_Orvo* window = mdi.Fenster(1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(mdi.Orvo_Aktiv, 1);

    // "No guard" comes last. Every flag is reassigned on each pass, so the loop ends with all of
    // them cleared.
    const std::pair<Guard, const char*> cases[] = {
        {Guard::OpenDialog, "open dialog"},           {Guard::WindowLoading, "window loading"},
        {Guard::Transfer, "transfer running"},        {Guard::CurveReading, "curve reading"},
        {Guard::MoistureReading, "moisture reading"}, {Guard::None, "no guard"},
    };
    for (const auto& [guard, name] : cases) {
        SCOPED_TRACE(name);
        services.simulator->protokollLeeren();
        // Each flag is set only for its own case, so no earlier case's guard carries over into a
        // later tick.
        OeffnenAktiv = guard == Guard::OpenDialog;
        FensterLaedt = guard == Guard::WindowLoading;
        window->OrvoRt_ReadR_Active = guard == Guard::CurveReading;
        window->OrvoMf_ReadMat_Active = guard == Guard::MoistureReading;
        {
            // The transfer object exists only inside these braces, so it covers just this one
            // tick.
            std::optional<BusTransfer> transfer;
            if (guard == Guard::Transfer) transfer.emplace();
            mdi.Timer_Timer();
        }
        if (guard == Guard::None) {
            const auto r = requests();
            // Without a guard, the tick sends function 233 to address 1 and leaves the window in
            // place.
            EXPECT_NE(std::find(r.begin(), r.end(), std::pair{1, 233}), r.end());
            EXPECT_EQ(mdi.Fenster(1), window);
        } else {
            // With any guard set, the tick sends nothing on the bus.
            EXPECT_TRUE(requests().empty());
        }
    }
    EXPECT_TRUE(services.messages->shown.empty());
}

TEST_F(MainWindowTest, PollDoesNothingWithoutAnInstrumentWindow) {
    startWithOpenPort();
    services.simulator->protokollLeeren();
    mdi.Timer_Timer();
    // With no window, the tick sends nothing.
    EXPECT_TRUE(requests().empty());

    // A file window has no instrument to ask.
    mdi.FensterOeffnen(QStringLiteral("curve.crv"), 0);
    services.simulator->protokollLeeren();
    mdi.Timer_Timer();
    EXPECT_TRUE(requests().empty());
    // A file window leaves no instrument active, so the tick still asks nobody.
    EXPECT_EQ(mdi.Orvo_Aktiv, 0);
}

TEST_F(MainWindowTest, PollClosesTheWindowOfAnInstrumentThatStoppedAnswering) {
    startWithOpenPort();
    mdi.FensterOeffnen(QStringLiteral("Orvo 1"), 1);
    mdi.FensterOeffnen(QStringLiteral("Orvo 2"), 2);
    // Address 2 stops answering. Earlier messages are cleared so only the tick's own message is
    // counted.
    services.simulator->setzeStumm(2, true);
    services.messages->shown.clear();

    mdi.Timer_Timer();
    // The window closes from the event loop, once no handler is on the stack.
    QCoreApplication::processEvents();
    EXPECT_NE(mdi.Fenster(1), nullptr);
    EXPECT_EQ(mdi.Fenster(2), nullptr);
    // The silent instrument's slot is freed, and one message, Text(703), reports it.
    EXPECT_TRUE(mdi.Slots()[2].Frei);
    ASSERT_EQ(services.messages->shown.size(), 1u);
    EXPECT_EQ(services.messages->shown[0].text, Text(703));

    // The next tick still asks the instrument that answers.
    services.simulator->protokollLeeren();
    mdi.Timer_Timer();
    const auto r = requests();
    EXPECT_NE(std::find(r.begin(), r.end(), std::pair{1, 233}), r.end());
    // Once its window is gone, the silent address gets no requests at all.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const auto& a) { return a.first == 2; }), 0);
}

// --- Tool bar and menus -----------------------------------------------------------------

TEST_F(MainWindowTest, ToolbarAndMenusOpenTheirDialogs) {
    startWithOpenPort();
    // Each case pairs an action's object name with the object name of the dialog it should show.
    // Toolbar button 2 shows none here.
    const std::pair<const char*, const char*> cases[] = {
        {"Toolbar_Button(7)", "frm_ConfigCom"},
        {"Toolbar_Button(9)", "frm_SoftInfo"},
        {"mnu_KSchnittstelle", "frm_ConfigCom"},
        {"mnu_KSprache", "frm_ConfigSprache"},
        {"mnu_Info", "frm_SoftInfo"},
        // Open asks for a curve or configuration file to show in a window of its own.
        {"Toolbar_Button(1)", "CMDialog"},
        {"mnu_DOeffnen", "CMDialog"},
        {"Toolbar_Button(2)", nullptr},
    };
    for (const auto& [action, dialog] : cases) {
        SCOPED_TRACE(action);
        ModalDialogDriver dialogs;
        // Every dialog is rejected, so no action leaves anything changed for the next case.
        dialogs.then([](QDialog& d) { d.done(QDialog::Rejected); });
        test::control<QAction>(mdi, QLatin1String(action)).trigger();
        if (dialog) {
            EXPECT_EQ(dialogs.seen, std::vector<QString>{QLatin1String(dialog)});
        } else {
            EXPECT_TRUE(dialogs.seen.empty());
        }
    }
    // These two buttons carry their own data keys.
    EXPECT_EQ(mdi.Toolbar_Button[7]->data().toString(), QStringLiteral("interface"));
    EXPECT_EQ(mdi.Toolbar_Button[9]->data().toString(), QStringLiteral("info"));
    EXPECT_TRUE(services.messages->shown.empty());
}

TEST_F(MainWindowTest, F1OpensTheUserGuideOfTheRunningProgram) {
    startWithOpenPort();
    EXPECT_EQ(mdi.mnu_Handbuch->text(), EigenerTextVon(EigenerText::HandbuchMenue));
    // Info has no shortcut, so the help key goes to the user guide action.
    EXPECT_TRUE(mdi.mnu_Info->shortcut().isEmpty());
    mdi.show();
    mdi.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
    // `HelpContents` maps to the platform's help key, F1 on most systems.
    QTest::keySequence(&mdi, QKeySequence::HelpContents);
    // The test program has no guide beside it: the message names where it was looked for.
    const QString datei = HandbuchDatei(QCoreApplication::applicationDirPath());
    ASSERT_FALSE(QFileInfo::exists(datei));
    ASSERT_EQ(services.messages->shown.size(), 1u);
    EXPECT_EQ(services.messages->shown[0].text,
              EigenerTextVon(EigenerText::HandbuchFehlt).arg(datei));
}

TEST_F(MainWindowTest, StatusBarShowsTimeAndDateOfTheClockService) {
    startWithOpenPort();
    const QDateTime jetzt = clock().now();
    // Time and date use the short formats of the current locale.
    EXPECT_EQ(panel(1), QLocale().toString(jetzt.time(), QLocale::ShortFormat));
    EXPECT_EQ(panel(2), QLocale().toString(jetzt.date(), QLocale::ShortFormat));
    EXPECT_EQ(jetzt.date(), QDate(2026, 1, 15));  // the test's clock, not the machine's
}

TEST_F(MainWindowTest, PortChosenThroughTheToolbarShowsInTheStatusBar) {
    startWithOpenPort();
    ModalDialogDriver dialogs;
    dialogs.then([](QDialog& d) {
        if (auto* combo = d.findChild<QComboBox*>(QStringLiteral("cmb_ComPorts")))
            combo->setCurrentIndex(combo->findText(QStringLiteral("COM3"), Qt::MatchStartsWith));
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    // Toolbar button 7 opens the port dialog, as the earlier table shows.
    mdi.Toolbar_Button[7]->trigger();

    EXPECT_TRUE(dialogs.closedByDriver.empty());
    EXPECT_EQ(ComPort, 3);
    EXPECT_EQ(storedSetting(QStringLiteral("Interface/Port")), QStringLiteral("3"));
    // The new port reaches the global setting, the store and the status bar in one step.
    EXPECT_EQ(panel(3), QStringLiteral("COM3"));
}

}  // namespace
}  // namespace orvo
