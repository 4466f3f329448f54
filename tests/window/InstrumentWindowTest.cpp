// The instrument window as the user sees it after opening an instrument: its type and
// pages, the live values, the clock and the logger, and the poll that keeps clock and
// logger current and closes the window of an instrument that stopped answering.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdint>
#include <ostream>
#include <vector>

#include "InstrumentGuiFixture.h"
#include "app/UserGuide.h"
#include "base/OwnTexts.h"
#include "bus/BusTexts.h"
#include "trend/TrendPage.h"

namespace orvo {
namespace {

using test::klicken;

// Wraps one instrument's JSON into the simulated bus on port 2, the COM2 that the fixture stores
// as the user's setting.
QByteArray BusMit(const char* instrument) {
    return QByteArray(R"({"port": 2, "ports": [1, 2], "instruments": [)") + instrument + "]}";
}

// The caption of the window for an RT 325 at address 1; messages of that window carry it as their
// title.
const QString Label1 = QStringLiteral("Address 01 Orvo RT 325");

// An instrument at address 1 on the test's bus, opened through the open dialog.
class InstrumentWindowTest : public test::InstrumentGuiTest {
  protected:
    explicit InstrumentWindowTest(const QByteArray& bus) : InstrumentGuiTest(bus.constData()) {}

    // Opens every instrument found, as OK in the open dialog does, and expects one window; it
    // returns null otherwise, so each test asserts before using it.
    frm_Orvo* oeffnen() {
        alleOeffnen();
        const auto offen = fenster();
        EXPECT_EQ(offen.size(), 1u);
        return offen.size() == 1 ? offen[0] : nullptr;
    }

    static QString zelle(const frm_Orvo& f, int zeile, int spalte) {
        const QTableWidgetItem* item = f.grd_Messungen->item(zeile, spalte);
        return item ? item->text() : QStringLiteral("<none>");
    }
};

// ---- Type and pages --------------------------------------------------------------------

struct TypFall {
    const char* name;
    const char* instrument;
    QString label;
    // The instrument pages expected as tabs, in order; every case starts with page 0.
    std::vector<int> seiten;
};

// Names the case by `name` in the test output instead of dumping its fields.
void PrintTo(const TypFall& f, std::ostream* os) {
    *os << f.name;
}

class TypeAndPagesTest : public InstrumentWindowTest,
                         public ::testing::WithParamInterface<TypFall> {
  protected:
    TypeAndPagesTest() : InstrumentWindowTest(BusMit(GetParam().instrument)) {}
};

// The trend's tab, the last one, which is no page of the instrument's.
constexpr int TrendTab = 9;

// The page (0..8) of a tab, TrendTab for the trend, -1 for none.
int seiteVonTab(const frm_Orvo& f, int tab) {
    // Looks through the nine pages for the one shown on `tab`; a negative tab never matches, then
    // the trend widget is checked.
    for (int seite = 0; seite < 9; ++seite)
        if (tab >= 0 && f.TabVonSeite(seite) == tab) return seite;
    if (tab >= 0 && f.Register->widget(tab) == f.trendSeite()) return TrendTab;
    return -1;
}

// The tabs of a family: its pages, then the trend.
std::vector<int> mitTrend(std::vector<int> seiten) {
    seiten.push_back(TrendTab);
    return seiten;
}

TEST_P(TypeAndPagesTest, ShowTheTypeLabelAndOnlyThePagesOfTheFamilyAsTabs) {
    // Every tab must be visible and map to the family's pages followed by the trend, the window
    // must open on tab 0 with no message, and loading must be over.
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);

