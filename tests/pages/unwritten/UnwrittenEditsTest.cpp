// Edits the instrument has not acknowledged are never dropped without the user's word:
// closing the window or the program asks, and an instrument that stops answering leaves
// the window open offline until it is there again.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "PageWindowSupport.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "pages/alarm/AlarmPage.h"
#include "pages/moisture/MoisturePage.h"
#include "window/BackupMenu.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::DemoBus;

// Focuses the box and sends real key events ending with Return, so the page reacts as it would to
// a user's typing.
void Eintippen(QLineEdit& box, const char* text) {
    box.setFocus();
    QTest::keyClicks(&box, QLatin1String(text));
    QTest::keyClick(&box, Qt::Key_Return);
}

// One kind of edit, made on the given page of the instrument at the given DemoBus address.
struct Bearbeitung {
    const char* name;
    int adresse;
    int seite;
    // The user's edit on the page, selected before.
    std::function<void(OffenesFenster&)> bearbeiten;
    // True when the edit stays pending on the page. False when it is written as soon as it is
    // made.
    bool ungeschrieben;  // what the window then holds
};

// Lets gtest print a case by its name.
void PrintTo(const Bearbeitung& b, std::ostream* os) {
    *os << b.name;
}

const Bearbeitung Bearbeitungen[] = {
    {"curve", 9, 1, [](OffenesFenster& w) { w.klicken(QStringLiteral("btn_RtNi100")); }, true},
    {"reference points", 9, 1,
     [](OffenesFenster& w) {
         // Sets a measured resistance of 109.70 and an actual and target temperature of 25.00 and
         // 25.10 before the pair is taken.
         w.feld<QLabel>(QStringLiteral("lbl_RtRes")).setText(QStringLiteral("109.70"));
         w.feld<QLineEdit>(QStringLiteral("txb_Rtakt_Tist")).setText(QStringLiteral("25.00"));
         w.feld<QLineEdit>(QStringLiteral("txb_Rtakt_Tsoll")).setText(QStringLiteral("25.10"));
         w.klicken(QStringLiteral("btn_RtGetRef"));
     },
     true},
    {"moisture curve", 3, 2,
     [](OffenesFenster& w) {
         w.klicken(QStringLiteral("btn_McUserTabOpen"));
         Eintippen(*w.fenster->feuchteSeite()->seiten[0].txb_McName, "X");
     },
     true},
    {"material", 3, 3,
     [](OffenesFenster& w) {
         auto& favoriten = w.feld<QComboBox>(QStringLiteral("cmb_MfFavoritenzahl"));
         favoriten.setCurrentIndex(1);
         // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as the
         // user's pick.
         emit favoriten.activated(1);  // written at once, as the user picks it
     },
     false},
    {"pressure", 4, 7,
     [](OffenesFenster& w) {
         w.klicken(QStringLiteral("btn_PrKonf_laden"));
         auto& box = w.feld<QComboBox>(QStringLiteral("cmb_PrKonfig(5)"));
         // Toggles between indices 0 and 1, so the box always differs from the value just read.
         box.setCurrentIndex(box.currentIndex() == 0 ? 1 : 0);
     },
     true},
};

// Ways the edit could be lost: closing the window, exiting the program, or the instrument falling
// silent.
enum class Weg { Schliessen, Beenden, Verloren };

class UnwrittenEditsTest : public ::testing::TestWithParam<std::tuple<Bearbeitung, Weg>> {
  protected:
    // Prepares the edit, then clears the shown messages, so the test counts only messages that
    // appear after it.
    UnwrittenEditsTest() : w(DemoBus(), std::get<0>(GetParam()).adresse) {
        w.seiteWaehlen(b().seite);
        b().bearbeiten(w);
        QCoreApplication::processEvents();
        w.dienste.services.messages->shown.clear();
    }
    const Bearbeitung& b() const { return std::get<0>(GetParam()); }
    // Counts only the messages shown with the question icon.
    int fragen() const {
        int n = 0;
        for (const auto& m : w.meldungen())
            if (m.icon == MessageIcon::Question) ++n;
        return n;
    }

    OffenesFenster w;
};

