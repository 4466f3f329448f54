// The failure sweep (see FailureSweep.h) over the operations of the moisture curve page
// and the material page of a material-moisture meter.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include "FailureSweep.h"
#include "pages/moisture/MaterialPage.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/moisture/SubFunction.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::Vorgang;

// A moisture meter with two user curves, corrections that are not active, no logger.
const std::string FeuchteBus = R"({"instruments": [{"address": 1, "typeId": "32800017",
    "version": 12,
    "channels": [{"kind": 16, "unit": 7, "corrections": {"offset": 0, "scale": 0}}],
    "moisture": {"groups": [7, 2, 0, 1], "userCurves": 2, "lastChange": 46300.5,
                 "internal": 12.5, "settle": 2, "favouriteCount": 2,
                 "favourites": [1, 11, 3, 4, 5, 6, 7, 8],
                 "curves": [{"name": "Fichte", "wet": 25, "dry": 9.5, "compensation": -120,
                             "points": [[-2, 0], [-1, 1]]},
                            {"name": "abc", "compensation": "wood"}]}}]})";

// Shorthand for the window's moisture curve page, whose boxes the setup steps and checks below
// read and set directly instead of finding them by object name.
MoisturePage& Kurven(OffenesFenster& w) {
    return *w.fenster->feuchteSeite();
}

// Goes through the window's own click helper by object name, so indexed names such as
// opt_MfMaterialwahl(0) are given the same way as plain button names.
void Klicken(OffenesFenster& w, const char* name) {
    w.klicken(QLatin1String(name));
}

// The copy the page marks against holds nothing the instrument does not hold.
void KurvenStimmen(OffenesFenster& w) {
    const FeuchteKurven& k = Kurven(w).kurven();
    const sim::SimFeuchte& f = *w.sim->instrument(1)->moisture;
    // Walks the page's LinMcAnzahl curves and indexes the simulated curves with the same number,
    // so the bus must describe at least that many.
    for (int i = 0; i < k.LinMcAnzahl; ++i) {
        SCOPED_TRACE(i);
        const McKurve& kopie = k.kurven[static_cast<std::size_t>(i)];
        const sim::SimFeuchteKurve& geraet = f.kurven[static_cast<std::size_t>(i)];
        // A copy with no name and a wet value of 0 counts as not read and is not compared.
        // Otherwise the instrument's wet value is taken in hundredths, so a stored 2500 must show
        // as 25.
        if (!kopie.name.isEmpty() || kopie.nass != 0) {
            EXPECT_FLOAT_EQ(kopie.nass, geraet.nass / 100.0f);
            EXPECT_FLOAT_EQ(kopie.komp, Vorzeichen16(geraet.komp));
        }
        for (std::size_t j = 0; j < McPunkte; ++j) {
            // Points still holding McUngelesen were never read, so a failed read leaves them
            // unchecked. Any point that was read must match the instrument's value divided by 100.
            if (kopie.ref[j] != McUngelesen) {
                EXPECT_FLOAT_EQ(kopie.ref[j], Vorzeichen16(geraet.ref[j]) / 100.0f) << j;
            }
        }
    }
}

// The internal value box shows the instrument's value or that it is not known.
void IstwertStimmt(OffenesFenster& w) {
    const QString text = Kurven(w).txb_Mc_Ist->text();
    // McUnbekannt is the accepted answer after a failed read. Any other text must be the bus's
    // internal value 12.5 in two-decimal form.
    if (text != McUnbekannt) {
        EXPECT_EQ(text, ZahlText(12.5, 2));
    }
}

// The favourites shown are the instrument's, or the frame is hidden.
void MaterialStimmt(OffenesFenster& w) {
    const MaterialPage& m = *w.fenster->materialSeite();
    const sim::SimFeuchte& f = *w.sim->instrument(1)->moisture;
    // A hidden choice frame shows nothing, so there is nothing to hold against the instrument.
    if (!m.frm_MfMaterialwahl->isVisible()) return;
    // Option 1 must be checked exactly when the instrument keeps favourites; FeuchteBus starts
    // with two.
    EXPECT_EQ(m.opt_MfMaterialwahl[1]->isChecked(), f.favoritenzahl > 0);
    // With favourites kept, each of the eight boxes that has a selection must select the
    // instrument's stored entry. A box with index -1 has shown nothing yet and is skipped.
    for (std::size_t i = 0; i < 8 && f.favoritenzahl > 0; ++i) {
        if (m.cmb_MfFavorit[i]->currentIndex() >= 0) {
            EXPECT_EQ(m.cmb_MfFavorit[i]->currentIndex(), f.favoriten[i]) << i;
        }
    }
}