    EXPECT_EQ(f->lbl_Typ->text(), GetParam().label);
    std::vector<int> tabs;
    for (int i = 0; i < f->Register->count(); ++i) {
        EXPECT_TRUE(f->Register->isTabVisible(i)) << i;
        tabs.push_back(seiteVonTab(*f, i));
    }
    EXPECT_EQ(tabs, mitTrend(GetParam().seiten));
    // Only those pages are built; a page gets its contents when it is built.
    std::vector<int> gebaut{0};
    for (int seite = 1; seite < 9; ++seite)
        if (f->Seite[static_cast<std::size_t>(seite)]->layout()) gebaut.push_back(seite);
    EXPECT_EQ(gebaut, GetParam().seiten);
    EXPECT_EQ(f->Register->currentIndex(), 0);
    EXPECT_TRUE(meldungen->empty());
    EXPECT_FALSE(FensterLaedt);
}

TEST_P(TypeAndPagesTest, ArrowKeysOnTheTabRowReachOnlyThePagesOfTheFamily) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QTabBar* zeile = f->Register->tabBar();
    zeile->setFocus();
    // Presses the key nine times and records each page reached, dropping presses that stay on the
    // same page. Wrapping from the last tab back to the first would add entries, so equality also
    // shows the row stops at its ends.
    const auto weiter = [&](Qt::Key taste) {
        std::vector<int> erreicht{seiteVonTab(*f, f->Register->currentIndex())};
        for (int k = 0; k < 9; ++k) {
            QTest::keyClick(zeile, taste);
            const int seite = seiteVonTab(*f, f->Register->currentIndex());
            if (seite != erreicht.back()) erreicht.push_back(seite);
        }
        return erreicht;
    };
    const std::vector<int> tabs = mitTrend(GetParam().seiten);
    EXPECT_EQ(weiter(Qt::Key_Right), tabs);
    const std::vector<int> rueckwaerts(tabs.rbegin(), tabs.rend());
    EXPECT_EQ(weiter(Qt::Key_Left), rueckwaerts);
    // Every page reached shows its tab marked and its contents.
    EXPECT_TRUE(f->Register->currentWidget()->isVisible());
}

// The label joins family, type id and version, with version 15 shown as V1.5 and 20 as V2.0. The
// two RT 325 cases differ in pages: V2.0 with logger IDs has page 5 where V1.5 has page 1.
INSTANTIATE_TEST_SUITE_P(
    Families, TypeAndPagesTest,
    ::testing::Values(TypFall{"RT 325 V1.5",
                              R"({"address": 1, "typeId": "32500123", "version": 15})",
                              QStringLiteral("Orvo RT 325 #32500123 V1.5"),
                              {0, 1, 4, 8}},
                      TypFall{"RT 325 V2.0 with logger IDs",
                              R"({"address": 1, "typeId": "32500123", "version": 20, "lid": true})",
                              QStringLiteral("Orvo RT 325 #32500123 V2.0"),
                              {0, 4, 5, 8}},
                      TypFall{"MF 328",
                              R"({"address": 1, "typeId": "3280001A", "version": 11})",
                              QStringLiteral("Orvo MF 328 #3280001A V1.1"),
                              {0, 2, 3, 4, 8}},
                      TypFall{"PH 337",
                              R"({"address": 1, "typeId": "33700001", "version": 12})",
                              QStringLiteral("Orvo PH 337 #33700001 V1.2"),
                              {0, 4, 6, 8}},
                      TypFall{"PR 441",
                              R"({"address": 1, "typeId": "44100042", "version": 10})",
                              QStringLiteral("Orvo PR 441 #44100042 V1.0"),
                              {0, 4, 7, 8}}));

// ---- Menus ----------------------------------------------------------------------------

class MenuTest : public InstrumentWindowTest {
  protected:
    MenuTest() : InstrumentWindowTest(BusMit(R"({"address": 1, "typeId": "32500123"})")) {}
};

