// Tab 8 of the instrument window as the user works it: the channel blocks and what they
// show, and values typed into the boxes.
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <string>
#include <vector>

#include "PageWindowSupport.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"
#include "widgets/DialogSupport.h"

namespace orvo {
namespace {

using test::EinGeraet;
using test::Gesendet;
using test::GesendeteAnfragen;
using test::OffenesFenster;

TEST(CorrectionsPage, ShownAgainTheBlocksAreBuiltAnewOnePerChannel) {
    // No power-off time; the second channel offers no offset.
    OffenesFenster w(EinGeraet(R"({"kind": 1, "unit": 1, "decimals": 1,
                                   "corrections": {"offset": 0.5, "scale": 1, "surface": 1}},
                                  {"kind": 2, "unit": 4, "decimals": 2,
                                   "corrections": {"scale": 1.1, "surface": 0.9}})",
                               {}, 3),
                     3);
    // The page is shown twice, leaving for page 0 in between, so the second pass checks that
    // showing it again rebuilds the blocks instead of adding to the ones already built.
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        w.seiteWaehlen(0);
        // The log is cleared after page 0 is chosen, so anything in it afterwards comes only from
        // showing page 8.
        w.sim->protokollLeeren();
        w.seiteWaehlen(8);
        ASSERT_FALSE(w.sim->protokoll().empty()) << "every showing reads the instrument";

        // A count of exactly two for each block name means that the second showing did not leave
        // the first showing's widgets behind.
        EXPECT_EQ(w.elemente(QStringLiteral("lbl_KonfigKanal")), 2);
        EXPECT_EQ(w.elemente(QStringLiteral("txb_Offset")), 2);
        EXPECT_EQ(w.fenster->findChild<QWidget*>(QStringLiteral("lbl_KonfigKanal(3)")), nullptr);
        const Geraet& g = w.fenster->geraet();
        for (int i = 1; i <= 2; ++i) {
            const auto& titel = w.feld<QLabel>(QStringLiteral("lbl_KonfigKanal(%1)").arg(i));
            EXPECT_TRUE(titel.isVisible()) << i;
            // The number in each title follows the instrument's address of 3, so channel 1 reads "
            // 3: " and channel 2 reads " 4: ", each followed by that channel's measuring-kind
            // text.
            EXPECT_EQ(titel.text(),
                      Text(915) + QStringLiteral(" %1: ").arg(2 + i) + g.kanal(i).KanalMessartText);
        }
        // Kinds 1 and 2 give different texts, so a title that showed the wrong channel's kind
        // would fail the check above.
        EXPECT_NE(g.kanal(1).KanalMessartText, g.kanal(2).KanalMessartText);

        const auto& offset1 = w.feld<QLineEdit>(QStringLiteral("txb_Offset(1)"));
        EXPECT_TRUE(offset1.isVisible() && offset1.isEnabled());
        // The offset 0.5 is shown in the channel's one decimal, so it reads "0.5".
        EXPECT_EQ(offset1.text(), QStringLiteral("0.5"));
        EXPECT_EQ(w.feld<QLabel>(QStringLiteral("lbl_Unit3(1)")).text(),
                  g.kanal(1).KanalEinheitText);
        // What the instrument does not give shows why instead of a box.
        EXPECT_FALSE(w.feld<QLineEdit>(QStringLiteral("txb_Offset(2)")).isVisible());
        const auto& lblOffset2 = w.feld<QLabel>(QStringLiteral("lbl_Offset(2)"));
        EXPECT_TRUE(lblOffset2.isVisible());
        // Channel 2's corrections have no offset key, so its box is hidden and this label takes
        // its place with the two texts joined by a space.
        EXPECT_EQ(lblOffset2.text(), Text(973) + QLatin1Char(' ') + Text(739));
        // The scale is shown in three decimals whatever the channel's decimals are, so 1.1 reads
        // "1.100".
        EXPECT_EQ(w.feld<QLineEdit>(QStringLiteral("txb_Scale(2)")).text(),
                  QStringLiteral("1.100"));
        // The bus has no powerOff key, so the power-off box is hidden and the minute label shows
        // Text(739) instead.
        EXPECT_FALSE(w.feld<QLineEdit>(QStringLiteral("txb_Poff")).isVisible());
        EXPECT_EQ(w.feld<QLabel>(QStringLiteral("lbl_Poffminute")).text(), Text(739));
    }
    EXPECT_TRUE(w.meldungen().empty());
}

