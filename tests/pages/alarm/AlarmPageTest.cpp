// Tab 4 of the instrument window as the user works it: typing a limit, the page of an
// instrument without alarms, and the horn check box.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <map>
#include <optional>
#include <vector>

#include "PageWindowSupport.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"

namespace orvo {
namespace {

using test::EinGeraet;
using test::Gesendet;
using test::GesendeteAnfragen;
using test::OffenesFenster;

// A click on the check box's indicator, where the user clicks.
void ankreuzen(QCheckBox& box) {
    // initFrom copies the box's state, geometry and palette into the option, so the style computes
    // the indicator rectangle for this very box.
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indikator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    // Without a position QTest clicks the widget's middle; the indicator's centre is where a user
    // aims at a check box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, indikator.center());
}

// One channel on the range 0..100 with every alarm part.
const std::string VollerAlarm = EinGeraet(R"({"min": 0, "max": 100,
    "alarm": {"on": true, "horn": false, "min": 20, "max": 80, "delay": 5}})");

// Typing "abc" shows the invalid-limit box (737); while it is open, a poll finds the instrument
// gone and reports that (703). The window must survive its own key handler and be deleted only
// afterwards.
TEST(AlarmPage, AnInstrumentLostWhileAnInvalidLimitIsReportedClosesTheWindowAfterTheBox) {
    OffenesFenster w(VollerAlarm, 1);
    w.seiteWaehlen(4);
    // The poll runs in the message box's event loop and finds the instrument gone.
    w.dienste.services.messages->whileShown = [&w](const test::ShownMessage& m) {
        // Only the invalid-limit box triggers the loss, so the later 703 box passes through
        // without running the poll again.
        if (m.text != Text(737)) return;
        w.sim->setzeStumm(1, true);
        w.mdi->Timer_Timer();
    };
    // The QPointer turns null once the window is destroyed, so the test can tell whether, and
    // when, it was deleted.
    const QPointer<frm_Orvo> fenster = w.fenster;
    auto& max = w.feld<QLineEdit>(QStringLiteral("txb_MaxAlarm(1)"));
    QTest::mouseClick(&max, Qt::LeftButton);
    max.selectAll();
    QTest::keyClicks(&max, QStringLiteral("abc"));
    QTest::keyClick(&max, Qt::Key_Return);

    // Order matters: the invalid-number box first, then the loss reported by the poll run inside
    // it.
    ASSERT_EQ(w.meldungen().size(), 2u);
    EXPECT_EQ(w.meldungen()[0].text, Text(737));
    EXPECT_EQ(w.meldungen()[1].text, Text(703));
    // Had the window been deleted inside its own Return handler, that handler would have gone on
    // running on a freed object.
    ASSERT_FALSE(fenster.isNull()) << "destroyed under its own handler";
    EXPECT_EQ(fenster->Basisadresse(), 0);
    // processEvents alone does not carry out deleteLater requests posted at the same loop level,
    // so the deferred deletes are dispatched explicitly; only then must the window be gone.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());
    EXPECT_FALSE(w.mdi->FensterOffen());
}

// Limits and delay are changed at the instrument after the page read them; ticking the alarm
// switch must not write the stale page values back over them.
TEST(AlarmPage, ClickingTheSwitchKeepsLimitsAndDelayChangedAtTheInstrument) {
    OffenesFenster w(VollerAlarm, 1);
    w.seiteWaehlen(4);
    sim::SimAlarm& alarm = *w.sim->instrument(1)->channels[0].alarm;
    // Changed at the instrument since the page was read.
    alarm.min->value = 30;
    alarm.max->value = 60;
    alarm.delay->value = 9;
    // Clearing the log leaves only the requests caused by the click.
    w.sim->protokollLeeren();

    ankreuzen(w.feld<QCheckBox>(QStringLiteral("chk_AlarmAn(1)")));

    EXPECT_EQ(alarm.min->value, 30);
    EXPECT_EQ(alarm.max->value, 60);
    EXPECT_EQ(alarm.delay->value, 9);
    // Only the read's write-back tests write limits and delay, with what was read.
    for (const sim::Anfrage& a : w.sim->protokoll()) {
        // The delay (104) travels in the integer field and the limits in the floating one,
        // matching the Gesendet lists such as {1, 104, 0, 45}.
        const double gesendet = a.function == 104 ? a.zahlIn : a.wertIn;
        const std::map<int, double> gelesen{{102, 30}, {103, 60}, {104, 9}};
        if (gelesen.contains(a.function)) {
            EXPECT_EQ(gesendet, gelesen.at(a.function)) << a.function;
        }
    }
    // Exactly one request each for 102, 103 and 104: the write-back tests of the new read, with no
    // write of the page's old values.
    EXPECT_EQ(test::AnfragenAn(*w.sim, {102, 103, 104}).size(), 3u);
    // The box shows the newly read 60, formatted with one decimal.
    EXPECT_EQ(w.feld<QLineEdit>(QStringLiteral("txb_MaxAlarm(1)")).text(), QStringLiteral("60.0"));
    EXPECT_TRUE(w.meldungen().empty());
}

// The switch write either is taken or fails with -41, and every later read of function 32 goes
// unanswered. The box must then show the instrument's state: unchecked when the write was taken,
// still checked when it was not, with one message for the status that stopped it.
TEST(AlarmPage, ASwitchWhoseRowCannotBeReadAgainShowsWhatTheInstrumentTook) {
    const struct {
        const char* name;
        const char* box;
        std::int16_t schreiben;  // status of the write (160)
        bool angekreuzt;         // afterwards; both switches were on, then unchecked
        std::int16_t gemeldet;
    } faelle[] = {
        {"alarm taken", "chk_AlarmAn(1)", BusStatus::Ok, false, BusStatus::KeineAntwort},
        {"alarm not taken", "chk_AlarmAn(1)", -41, true, -41},
        {"horn taken", "chk_AlarmHupe(1)", BusStatus::Ok, false, BusStatus::KeineAntwort},
        {"horn not taken", "chk_AlarmHupe(1)", -41, true, -41},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OffenesFenster w(EinGeraet(R"({"min": 0, "max": 100,
            "alarm": {"on": true, "horn": true, "min": 20, "max": 80}})"),
                         1);
        w.seiteWaehlen(4);
        auto& max = w.feld<QLineEdit>(QStringLiteral("txb_MaxAlarm(1)"));
        w.sim->instrument(1)->channels[0].alarm->max->value = 70;
        // Only the refused cases force a status on function 160; the others let the write succeed.
        if (fall.schreiben != BusStatus::Ok) w.sim->setzeStatus(1, 160, fall.schreiben);
        // With function 32 unanswered, the row cannot be read again after the switch write.
        w.sim->setzeStatus(1, 32, BusStatus::KeineAntwort);  // no read of the switches

        ankreuzen(w.feld<QCheckBox>(QLatin1String(fall.box)));

        EXPECT_EQ(w.feld<QCheckBox>(QLatin1String(fall.box)).isChecked(), fall.angekreuzt);
        // The instrument now holds 70, but without a new read the box keeps the 80.0 read when the
        // page opened.
        EXPECT_EQ(max.text(), QStringLiteral("80.0")) << "nothing else of the row changes";
        ASSERT_EQ(w.meldungen().size(), 1u);
        EXPECT_EQ(w.meldungen()[0].text, BusFehlerText(fall.gemeldet));
    }
}