// While the instrument window is active the menu bar holds its File menu, then the shared menus,
// with Help listing the guide and the info entry.
TEST_F(MenuTest, WhileTheWindowIsActiveTheMenuBarShowsItsFileMenuAndTheSharedOnesAndTheirKeysWork) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(aktivesFenster(), f);
    QMenuBar* leiste = mdi.menuBar();
    std::vector<QString> namen;
    for (QAction* a : leiste->actions())
        namen.push_back(a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(namen,
              (std::vector<QString>{QStringLiteral("mnu_Datei"), QStringLiteral("mnu_Messgeraet"),
                                    QStringLiteral("mnu_Konfiguration"),
                                    QStringLiteral("mnu_Ansicht"), QStringLiteral("mnu_Hilfe")}));
    // The window's File menu takes the first place in the main window's menu bar.
    EXPECT_EQ(leiste->actions().at(0), f->mnu_Datei->menuAction());
    EXPECT_EQ(leiste->actions().back()->menu()->actions(),
              (QList<QAction*>{mdi.mnu_Handbuch, mdi.mnu_Info}));

    // The keys of the commands reach the window's menus and the shared ones: Ctrl+O the
    // window's Open, Ctrl+F the search (F1, the user guide, opens no dialog).
    const std::pair<QKeySequence, const char*> tasten[] = {
        {QKeySequence::Open, "CMDialog"},
        {QKeySequence::Find, "frm_OrvoOeffnen"},
    };
    // The main window is activated before each key so that its shortcuts fire; the driver rejects
    // the dialog that comes up, and `seen` must name exactly that one.
    for (const auto& [taste, dialog] : tasten) {
        SCOPED_TRACE(dialog);
        mdi.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
        test::ModalDialogDriver dialoge;
        dialoge.then([](QDialog& d) { d.done(QDialog::Rejected); });
        QTest::keySequence(f, taste);
        EXPECT_EQ(dialoge.seen, std::vector<QString>{QLatin1String(dialog)});
        EXPECT_TRUE(dialoge.closedByDriver.empty());
    }
    // F1 reaches the guide; beside the test program there is none, which is told.
    mdi.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
    // Cleared so that only the message from F1 counts.
    meldungen->clear();
    QTest::keySequence(f, QKeySequence::HelpContents);
    ASSERT_EQ(meldungen->size(), 1u);
    // The HandbuchFehlt text filled in with the guide's path in the test program's folder.
    EXPECT_EQ(meldungen->front().text,
              EigenerTextVon(EigenerText::HandbuchFehlt)
                  .arg(HandbuchDatei(QCoreApplication::applicationDirPath())));
}

// ---- Measurements ----------------------------------------------------------------------

class MeasurementsTest : public InstrumentWindowTest {
  protected:
    // Channel 1 reads 21.37 with two decimals; channel 2 reads 20000 against a 0..100 range, which
    // the window shows as "overrange".
    MeasurementsTest()
        : InstrumentWindowTest(BusMit(R"({"address": 1, "typeId": "32500123", "channels": [
              {"kind": 1, "unit": 1, "decimals": 2, "value": 21.37},
              {"kind": 2, "unit": 4, "decimals": 1, "min": 0, "max": 100, "value": 20000}]})")) {}
};

TEST_F(MeasurementsTest, ShowKindAndValueOfEveryChannelAndAreReadAgainOnRefresh) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Messungen->rowCount(), 2);
    EXPECT_EQ(zelle(*f, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(zelle(*f, 0, 1), QStringLiteral("temperature"));
    EXPECT_EQ(zelle(*f, 0, 2), QStringLiteral("21.37 °C"));
    EXPECT_EQ(zelle(*f, 1, 0), QStringLiteral("2"));
    EXPECT_EQ(zelle(*f, 1, 1), QStringLiteral("rel. humidity"));
    EXPECT_EQ(zelle(*f, 1, 2), QStringLiteral("overrange"));
    EXPECT_TRUE(f->btn_Aktualisieren->isVisible());

    // After refresh 19.5 is shown as "19.50" because channel 1 keeps two decimals, and 45.3 is
    // back within range.
    sim->instrument(1)->channels[0].value = 19.5;
    sim->instrument(1)->channels[1].value = 45.3;
    sim->protokollLeeren();
    klicken(f->btn_Aktualisieren);
    EXPECT_EQ(zelle(*f, 0, 2), QStringLiteral("19.50 °C"));
    EXPECT_EQ(zelle(*f, 1, 2), QStringLiteral("45.3 %RH"));
    // Refresh sends one request of function 0 per channel, to addresses 1 then 2.
    EXPECT_EQ(adressenVon(0), (std::vector<int>{1, 2}));
    EXPECT_TRUE(meldungen->empty());
}

TEST_F(MeasurementsTest, RefreshOnALostInstrumentSaysSoOnceAndThePollLeavesItAlone) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // The muted instrument answers nothing; refresh shows one Information message titled with the
    // caption and keeps the last value.
    sim->setzeStumm(1, true);
    klicken(f->btn_Aktualisieren);

    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->at(0).text, QStringLiteral("The connection to the instrument is lost!"));
    EXPECT_EQ(meldungen->at(0).icon, MessageIcon::Information);
    EXPECT_EQ(meldungen->at(0).title, Label1);
    EXPECT_EQ(zelle(*f, 0, 2), QStringLiteral("21.37 °C"));

    EXPECT_TRUE(f->lbl_Typ->text().endsWith(Text(703))) << "the window says it is lost";

    // Nothing more goes out for this window: address 0 would reach another instrument.
    sim->protokollLeeren();
    klicken(f->btn_Aktualisieren);
    mdi.Timer_Timer();
    mdi.Timer_Timer();
    EXPECT_TRUE(sim->protokoll().empty());
    EXPECT_EQ(meldungen->size(), 1u);
}