// Stands in where an operation needs no preparation, or where only the sweep's own checks apply
// afterwards.
void Nichts(OffenesFenster&) {}

// Opens page 2 and reads the user curves, so that writes and interpolation start from a copy the
// page has read.
void KurvenLesen(OffenesFenster& w) {
    w.seiteWaehlen(2);
    Klicken(w, "btn_McUserTabOpen");
}

// Each entry gives the operation's name, a preparing step, the operation itself and the check run
// afterwards. The optional last list supplies the answers to the questions the operation asks, Yes
// to confirm a write.
const Vorgang Vorgaenge[] = {
    {"show the moisture curves", Nichts, [](OffenesFenster& w) { w.seiteWaehlen(2); },
     KurvenStimmen},
    {"read the moisture curves", [](OffenesFenster& w) { w.seiteWaehlen(2); },
     [](OffenesFenster& w) { Klicken(w, "btn_McUserTabOpen"); }, KurvenStimmen},
    {"write the moisture curves",
     [](OffenesFenster& w) {
         KurvenLesen(w);
         Kurven(w).seiten[0].txb_McWet->setText(QStringLiteral("30"));
         Kurven(w).seiten[1].txb_McName->setText(QStringLiteral("neu"));
         // The boxes were set without typing, so the comparison is run by hand before the write is
         // swept.
         Kurven(w).LinMcVergleichen();
     },
     [](OffenesFenster& w) { Klicken(w, "btn_McCopyEditToOrvo"); },
     KurvenStimmen,
     {MessageAnswer::Yes}},
    {"read the internal value", [](OffenesFenster& w) { w.seiteWaehlen(2); },
     [](OffenesFenster& w) { Klicken(w, "btn_McReadR"); }, IstwertStimmt},
    {"accept a reference pair",
     [](OffenesFenster& w) {
         w.seiteWaehlen(2);
         // Gives the page an internal value of 12 and a target of 15 for btn_McGetRef to take as a
         // reference pair.
         Kurven(w).txb_Mc_Ist->setText(QStringLiteral("12"));
         Kurven(w).txb_Mc_Soll->setText(QStringLiteral("15"));
     },
     [](OffenesFenster& w) { Klicken(w, "btn_McGetRef"); }, Nichts},
    {"interpolate from the pairs",
     [](OffenesFenster& w) {
         KurvenLesen(w);
         Kurven(w).referenzenSetzen({{"1.00", "2.00"}, {"3.00", "4.00"}});
     },
     [](OffenesFenster& w) { Klicken(w, "btn_McInterpol"); }, Nichts},
    {"show the material choice", Nichts, [](OffenesFenster& w) { w.seiteWaehlen(3); },
     MaterialStimmt},
    {"choose free choice", [](OffenesFenster& w) { w.seiteWaehlen(3); },
     [](OffenesFenster& w) { Klicken(w, "opt_MfMaterialwahl(0)"); }, MaterialStimmt},
    {"choose the number of favourites", [](OffenesFenster& w) { w.seiteWaehlen(3); },
     [](OffenesFenster& w) { w.fenster->materialSeite()->cmb_MfFavoritenzahl->activated(4); },
     MaterialStimmt},
    {"choose a favourite", [](OffenesFenster& w) { w.seiteWaehlen(3); },
     [](OffenesFenster& w) { w.fenster->materialSeite()->cmb_MfFavorit[1]->activated(7); },
     MaterialStimmt},
};

class MoistureSweepTest : public ::testing::TestWithParam<Vorgang> {};

TEST_P(MoistureSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    // Builds the sweep from FeuchteBus with the instrument at address 1.
    test::FailureSweep(FeuchteBus, 1).alleAnfragen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(MoistureOperations, MoistureSweepTest, ::testing::ValuesIn(Vorgaenge),
                         test::Testname);

}  // namespace
}  // namespace orvo