// Enter in the upper box writes both limits once; moving the focus away, or pressing Enter in the
// untouched lower box, must send nothing more.
TEST(AlarmPage, TypedLimitIsWrittenOnceOnEnterAndNotAgainWhenTheFocusMoves) {
    OffenesFenster w(EinGeraet(R"({"min": 0, "max": 100,
                      "alarm": {"on": true, "horn": false, "min": 20, "max": 80, "delay": 5}})"),
                     1);
    w.seiteWaehlen(4);
    auto& max = w.feld<QLineEdit>(QStringLiteral("txb_MaxAlarm(1)"));
    auto& min = w.feld<QLineEdit>(QStringLiteral("txb_MinAlarm(1)"));
    ASSERT_TRUE(max.isVisible() && max.isEnabled());
    ASSERT_TRUE(min.isVisible() && min.isEnabled());
    EXPECT_EQ(max.text(), QStringLiteral("80.0"));
    EXPECT_EQ(min.text(), QStringLiteral("20.0"));
    // From here on the log holds only what the typing sends.
    w.sim->protokollLeeren();

    QTest::mouseClick(&max, Qt::LeftButton);
    ASSERT_TRUE(max.hasFocus());
    max.selectAll();
    QTest::keyClicks(&max, QStringLiteral("50"));
    QTest::keyClick(&max, Qt::Key_Return);
    // The limits are first opened to the channel's range 0..100 (lower to 0, upper to 100), then
    // the new upper 50 is sent, then the lower box's unchanged 20.
    const std::vector<Gesendet> erwartet{
        {1, 102, 0, 0}, {1, 103, 100, 0}, {1, 103, 50, 0}, {1, 102, 20, 0}};
    EXPECT_EQ(GesendeteAnfragen(*w.sim), erwartet);

    // Leaving the box, Enter in the unchanged other box and leaving that send nothing more.
    QTest::mouseClick(&min, Qt::LeftButton);
    ASSERT_TRUE(min.hasFocus());
    QTest::keyClick(&min, Qt::Key_Return);
    QTest::mouseClick(&max, Qt::LeftButton);
    ASSERT_TRUE(max.hasFocus());
    EXPECT_EQ(GesendeteAnfragen(*w.sim), erwartet);

    // The box keeps the typed "50" as it is; it is not reformatted to "50.0".
    EXPECT_EQ(max.text(), QStringLiteral("50"));
    EXPECT_EQ(w.sim->instrument(1)->channels[0].alarm->max->value, 50);
    EXPECT_EQ(w.sim->instrument(1)->channels[0].alarm->min->value, 20);
    EXPECT_TRUE(w.meldungen().empty());
}