TEST_F(MeasurementsTest, AnInstrumentLostWhileItsWindowLoadsIsAskedNothingMore) {
    // The values of the load go unanswered.
    sim->setzeStatus(1, 0, BusStatus::KeineAntwort);
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->at(0).text, Text(703));
    EXPECT_EQ(f->Basisadresse(), 0);
    EXPECT_TRUE(adressenVon(32).empty()) << "the logger state was asked after the loss";
    for (const sim::Anfrage& a : sim->protokoll()) EXPECT_NE(a.address, 0);
}

// ---- Clock -----------------------------------------------------------------------------

// The fake clock of the run stands at 15 January 2026, 10:00:00.
struct UhrFall {
    const char* name;
    const char* instrument;
    // The clock label expected after a poll tick.
    QString anzeige;
    // Whether the set button is expected once the clock is read.
    bool stellKnopf;
};

void PrintTo(const UhrFall& f, std::ostream* os) {
    *os << f.name;
}

class ClockTest : public InstrumentWindowTest, public ::testing::WithParamInterface<UhrFall> {
  protected:
    ClockTest() : InstrumentWindowTest(BusMit(GetParam().instrument)) {}
};

TEST_P(ClockTest, ThePollShowsTheInstrumentsTimeAndTheSetButtonOnlyWithAClock) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // The set button stays hidden until a tick has read the clock.
    EXPECT_FALSE(f->btn_Gleichsetzen->isVisible());
    sim->protokollLeeren();

    for (int tick = 1; tick <= 2; ++tick) {
        SCOPED_TRACE(tick);
        mdi.Timer_Timer();
        EXPECT_EQ(f->lbl_OrvoZeit->text(), GetParam().anzeige);
        EXPECT_EQ(f->btn_Gleichsetzen->isVisible(), GetParam().stellKnopf);
    }
    // Each of the two ticks asks function 233 once at address 1.
    EXPECT_EQ(adressenVon(233), (std::vector<int>{1, 1}));
    EXPECT_TRUE(meldungen->empty());
    EXPECT_EQ(fenster().size(), 1u);
}

// clockOffset is seconds from the fake 10:00:00: 3725 s is 1 h 2 min 5 s, giving 11:02:05, and -90
// gives 09:58:30. The date comes out as 15/01/2026 from the UK locale the fixture sets.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockTest,
    ::testing::Values(UhrFall{"ahead",
                              R"({"address": 1, "typeId": "32500123", "clockOffset": 3725})",
                              QStringLiteral("15/01/2026, 11:02:05"), true},
                      UhrFall{"behind",
                              R"({"address": 1, "typeId": "32500123", "clockOffset": -90})",
                              QStringLiteral("15/01/2026, 09:58:30"), true},
                      UhrFall{"none", R"({"address": 1, "typeId": "32500123", "clock": false})",
                              QStringLiteral("no real time clock"), false}));

class SetClockTest : public InstrumentWindowTest {
  protected:
    SetClockTest()
        : InstrumentWindowTest(
              BusMit(R"({"address": 1, "typeId": "32500123", "clockOffset": 3725})")) {}
};

TEST_F(SetClockTest, TheSetButtonGivesTheInstrumentThePcsTime) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    mdi.Timer_Timer();
    ASSERT_EQ(f->lbl_OrvoZeit->text(), QStringLiteral("15/01/2026, 11:02:05"));
    ASSERT_TRUE(f->btn_Gleichsetzen->isVisible());

    // After the button, the next tick reads exactly 10:00:00, the fake PC time, and function 234
    // went once to address 1.
    klicken(f->btn_Gleichsetzen);
    mdi.Timer_Timer();
    EXPECT_EQ(f->lbl_OrvoZeit->text(), QStringLiteral("15/01/2026, 10:00:00"));
    EXPECT_EQ(adressenVon(234), std::vector<int>{1});
    EXPECT_TRUE(meldungen->empty());
}

