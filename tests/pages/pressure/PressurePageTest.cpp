// Tab 7 of the instrument window as the user works it: reading the configuration, the
// boxes that follow each other, writing, the check of the input, files shown and the tare.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PageWindowSupport.h"
#include "PressureBus.h"
#include "base/Localisation.h"
#include "base/RuntimeError.h"
#include "pages/pressure/PressurePage.h"
#include "widgets/DialogSupport.h"

namespace orvo {
namespace {

using test::DruckBus;
using test::OffenesFenster;

class PressurePageTest : public ::testing::Test {
  protected:
    // Constructs a fresh window each time, since emplace destroys any earlier one first, so a loop
    // that calls lesen per case never shares widgets or simulator state; the 4 is the same number
    // the simulator calls and amGeraet use for the instrument, and 7 selects the pressure tab.
    void oeffnen(const std::string& json) {
        w.emplace(json, 4);
        w->seiteWaehlen(7);
    }
    // Opens the window on the bus and reads the page as the user does.
    void lesen(const std::string& json = DruckBus()) {
        oeffnen(json);
        klicken("btn_PrKonf_laden");
        // Clearing the log here means that later request counts and AnfragenAn lookups see only
        // what the test itself sets off, not the read.
        w->sim->protokollLeeren();
    }
    void klicken(const char* name) {
        QTest::mouseClick(&w->feld<QAbstractButton>(QLatin1String(name)), Qt::LeftButton);
    }
    // A button that asks before it writes, answered Yes; the questions are left out of the
    // messages the test looks at afterwards. The number of questions asked.
    int schreibenKlicken(const char* name) {
        // Only one answer is queued, so a button that asks a second question finds no prepared
        // answer left.
        w->dienste.services.messages->answers = {MessageAnswer::Yes};
        klicken(name);
        // std::erase_if returns how many messages it removed, so the return value counts the
        // questions, and meldungen() is left with only warnings, errors and other non-question
        // messages.
        return static_cast<int>(std::erase_if(
            w->dienste.services.messages->shown,
            [](const test::ShownMessage& m) { return m.icon == MessageIcon::Question; }));
    }
    // The box index is the entry index of the table, so box(6) shows entry 6 and box(13) shows
    // entry 13.
    QComboBox& box(int i) { return w->feld<QComboBox>(QStringLiteral("cmb_PrKonfig(%1)").arg(i)); }
    QWidget& rahmen(const QString& name) { return w->feld<QWidget>(name); }
    void eintippen(int i, const char* text) { box(i).setEditText(QLatin1String(text)); }
    // at() throws for a sub-code the simulator does not hold, so a wrong code makes the test fail
    // instead of reading a default.
    std::int32_t amGeraet(int subCode) {
        return w->sim->instrument(4)->pressure->settings.at(subCode);
    }