TEST_P(UnwrittenEditsTest, AskOrStayOfflineAndKeepTheEdit) {
    ASSERT_TRUE(w.meldungen().empty());
    // The QPointer turns null once the window is deleted, which shows whether the window went.
    const QPointer<frm_Orvo> fenster = w.fenster;
    EXPECT_EQ(!fenster->UngeschriebeneSeiten().isEmpty(), b().ungeschrieben);
    auto& antworten = w.dienste.services.messages->answers;
    switch (std::get<1>(GetParam())) {
        case Weg::Schliessen:
            // The one expected question is answered with Cancel, which must keep the window.
            antworten = {MessageAnswer::Cancel, MessageAnswer::No};  // keep the window
            fenster->FensterSchliessen();
            break;
        case Weg::Beenden:
            antworten = {MessageAnswer::Cancel, MessageAnswer::No};
            w.mdi->close();
            break;
        case Weg::Verloren:
            w.sim->setzeStumm(b().adresse, true);
            // One timer tick with the instrument silent.
            w.mdi->Timer_Timer();
            break;
    }
    test::Nachlaufen();
    // The material edit leaves nothing pending. In each of the three ways, no question may be
    // asked and the window must close.
    if (!b().ungeschrieben) {
        EXPECT_EQ(fragen(), 0);
        EXPECT_TRUE(fenster.isNull()) << "nothing to keep: the window goes";
        return;
    }
    ASSERT_FALSE(fenster.isNull()) << "the window went with the user's edit";
    EXPECT_FALSE(fenster->UngeschriebeneSeiten().isEmpty()) << "the edit is gone";
    // Closing or exiting must ask exactly once and leave the window live.
    if (std::get<1>(GetParam()) != Weg::Verloren) {
        EXPECT_EQ(fragen(), 1);
        EXPECT_FALSE(fenster->Offline());
        return;
    }
    EXPECT_EQ(fragen(), 0);
    EXPECT_TRUE(fenster->Offline());
    // An offline window ends its title with the offline text and a closing parenthesis, and
    // refreshing is disabled.
    EXPECT_TRUE(fenster->windowTitle().endsWith(EigenerTextVon(EigenerText::Offline) + ')'));
    EXPECT_FALSE(fenster->btn_Aktualisieren->isEnabled());

    // Back again, the same instrument makes the window live with the edit kept.
    w.sim->setzeStumm(b().adresse, false);
    fenster->Wiederverbinden();
    EXPECT_FALSE(fenster->Offline());
    EXPECT_EQ(fenster->Basisadresse(), b().adresse);
    EXPECT_FALSE(fenster->UngeschriebeneSeiten().isEmpty());
    EXPECT_TRUE(fenster->btn_Aktualisieren->isEnabled());
}

// Spaces are removed so the name suits gtest. For example, "reference points" with Verloren
// becomes "referencepointsInstrumentLost".
std::string Name(const ::testing::TestParamInfo<std::tuple<Bearbeitung, Weg>>& info) {
    std::string name = std::get<0>(info.param).name;
    std::erase(name, ' ');
    const Weg weg = std::get<1>(info.param);
    return name + (weg == Weg::Schliessen ? "CloseWindow"
                   : weg == Weg::Beenden  ? "Exit"
                                          : "InstrumentLost");
}

// Five edits times three ways gives fifteen cases.
INSTANTIATE_TEST_SUITE_P(Pages, UnwrittenEditsTest,
                         ::testing::Combine(::testing::ValuesIn(Bearbeitungen),
                                            ::testing::Values(Weg::Schliessen, Weg::Beenden,
                                                              Weg::Verloren)),
                         Name);

TEST(UnwrittenEdits, AnotherInstrumentAtTheAddressIsRefusedAndTheWindowStaysOffline) {
    OffenesFenster w(DemoBus(), 9);
    w.seiteWaehlen(1);
    w.klicken(QStringLiteral("btn_RtNi100"));
    w.sim->setzeStumm(9, true);
    w.mdi->Timer_Timer();
    test::Nachlaufen();
    ASSERT_TRUE(w.fenster->Offline());
    w.sim->setzeStumm(9, false);
    // The same address now answers with a different type number.
    w.sim->instrument(9)->typeId ^= 0x00100000;  // another family answers there now
    w.dienste.services.messages->shown.clear();
    w.fenster->Wiederverbinden();
    ASSERT_EQ(w.meldungen().size(), 1u);
    // Only the text before the first '%' is compared, so the check holds whatever the message
    // fills in.
    EXPECT_TRUE(w.meldungen()[0].text.startsWith(
        EigenerTextVon(EigenerText::AnderesGeraet).section('%', 0, 0)));
    EXPECT_TRUE(w.fenster->Offline());
    // The refused instrument is not taken on, so the window keeps base address 0.
    EXPECT_EQ(w.fenster->Basisadresse(), 0);
}

TEST(UnwrittenEdits, AWriteFromOutsideThePageShowsOnTheOpenPage) {
    OffenesFenster w(DemoBus(), 7);
    w.seiteWaehlen(4);
    auto& delay = w.feld<QLineEdit>(QStringLiteral("txb_AlarmDelay(1)"));
    // The value is changed in the simulation, not through the page, so only a re-read can show it.
    w.sim->instrument(7)->channels[1].alarm->delay->value = 9;  // the alarm of its second channel
    EXPECT_NE(delay.text(), QStringLiteral("9"));
    // The backup menu's written signal must make the open page show the instrument's new value.
    emit w.fenster->sicherungsMenue()->geschrieben();
    EXPECT_EQ(delay.text(), QStringLiteral("9"));
}

}  // namespace
}  // namespace orvo