// An instrument without clock; a later read fails in another way.
class NoClockTest : public InstrumentWindowTest {
  protected:
    NoClockTest()
        : InstrumentWindowTest(BusMit(R"({"address": 1, "typeId": "32500123", "clock": false})")) {}
};

TEST_F(NoClockTest, AnotherClockErrorShowsInTheLabelAndStillNoSetButton) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    mdi.Timer_Timer();
    ASSERT_EQ(f->lbl_OrvoZeit->text(), QStringLiteral("no real time clock"));
    ASSERT_FALSE(f->btn_Gleichsetzen->isVisible());

    // Status -44 on function 233 changes the label to "Error -44"; the button stays hidden and the
    // window stays open.
    sim->setzeStatus(1, 233, -44);
    mdi.Timer_Timer();
    EXPECT_EQ(f->lbl_OrvoZeit->text(), QStringLiteral("Error -44"));
    EXPECT_FALSE(f->btn_Gleichsetzen->isVisible());
    EXPECT_EQ(fenster().size(), 1u);
}

// ---- Logger ----------------------------------------------------------------------------

// A cyclic logger recording every minute; its tenth record was taken just now.
class LoggerTest : public InstrumentWindowTest {
  protected:
    LoggerTest()
        : InstrumentWindowTest(BusMit(R"({"address": 1, "typeId": "32500123", "logger":
              {"on": true, "cyclic": true, "cycle": 60, "records": 10, "state": 1}})")) {
        // The last record is set to the fake clock's current time in day-number form, so the tenth
        // record falls on 10:00:00.
        sim->instrument(1)->logger->lastRecord = TagzahlVonDatum(dienste.clock->now());
    }

    // Returns an AssertionResult so that a failure prints the whole label next to the missing
    // text.
    static ::testing::AssertionResult zeigt(const frm_Orvo& f, const QString& text) {
        const QString label = f.lbl_Logger->text();
        if (label.contains(text)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "logger label \"" << label.toStdString()
                                             << "\" lacks \"" << text.toStdString() << '"';
    }
};

TEST_F(LoggerTest, ShowsTheRecordsWithTheirTimesAndThePollFollowsNewOnes) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // Ten records a minute apart ending at 10:00:00 put the first at 09:51:00, nine cycles
    // earlier.
    EXPECT_TRUE(zeigt(*f, QStringLiteral("10 data sets")));
    EXPECT_TRUE(zeigt(*f, QStringLiteral("15.01.2026 09:51:00")));
    EXPECT_TRUE(zeigt(*f, QStringLiteral("15.01.2026 10:00:00")));

    // Three more cycles; the record count is read on every second tick.
    dienste.clock->advance(3 * 60 * 1000 + 500);
    const QString vorher = f->lbl_Logger->text();
    mdi.Timer_Timer();
    // The first tick does not read the record count, so the label is unchanged.
    EXPECT_EQ(f->lbl_Logger->text(), vorher);
    mdi.Timer_Timer();
    EXPECT_TRUE(zeigt(*f, QStringLiteral("13 data sets")));
    // The logger is cyclic and not yet full, so the first record stays at 09:51:00 while the last
    // moves to 10:03:00.
    EXPECT_TRUE(zeigt(*f, QStringLiteral("15.01.2026 09:51:00")));
    EXPECT_TRUE(zeigt(*f, QStringLiteral("15.01.2026 10:03:00")));
    EXPECT_TRUE(meldungen->empty());
}

// ---- Failures --------------------------------------------------------------------------

// The instrument answers everything but one request of the load.
struct LadeFehler {
    const char* name;
    int funktion;
    std::int16_t status;
    MessageIcon icon;
    // The suffix expected after the caption in the message's title; empty for none.
    QString titelZusatz;  // after the caption
};

void PrintTo(const LadeFehler& f, std::ostream* os) {
    *os << f.name;
}