// Each case marks one alarm part read-only at the instrument. Every part stays visible, and only
// that one is disabled.
TEST(AlarmPage, PartsTheInstrumentDoesNotLetChangeAreShownDisabled) {
    const struct {
        const char* name;
        const char* alarm;
        const char* box;
    } faelle[] = {
        {"switch", R"("on": {"value": true, "readOnly": true}, "horn": true, "delay": 5)",
         "chk_AlarmAn(1)"},
        {"delay", R"("on": true, "horn": true, "delay": {"value": 5, "readOnly": true})",
         "txb_AlarmDelay(1)"},
        {"horn", R"("on": true, "horn": {"value": true, "readOnly": true}, "delay": 5)",
         "chk_AlarmHupe(1)"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The limits 20 and 80 are fixed; the case's parts complete the alarm object.
        OffenesFenster w(EinGeraet(std::string(R"({"min": 0, "max": 100, "alarm": {"min": 20,
                                   "max": 80, )") +
                                   fall.alarm + "}}"),
                         1);
        w.seiteWaehlen(4);
        for (const char* name : {"chk_AlarmAn(1)", "txb_MinAlarm(1)", "txb_MaxAlarm(1)",
                                 "txb_AlarmDelay(1)", "chk_AlarmHupe(1)"}) {
            const auto& teil = w.feld<QWidget>(QLatin1String(name));
            EXPECT_TRUE(teil.isVisible()) << name;
            // A part is enabled exactly when it is not the case's read-only part.
            EXPECT_EQ(teil.isEnabled(), std::string(name) != fall.box) << name;
        }
    }
}

// One read-only limit disables both limit boxes, since the limits are only written as a pair.
TEST(AlarmPage, LimitBoxesAreEnabledOnlyWhenBothLimitsCanBeWritten) {
    const struct {
        const char* name;
        const char* min;
        const char* max;
        bool schreibbar;
    } faelle[] = {
        {"both writable", "20", "80", true},
        {"lower read-only", R"({"value": 20, "readOnly": true})", "80", false},
        {"upper read-only", "20", R"({"value": 80, "readOnly": true})", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Only the two limit values vary; each is either a plain number or a read-only value
        // object.
        OffenesFenster w(EinGeraet(std::string(R"({"min": 0, "max": 100, "alarm": {"on": true,
                                   "min": )") +
                                   fall.min + R"(, "max": )" + fall.max + "}}"),
                         1);
        w.seiteWaehlen(4);
        for (const char* name : {"txb_MinAlarm(1)", "txb_MaxAlarm(1)"}) {
            const auto& box = w.feld<QLineEdit>(QLatin1String(name));
            EXPECT_TRUE(box.isVisible()) << name;
            // Both boxes share one enabled state in every case.
            EXPECT_EQ(box.isEnabled(), fall.schreibbar) << name;
        }
        EXPECT_TRUE(w.meldungen().empty());
    }
}

// Two instruments without alarms, one whose channels lack alarm functions and one of kind 209 at
// version 3.1 (31), each show texts 732 and 733 in the first row's title and hide every control.
TEST(AlarmPage, InstrumentWithoutAlarmsShowsTheTwoTextsInTheFirstRowsTitle) {
    const struct {
        const char* name;
        std::string bus;
    } faelle[] = {
        {"no alarm functions", EinGeraet(R"({}, {})")},
        {"instrument 209 at version 3.1",
         EinGeraet(R"({"alarm": {"on": true, "min": 20, "max": 80}})",
                   R"("kennung": 209, "version": 31, )")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OffenesFenster w(fall.bus, 1);
        w.seiteWaehlen(4);
        const auto& titel = w.feld<QLabel>(QStringLiteral("lbl_AlarmKanal(1)"));
        EXPECT_TRUE(titel.isVisible());
        EXPECT_EQ(titel.text(), Text(732) + QLatin1Char('\n') + Text(733));
        for (const char* name : {"chk_AlarmAn(1)", "txb_MinAlarm(1)", "txb_MaxAlarm(1)",
                                 "txb_AlarmDelay(1)", "chk_AlarmHupe(1)"})
            EXPECT_FALSE(w.feld<QWidget>(QLatin1String(name)).isVisible()) << name;
        // A single title label exists: no row is built per channel.
        EXPECT_EQ(w.elemente(QStringLiteral("lbl_AlarmKanal")), 1);
        EXPECT_TRUE(w.meldungen().empty());
    }
}

// Three channels with the horn on; a horn click in row two must be read back on every row.
TEST(AlarmPage, HornClickedInRowTwoUpdatesTheCheckMarksOfAllRows) {
    const std::string kanal = R"({"alarm": {"on": true, "horn": true, "max": 80}})";
    OffenesFenster w(EinGeraet(kanal + ", " + kanal + ", " + kanal), 1);
    // Shown twice: the rows are built anew, not added to.
    w.seiteWaehlen(4);
    w.seiteWaehlen(0);
    w.seiteWaehlen(4);
    // After the page was shown twice, there are three horn boxes, not six.
    ASSERT_EQ(w.elemente(QStringLiteral("chk_AlarmHupe")), 3);
    for (int r = 1; r <= 3; ++r) {
        const auto& hupe = w.feld<QCheckBox>(QStringLiteral("chk_AlarmHupe(%1)").arg(r));
        ASSERT_TRUE(hupe.isVisible() && hupe.isEnabled()) << r;
        ASSERT_TRUE(hupe.isChecked()) << r;
    }
    w.sim->protokollLeeren();

    ankreuzen(w.feld<QCheckBox>(QStringLiteral("chk_AlarmHupe(2)")));

    // Row two's write goes to address 2 (160, selector 3, value 0); then function 32 with selector
    // 3 is read at addresses 1, 2 and 3, one for each row.
    const std::vector<Gesendet> erwartet{
        {2, 160, 3, 0}, {1, 32, 3, 0}, {2, 32, 3, 0}, {3, 32, 3, 0}};
    EXPECT_EQ(GesendeteAnfragen(*w.sim), erwartet);
    // The horn reads on every row show it off, so each box loses its check mark.
    for (int r = 1; r <= 3; ++r)
        EXPECT_FALSE(w.feld<QCheckBox>(QStringLiteral("chk_AlarmHupe(%1)").arg(r)).isChecked())
            << r;
    EXPECT_TRUE(w.meldungen().empty());
}

// The horn write is refused; the row is then read again as a whole, so it shows the limit changed
// at the instrument as well as the unchanged horn.
TEST(AlarmPage, RefusedHornWriteShowsTheRowAsReadAgain) {
    OffenesFenster w(EinGeraet(R"({"min": 0, "max": 100,
                                   "alarm": {"on": true, "horn": false, "min": 20, "max": 80}})"),
                     1);
    w.seiteWaehlen(4);
    auto& hupe = w.feld<QCheckBox>(QStringLiteral("chk_AlarmHupe(1)"));
    ASSERT_TRUE(hupe.isVisible() && hupe.isEnabled());
    // Meanwhile the limit was changed at the instrument, which now refuses switch writes.
    w.sim->instrument(1)->channels[0].alarm->max->value = 70;
    // Every function 160 request at address 1 is now answered with -41, including the new read's
    // write-back tests.
    w.sim->setzeStatus(1, 160, -41);

    ankreuzen(hupe);

    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].icon, MessageIcon::Warning);
    // The click tried to turn the horn on; after the refusal the new read shows it still off.
    EXPECT_FALSE(hupe.isChecked());
    // 70.0 shows that the whole row was read, not only the horns as after a successful horn write.
    EXPECT_EQ(w.feld<QLineEdit>(QStringLiteral("txb_MaxAlarm(1)")).text(), QStringLiteral("70.0"));
    // The read's write-back test is refused now: neither switch can be changed.
    EXPECT_FALSE(hupe.isEnabled());
    EXPECT_FALSE(w.feld<QCheckBox>(QStringLiteral("chk_AlarmAn(1)")).isEnabled());
}

}  // namespace
}  // namespace orvo
