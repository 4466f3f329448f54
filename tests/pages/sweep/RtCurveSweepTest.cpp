// The failure sweep over the operations of the resistance-thermometer curve page (see
// FailureSweep.h).
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "FailureSweep.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "rtcurve/RtThermometer.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::Vorgang;

// A thermometer with a 50-point user curve (the Pt100 curve raised by 0.5 ohm, so that the
// Pt100 button changes every resistance), a measured resistance and no correction active.
std::string RtBus() {
    return test::Thermometer(15, R"("count": 50, "resistance": 110.2, )" + test::Pt100Punkte(0.5),
                             R"("channels": [{"corrections": {"offset": 0, "scale": 0}}], )");
}

void Klicken(OffenesFenster& w, const char* name) {
    QTest::mouseClick(&w.feld<QAbstractButton>(QLatin1String(name)), Qt::LeftButton);
}

// The curve page shows of the instrument only what it holds: every black cell is the
// instrument's value, and a selected option is the curve it uses.
void KurveStimmt(OffenesFenster& w) {
    const RtCurvePage& s = *w.fenster->rtSeite();
    const sim::SimRtKurve& k = *w.sim->instrument(1)->rtCurve;
    EXPECT_TRUE(!s.opt_RtUser[0]->isChecked() || k.user);
    EXPECT_TRUE(!s.opt_RtUser[1]->isChecked() || !k.user);
    for (int r = 0; r < s.grd_RtDatenEdit->rowCount() && r < RtPunktzahl; ++r) {
        const auto& punkt = k.points[static_cast<std::size_t>(r)];
        for (const auto& [spalte, wert] : {std::pair{1, punkt.first}, std::pair{2, punkt.second}}) {
            const QTableWidgetItem* item = s.grd_RtDatenEdit->item(r, spalte);
            if (item->foreground().color() != QColor(255, 0, 0)) {
                EXPECT_TRUE(spalte == 1 ? RtWiderstandGleich(item->text(), wert)
                                        : RtTemperaturGleich(item->text(), wert))
                    << r << ' ' << spalte;
            }
        }
    }
}

void KurvenSeite(OffenesFenster& w) {
    w.seiteWaehlen(1);
}

const Vorgang Vorgaenge[] = {
    {"show the curve page", [](OffenesFenster&) {}, KurvenSeite, KurveStimmt},
    {"read the curve", KurvenSeite, [](OffenesFenster& w) { Klicken(w, "btn_RtUserTabOpen"); },
     KurveStimmt},
    {"write the curve",
     [](OffenesFenster& w) {
         KurvenSeite(w);
         Klicken(w, "btn_RtPt100EN");
     },
     [](OffenesFenster& w) { Klicken(w, "btn_RtCopyEditToOrvo"); },
     KurveStimmt,
     {MessageAnswer::Yes}},
    {"switch to the standard curve", KurvenSeite,
     [](OffenesFenster& w) { Klicken(w, "opt_RtUser(1)"); }, KurveStimmt},
    {"fetch the resistance", KurvenSeite, [](OffenesFenster& w) { Klicken(w, "btn_RtReadR"); },
     KurveStimmt},
    {"reconnect a window kept offline",
     [](OffenesFenster& w) {
         // An unwritten edit, and the instrument silent for one tick: the window stays offline.
         KurvenSeite(w);
         Klicken(w, "btn_RtNi100");
         w.sim->setzeStumm(1, true);
         w.mdi->Timer_Timer();
         test::Nachlaufen();
         w.sim->setzeStumm(1, false);
         ASSERT_TRUE(w.fenster->Offline());
         w.dienste.services.messages->shown.clear();
     },
     [](OffenesFenster& w) { w.klicken(QStringLiteral("btn_Wiederverbinden")); },
     [](OffenesFenster& w) {
         // Live again only with the instrument identified; offline, the edit is kept.
         EXPECT_NE(w.fenster->Offline(), w.fenster->Basisadresse() == 1);
         EXPECT_FALSE(w.fenster->UngeschriebeneSeiten().isEmpty());
     }},
};

class RtCurveSweepTest : public ::testing::TestWithParam<Vorgang> {};

TEST_P(RtCurveSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    test::FailureSweep(RtBus(), 1).alleAnfragen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(CurveOperations, RtCurveSweepTest, ::testing::ValuesIn(Vorgaenge),
                         test::Testname);

}  // namespace
}  // namespace orvo