class UnidentifiedWindowTest : public InstrumentWindowTest,
                               public ::testing::WithParamInterface<LadeFehler> {
  protected:
    // Sets one status for one function of the load, e.g. {"208": -23} for the first case;
    // everything else is answered normally.
    UnidentifiedWindowTest()
        : InstrumentWindowTest(BusMit(QStringLiteral(R"({"address": 1, "typeId": "32500123",
              "status": {"%1": %2}})")
                                          .arg(GetParam().funktion)
                                          .arg(GetParam().status)
                                          .toUtf8())) {}
};

// The load fails on that one request; one message shows the bus error text beginning "Error
// <status>: ", and the window stays open with its caption, no type and no rows.
TEST_P(UnidentifiedWindowTest, ReportsTheBusErrorAndStaysOpenWithoutTypeAndValues) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);

    ASSERT_EQ(meldungen->size(), 1u);
    const QString prefix = QStringLiteral("Error %1: ").arg(GetParam().status);
    EXPECT_EQ(meldungen->at(0).text, BusFehlerText(GetParam().status));
    EXPECT_TRUE(meldungen->at(0).text.startsWith(prefix)) << meldungen->at(0).text.toStdString();
    EXPECT_EQ(meldungen->at(0).icon, GetParam().icon);
    EXPECT_EQ(meldungen->at(0).title, Label1 + GetParam().titelZusatz);
    EXPECT_EQ(f->windowTitle(), Label1);
    EXPECT_TRUE(f->lbl_Typ->text().isEmpty());
    EXPECT_EQ(f->grd_Messungen->rowCount(), 0);
    EXPECT_FALSE(FensterLaedt);
    EXPECT_TRUE(mdi.FensterOffen());
}

// A failed channel count, 208 with -23, reports with the Error icon and the suffix ", Orvo_laden";
// a failed version request, 254 with -22, reports with Information and no suffix.
INSTANTIATE_TEST_SUITE_P(Requests, UnidentifiedWindowTest,
                         ::testing::Values(LadeFehler{"no channel count", 208, -23,
                                                      MessageIcon::Error,
                                                      QStringLiteral(", Orvo_laden")},
                                           LadeFehler{"version request fails", 254, -22,
                                                      MessageIcon::Information, QString()}));

class PollTest : public InstrumentWindowTest {
  protected:
    PollTest() : InstrumentWindowTest(BusMit(R"({"address": 1, "typeId": "32500123"})")) {}
};

TEST_F(PollTest, ClosesTheWindowOfAnInstrumentThatStoppedAnsweringAndFreesThePort) {
    frm_Orvo* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // Kept before the window closes, since `f` is deleted when the window goes.
    const int slot = f->MyIndex;
    mdi.Timer_Timer();
    // A good tick first, so the clock label is filled and no message is pending before the loss.
    ASSERT_FALSE(f->lbl_OrvoZeit->text().isEmpty());
    ASSERT_TRUE(meldungen->empty());

    sim->setzeStumm(1, true);
    sim->protokollLeeren();
    mdi.Timer_Timer();
    // The window closes from the event loop, once no handler is on the stack.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->at(0).text, QStringLiteral("The connection to the instrument is lost!"));
    // Losing the instrument in the poll warns, where the same loss found by refresh only informs.
    EXPECT_EQ(meldungen->at(0).icon, MessageIcon::Warning);
    EXPECT_EQ(meldungen->at(0).title, Label1);
    EXPECT_TRUE(fenster().empty());
    // The window is gone from its slot, the slot is free, no window is active, and the port is
    // closed with the last port event a close.
    EXPECT_EQ(mdi.Fenster(slot), nullptr);
    EXPECT_TRUE(mdi.Slots()[slot].Frei);
    EXPECT_FALSE(mdi.FensterOffen());
    EXPECT_EQ(mdi.Orvo_Aktiv, 0);
    ASSERT_FALSE(sim->portProtokoll().empty());
    EXPECT_FALSE(sim->portProtokoll().back().oeffnen);
    EXPECT_FALSE(sim->offen());
    EXPECT_FALSE(SchnittstelleBelegt);

    // Nothing is left to poll.
    sim->protokollLeeren();
    // A further tick sends nothing and adds no message.
    mdi.Timer_Timer();
    EXPECT_TRUE(sim->protokoll().empty());
    EXPECT_EQ(meldungen->size(), 1u);
}

}  // namespace
}  // namespace orvo