    // Optional so that each test, or each case of a loop, can open the window only when it needs
    // it.
    std::optional<OffenesFenster> w;
};

TEST_F(PressurePageTest, TheReadShowsEveryEntryAndTheFramesFollowTheBoxes) {
    // Sub-codes map to entries in the order the read sends them: 9 is entry 0 (121 is backlight
    // on), 7 is entry 2 (0 is averaging off), 12 is entry 6 and 14 is entry 7; 65535 arrives
    // unsigned, becomes -1 and is shown in hundredths as -0.01.
    oeffnen(DruckBus(R"("9": 121, "7": 0, "11": 2, "12": 65535, "14": 2)"));
    EXPECT_FALSE(rahmen(QStringLiteral("frm_OrvoPrKonf")).isVisible()) << "hidden until a read";
    klicken("btn_PrKonf_laden");
    EXPECT_TRUE(w->meldungen().empty());
    EXPECT_TRUE(rahmen(QStringLiteral("frm_OrvoPrKonf")).isVisible());
    // Backlight value 121 checks the third option, disables box 0 and shows 10 in it.
    EXPECT_TRUE(w->feld<QRadioButton>(QStringLiteral("opt_backlight(2)")).isChecked());
    EXPECT_FALSE(box(0).isEnabled());
    EXPECT_EQ(box(0).currentText(), QStringLiteral("10"));
    EXPECT_FALSE(w->feld<QCheckBox>(QStringLiteral("chk_PrtAVG")).isChecked());
    EXPECT_EQ(box(2).currentText(), Text(891));
    EXPECT_EQ(box(3).currentIndex(), 0);
    EXPECT_EQ(box(6).currentText(), QStringLiteral("-0.01"));
    EXPECT_EQ(box(13).currentText(), QStringLiteral("1.0000"));
    EXPECT_EQ(w->feld<QLabel>(QStringLiteral("LabelName(5)")).text(),
              Text(920) + QStringLiteral(" (dp user)"));
    // CALC = SPEd: its frame and the shared parameters.
    EXPECT_FALSE(rahmen(QStringLiteral("frm_USER")).isVisible());
    EXPECT_FALSE(rahmen(QStringLiteral("frm_CALC(1)")).isVisible());
    // Entry 7 holds 2, so only the second CALC frame is shown, together with the frame shared by
    // SPEd.
    EXPECT_TRUE(rahmen(QStringLiteral("frm_CALC(2)")).isVisible());
    EXPECT_FALSE(rahmen(QStringLiteral("frm_CALC(3)")).isVisible());
    EXPECT_TRUE(rahmen(QStringLiteral("frm_CALC_SpedFlo")).isVisible());
    // The window is tall enough for the whole page.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->fenster->parentWidget());
    const QSize flaeche = w->mdi->mdiArea->viewport()->size();
    // The size hint is bounded by the MDI viewport, so a page taller than the area only has to
    // fill the area, not exceed it.
    EXPECT_GE(sub->height(), sub->sizeHint().boundedTo(flaeche).height());

    // Only the second backlight option enables box 0; the other two disable it again.
    klicken("opt_backlight(1)");
    EXPECT_TRUE(box(0).isEnabled());
    klicken("opt_backlight(0)");
    EXPECT_FALSE(box(0).isEnabled());
    auto& avg = w->feld<QCheckBox>(QStringLiteral("chk_PrtAVG"));
    // Turning averaging on replaces the Text(891) placeholder with 1 and enables the box; turning
    // it off disables it and restores the placeholder.
    avg.setChecked(true);
    EXPECT_TRUE(box(2).isEnabled());
    EXPECT_EQ(box(2).currentText(), QStringLiteral("1"));
    avg.setChecked(false);
    EXPECT_FALSE(box(2).isEnabled());
    EXPECT_EQ(box(2).currentText(), Text(891));
    // List position 10 of the unit box is the user unit, which shows the user frame.
    box(3).setCurrentIndex(10);
    EXPECT_TRUE(rahmen(QStringLiteral("frm_USER")).isVisible());
    // Positions 1 to 3 of box 7 show CALC frame 1, 2 or 3; the shared frame belongs to 2 and 3
    // only, and position 0 hides all four.
    box(7).setCurrentIndex(1);
    EXPECT_TRUE(rahmen(QStringLiteral("frm_CALC(1)")).isVisible());
    EXPECT_FALSE(rahmen(QStringLiteral("frm_CALC(2)")).isVisible());
    EXPECT_FALSE(rahmen(QStringLiteral("frm_CALC_SpedFlo")).isVisible());
    box(7).setCurrentIndex(3);
    EXPECT_TRUE(rahmen(QStringLiteral("frm_CALC(3)")).isVisible());
    EXPECT_TRUE(rahmen(QStringLiteral("frm_CALC_SpedFlo")).isVisible());
    box(7).setCurrentIndex(0);
    for (const char* n : {"frm_CALC(1)", "frm_CALC(2)", "frm_CALC(3)", "frm_CALC_SpedFlo"})
        EXPECT_FALSE(rahmen(QLatin1String(n)).isVisible()) << n;
}

TEST_F(PressurePageTest, AFailedReadHidesThePageUntilAReadIsComplete) {
    struct Fall {
        const char* was;
        std::function<void(sim::Simulator&)> stoeren;
        QString meldung;
    };
    // The failing request is counted from the simulator's current count, and its ordinal becomes
    // the error point: the first request gives point 1, the fifth gives 5, and -23 is the status
    // when none is given; a rate of 2 has no list position, so the read runs to the end and
    // reports status 0 at point 19.
    const Fall faelle[] = {
        {"the opening request", [](sim::Simulator& s) { s.scheitertBei(4, {s.anfragenAn(4) + 1}); },
         QStringLiteral("Fehler -23 bei ErrPoint 1")},
        {"the display unit",
         [](sim::Simulator& s) { s.scheitertBei(4, {s.anfragenAn(4) + 5}, -38); },
         QStringLiteral("Fehler -38 bei ErrPoint 5")},
        {"a rate of 2", [](sim::Simulator& s) { s.instrument(4)->pressure->settings[8] = 2; },
         QStringLiteral("Fehler 0 bei ErrPoint 19")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh read for each case ensures the frame is visible before the failure is set up, so
        // the check below sees the failed read hide it.
        lesen();
        ASSERT_TRUE(rahmen(QStringLiteral("frm_OrvoPrKonf")).isVisible());
        f.stoeren(*w->sim);
        klicken("btn_PrKonf_laden");
        ASSERT_EQ(w->meldungen().size(), 1u);
        EXPECT_EQ(w->meldungen()[0].text, f.meldung);
        EXPECT_EQ(w->meldungen()[0].icon, MessageIcon::Error);
        EXPECT_FALSE(rahmen(QStringLiteral("frm_OrvoPrKonf")).isVisible())
            << "no stale boxes to write";
    }
}

TEST_F(PressurePageTest, AWriteSendsWhatTheUserChoseAndTyped) {
    // Sub-codes 14 and 11 preset entries 7 and 5; the values typed below go to sub-codes 9, 21, 28
    // and 12, which are checked after the write.
    lesen(DruckBus(R"("14": 2, "11": 2)"));
    klicken("opt_backlight(2)");
    eintippen(13, "1.5");
    box(11).setCurrentIndex(4);
    eintippen(6, "-2.5");  // in a hidden frame: written as well
    EXPECT_TRUE(IstUnbestaetigt(&box(11))) << "an edit not yet written is red";
    EXPECT_FALSE(IstUnbestaetigt(&box(1)));
    // The first attempt is answered No, so the question is shown but nothing reaches the
    // instrument; sub-code 28 keeps its preset 2.
    w->dienste.services.messages->answers = {MessageAnswer::No};
    klicken("btn_PrKonf_speichern");
    ASSERT_EQ(w->meldungen().size(), 1u);
    EXPECT_EQ(w->meldungen()[0].icon, MessageIcon::Question);
    // The question quotes the label of the changed entry 11, so its text must contain that label.
    const QString geaendert = w->fenster->druckSeite()->LabelName[11]->text();
    EXPECT_TRUE(w->meldungen()[0].text.contains(LabelText(geaendert))) << "names what is written";
    EXPECT_EQ(amGeraet(28), 2) << "No writes nothing";
    w->dienste.services.messages->shown.clear();
    EXPECT_EQ(schreibenKlicken("btn_PrKonf_speichern"), 1);
    EXPECT_TRUE(w->meldungen().empty());
    EXPECT_FALSE(IstUnbestaetigt(&box(11))) << "the instrument took it";
    // Backlight on is written as 121, coefficient 1.5 in ten-thousandths as 15000, list position 4
    // as 4, and factor -2.5 in hundredths as -250.
    EXPECT_EQ(amGeraet(9), 121);
    EXPECT_EQ(amGeraet(21), 15000);
    EXPECT_EQ(amGeraet(28), 4);
    EXPECT_EQ(amGeraet(12), -250);
    // One opening request plus one request per entry, using function 248 or 194 for the unit.
    EXPECT_EQ(test::AnfragenAn(*w->sim, {248, 194}).size(), 19u) << "all 18 after the opening";
}

TEST_F(PressurePageTest, AUnitOutsideTheListShowsNoChoiceAndGoesBackUnchanged) {
    std::string json = DruckBus({}, R"(, "units": [21, 23])");
    // The pattern is exactly 10 characters long, so only the value 21 is replaced by 23, a code
    // that is absent from the unit list but present in the simulator's accepted units.
    json.replace(json.find("\"unit\": 21"), 10, "\"unit\": 23");
    lesen(json);
    EXPECT_EQ(box(3).currentIndex(), -1);
    schreibenKlicken("btn_PrKonf_speichern");
    EXPECT_TRUE(w->meldungen().empty());
    // Exactly one unit request goes out, and it carries the instrument's own code 23 unchanged, so
    // an empty choice never turns into a list code.
    const auto einheit = test::AnfragenAn(*w->sim, 194);
    ASSERT_EQ(einheit.size(), 1u);
    EXPECT_EQ(einheit[0].zahlIn, 23);
    EXPECT_EQ(w->sim->instrument(4)->channels[0].unit, 23);
    EXPECT_EQ(box(3).currentIndex(), -1);
}

TEST_F(PressurePageTest, ARefusedUnitShowsTheUnitTheInstrumentKept) {
    // The simulator's accepted units are 21 and 20, so choosing list position 7, code 71, is
    // refused by the instrument.
    lesen(DruckBus({}, R"(, "units": [21, 20])"));
    box(3).setCurrentIndex(7);
    schreibenKlicken("btn_PrKonf_speichern");
    ASSERT_EQ(w->meldungen().size(), 1u);
    EXPECT_TRUE(w->meldungen()[0].text.contains(QStringLiteral("angeschlossener Sensor")));
    // After the refusal the box shows position 0, code 21, which the instrument kept.
    EXPECT_EQ(box(3).currentIndex(), 0);
}

TEST_F(PressurePageTest, InvalidInputIsToldWithItsEntryAndNothingIsWritten) {
    // The test period of 0 lies in the hidden frame of dP:dt.
    for (const auto& [eintrag, text, sichtbar] :
         {std::tuple{13, "0.05", true}, {9, "0", false}, {0, "abc", true}}) {
        SCOPED_TRACE(eintrag);
        lesen();
        if (eintrag == 0) klicken("opt_backlight(1)");
        eintippen(eintrag, text);
        // Focus is moved away first, so the focus check below proves the check moved it back to
        // the faulty box, which happens only when that box is visible.
        w->feld<QPushButton>(QStringLiteral("btn_PrKonf_speichern")).setFocus();
        schreibenKlicken("btn_PrKonf_speichern");
        ASSERT_EQ(w->meldungen().size(), 1u);
        EXPECT_EQ(w->meldungen()[0].text, Text(714));
        // The warning's title is the window caption followed by the entry index, so the user can
        // locate the entry even in a hidden frame.
        EXPECT_EQ(w->meldungen()[0].title, QStringLiteral("Orvo 4 %1").arg(eintrag));
        EXPECT_EQ(box(eintrag).isVisible(), sichtbar);
        EXPECT_EQ(box(eintrag).hasFocus(), sichtbar);
        // Not even the opening request goes out when the input check fails.
        EXPECT_TRUE(test::AnfragenAn(*w->sim, {248, 194}).empty());
    }
}

TEST_F(PressurePageTest, NothingIsWrittenWhileTheLoggerHoldsRecords) {
    // The third argument sets the logger's record count, here 12; with records present the write
    // is refused before any request.
    lesen(DruckBus({}, {}, 12));
    schreibenKlicken("btn_PrKonf_speichern");
    ASSERT_EQ(w->meldungen().size(), 1u);
    EXPECT_EQ(w->meldungen()[0].text, Text(772));
    EXPECT_TRUE(test::AnfragenAn(*w->sim, {248, 194}).empty());
}

TEST_F(PressurePageTest, ALoadedTableIsShownOnlyWhenEveryValueHasItsPlace) {
    oeffnen(DruckBus());
    PressurePage& seite = *w->fenster->druckSeite();
    PrKonfigTabelle t;
    t.FesteSpaltenFuellen();
    // Entry 0 = 4 is backlight off, entry 3 = 0 is the user unit, entry 6 = 12345 hundredths is
    // 12.345 and entry 12 = 20500 is 2500 in the cross-section coding.
    t.PrKonfigWert = {4, 1, 20, 0, 1, 3, 12345, 3, 0, 10, 0, 2, 20500, 10000, -10, 10132, 1, 5};
    EXPECT_EQ(seite.PrKonfigAnzeigen(t), 0);
    EXPECT_TRUE(rahmen(QStringLiteral("frm_OrvoPrKonf")).isVisible());
    EXPECT_EQ(box(12).currentText(), QStringLiteral("2500"));
    EXPECT_EQ(box(6).currentText(), QStringLiteral("12.345"));
    EXPECT_TRUE(rahmen(QStringLiteral("frm_USER")).isVisible());
    EXPECT_TRUE(w->feld<QRadioButton>(QStringLiteral("opt_backlight(0)")).isChecked());

    PrKonfigTabelle falsch = t;
    // Entry 1 = 2 has no list position, so the whole table is refused with return 1 and error 380,
    // even though entry 12 also changes.
    falsch.PrKonfigWert[1] = 2;
    falsch.PrKonfigWert[12] = 1000;
    EXPECT_EQ(seite.PrKonfigAnzeigen(falsch), 1);
    ASSERT_EQ(w->meldungen().size(), 1u);
    EXPECT_EQ(w->meldungen()[0].text, Laufzeitfehler(380).meldung());
    EXPECT_EQ(box(12).currentText(), QStringLiteral("2500")) << "nothing of it shown";
    // The page keeps its previous table as well as its boxes, so a later write cannot send the
    // refused values.
    EXPECT_EQ(seite.PrKonfig().PrKonfigWert[12], 20500);
}

TEST_F(PressurePageTest, TheTareButtonsSetAndReset) {
    oeffnen(DruckBus());
    // Set writes tare 1 and Reset writes tare 2, each after the question is answered Yes.
    schreibenKlicken("btn_PrKonfig_TareSet(0)");
    EXPECT_EQ(w->sim->instrument(4)->pressure->tare, 1);
    schreibenKlicken("btn_PrKonfig_TareSet(1)");
    EXPECT_EQ(w->sim->instrument(4)->pressure->tare, 2);
    EXPECT_TRUE(w->meldungen().empty());
}

TEST_F(PressurePageTest, ThePollWaitsForAWritesBoxAndMayFindTheInstrumentGoneUnderAReadsBox) {
    lesen(DruckBus({}, R"(, "units": [21, 20])"));
    box(3).setCurrentIndex(7);
    std::size_t waehrendDerMeldung = 0;
    // The callback runs one poll tick while the message box is open and counts the requests it
    // sends, to prove that the poll stays quiet during the write.
    w->dienste.services.messages->whileShown = [this,
                                                &waehrendDerMeldung](const test::ShownMessage&) {
        const std::size_t vorher = w->sim->protokoll().size();
        w->mdi->Timer_Timer();
        waehrendDerMeldung = w->sim->protokoll().size() - vorher;
    };
    schreibenKlicken("btn_PrKonf_speichern");
    ASSERT_EQ(w->meldungen().size(), 1u);
    EXPECT_EQ(waehrendDerMeldung, 0u) << "no poll request inside the write";

    // After a read the poll runs again; it finds the instrument gone under the read's box.
    w->dienste.services.messages->shown.clear();
    // A silent instrument makes the read fail at its opening request; during that error message
    // the poll tick runs and finds the instrument gone, which shows Text(703).
    w->sim->setzeStumm(4, true);
    w->dienste.services.messages->whileShown = [this](const test::ShownMessage& m) {
        if (m.text.startsWith(QStringLiteral("Fehler"))) w->mdi->Timer_Timer();
    };
    // QPointer turns null when the window is destroyed, so it tells whether the window outlived
    // its own click handler.
    const QPointer<frm_Orvo> fenster = w->fenster;
    klicken("btn_PrKonf_laden");
    ASSERT_EQ(w->meldungen().size(), 2u);
    EXPECT_EQ(w->meldungen()[0].text, QStringLiteral("Fehler -23 bei ErrPoint 1"));
    EXPECT_EQ(w->meldungen()[1].text, Text(703));
    ASSERT_FALSE(fenster.isNull()) << "destroyed under its own handler";
    QCoreApplication::processEvents();
    // A deferred delete is not handled by processEvents alone outside a running loop, so it is
    // sent explicitly before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());
}

}  // namespace
}  // namespace orvo