// Offset uses three decimals and power-off is 20 minutes; each case is typed into an enabled box
// and sent with Return.
TEST(CorrectionsPage, TypedValuesAreWrittenOnEnterAndTheBoxShowsTheInstrumentsAnswer) {
    OffenesFenster w(EinGeraet(R"({"corrections": {"offset": {"value": 0, "decimals": 3}}})",
                               R"("powerOff": 20, )"),
                     1);
    w.seiteWaehlen(8);
    const struct {
        const char* box;
        const char* getippt;
        std::vector<Gesendet> erwartet;
        const char* gezeigt;
    } faelle[] = {
        {"txb_Offset(1)", "1.25", {{1, 217, 1.25, 0}, {1, 216, 0, 0}}, "1.250"},
        {"txb_Poff", "31.5", {{1, 223, 0, 32}}, "32"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.box);
        auto& box = w.feld<QLineEdit>(QLatin1String(fall.box));
        ASSERT_TRUE(box.isVisible() && box.isEnabled());
        // The click gives the box focus the way a user would, before anything is typed.
        QTest::mouseClick(&box, Qt::LeftButton);
        ASSERT_TRUE(box.hasFocus());
        // The log is cleared after the click, so the comparison below sees only what typing and
        // Return sent; typing alone must send nothing.
        w.sim->protokollLeeren();
        // Selecting all makes the typed text replace the value the page showed.
        box.selectAll();
        QTest::keyClicks(&box, QLatin1String(fall.getippt));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(GesendeteAnfragen(*w.sim), fall.erwartet);
        EXPECT_EQ(box.text(), QLatin1String(fall.gezeigt));
    }
    EXPECT_TRUE(w.meldungen().empty());
}

// Each case makes one value read-only on a fresh window; all three boxes must stay visible, and
// only the read-only one is disabled.
TEST(CorrectionsPage, ValuesTheInstrumentDoesNotLetChangeAreShownDisabled) {
    const struct {
        const char* name;
        std::string bus;
        const char* box;
    } faelle[] = {
        {"offset",
         EinGeraet(R"({"corrections": {"offset": {"value": 0, "readOnly": true}, "scale": 1}})",
                   R"("powerOff": 20, )"),
         "txb_Offset(1)"},
        {"scale",
         EinGeraet(R"({"corrections": {"offset": 0, "scale": {"value": 1, "readOnly": true}}})",
                   R"("powerOff": 20, )"),
         "txb_Scale(1)"},
        {"power-off",
         EinGeraet(R"({"corrections": {"offset": 0, "scale": 1}})",
                   R"("powerOff": {"value": 20, "readOnly": true}, )"),
         "txb_Poff"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OffenesFenster w(fall.bus, 1);
        w.seiteWaehlen(8);
        for (const char* name : {"txb_Offset(1)", "txb_Scale(1)", "txb_Poff"}) {
            const auto& box = w.feld<QLineEdit>(QLatin1String(name));
            EXPECT_TRUE(box.isVisible()) << name;
            // The name is turned into a std::string so that the texts are compared, not the two
            // pointers.
            EXPECT_EQ(box.isEnabled(), std::string(name) != fall.box) << name;
        }
    }
}

// In each case the offset box is typed into after one forced status: either the read-back goes
// unanswered, or the write is refused or unanswered.
TEST(CorrectionsPage, AWriteTheInstrumentDidNotConfirmIsNotShownAsItsValue) {
    const struct {
        const char* name;
        int funktion;
        std::int16_t status;
        const char* gezeigt;  // nullptr: what was typed, marked
        double imGeraet;
    } faelle[] = {
        {"written, read-back unanswered", 216, BusStatus::KeineAntwort, "", 0.25},
        {"write refused", 217, -41, nullptr, 0},
        {"write unanswered", 217, BusStatus::KeineAntwort, nullptr, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OffenesFenster w(EinGeraet(R"({"corrections": {"offset": {"value": 0, "decimals": 2}}})"),
                         1);
        w.seiteWaehlen(8);
        auto& box = w.feld<QLineEdit>(QStringLiteral("txb_Offset(1)"));
        // The status is forced for this function at address 1 before typing, so the Return
        // keypress meets it.
        w.sim->setzeStatus(1, fall.funktion, fall.status);
        QTest::mouseClick(&box, Qt::LeftButton);
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("0.25"));
        QTest::keyClick(&box, Qt::Key_Return);

        // Each failure gives exactly one message, and its text is the bus error text for the
        // forced status.
        ASSERT_EQ(w.meldungen().size(), 1u);
        EXPECT_EQ(w.meldungen()[0].text, BusFehlerText(fall.status));
        // A non-null gezeigt marks the case where the write got through but the read-back did not;
        // the box then shows Text(739), not the typed value.
        if (fall.gezeigt) {
            EXPECT_EQ(box.text(), Text(739));
        } else {
            EXPECT_EQ(box.text(), QStringLiteral("0.25"));
            // When the write itself failed, the typed text stays in the box and is marked
            // unconfirmed.
            EXPECT_TRUE(IstUnbestaetigt(&box));
        }
        // The simulated offset is 0.25 only in the case where the write was accepted; otherwise it
        // is still 0.
        EXPECT_EQ(w.sim->instrument(1)->channels[0].corrections->offset->value, fall.imGeraet);
    }
}

}  // namespace
}  // namespace orvo
