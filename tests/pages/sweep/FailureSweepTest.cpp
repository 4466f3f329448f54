// The failure sweep over the operations of the instrument window, its alarm page and its
// corrections page (see FailureSweep.h). A page adds its operations as rows here.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <cctype>
#include <ostream>

#include "FailureSweep.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "rtcurve/RtThermometer.h"

namespace orvo {
namespace {

using test::Fehlerart;
using test::OffenesFenster;
using test::Vorgang;
using test::ZeigtWert;

// A thermometer with two alarm channels, corrections on channel 1 (an offset that is
// active), a clock and a recording logger.
const std::string SweepBus = R"({"instruments": [{"address": 1, "typeId": "32500123",
    "version": 15, "powerOff": 30,
    "logger": {"on": true, "cyclic": true, "cycle": 60, "records": 5, "state": 1,
               "lastRecord": 46037.4},
    "channels": [
      {"kind": 1, "unit": 1, "decimals": 1, "min": 0, "max": 100, "value": 21.5,
       "alarm": {"on": true, "horn": false, "min": 20, "max": 80, "delay": 5},
       "corrections": {"offset": {"value": 0.5, "decimals": 2},
                       "scale": {"value": 0, "decimals": 3}}},
      {"kind": 2, "unit": 4, "decimals": 1, "min": 0, "max": 100, "value": 45,
       "alarm": {"on": false, "horn": false, "min": 10, "max": 90, "delay": 2}}]}]})";

sim::SimInstrument& Geraet1(OffenesFenster& w) {
    return *w.sim->instrument(1);
}

// Types a value into a box and ends it with Enter, as the user does.
void Eintippen(OffenesFenster& w, const char* box, const char* text) {
    auto& feld = w.feld<QLineEdit>(QLatin1String(box));
    QTest::mouseClick(&feld, Qt::LeftButton);
    feld.selectAll();
    QTest::keyClicks(&feld, QLatin1String(text));
    QTest::keyClick(&feld, Qt::Key_Return);
}

// A click where the user clicks: on a check box's indicator, in a button's middle.
void Klicken(OffenesFenster& w, const char* name) {
    auto& knopf = w.feld<QAbstractButton>(QLatin1String(name));
    QPoint wo = knopf.rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(&knopf)) {
        QStyleOptionButton option;
        option.initFrom(box);
        wo = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(&knopf, Qt::LeftButton, {}, wo);
}

// Every alarm row on the page agrees with its channel at the instrument.
void AlarmStimmt(OffenesFenster& w) {
    for (int r = 1; r <= 2; ++r) {
        const QString n = QString::number(r);
        if (w.elemente(QStringLiteral("chk_AlarmAn")) < r) return;
        const sim::SimAlarm& a = *Geraet1(w).channels[static_cast<std::size_t>(r - 1)].alarm;
        for (const auto& [name, wert] :
             {std::pair{"chk_AlarmAn", a.on->value}, std::pair{"chk_AlarmHupe", a.horn->value}}) {
            const auto& box = w.feld<QCheckBox>(QStringLiteral("%1(%2)").arg(name, n));
            if (box.isVisible()) {
                EXPECT_EQ(box.isChecked(), wert != 0) << name << r;
            }
        }
        ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_MinAlarm(") + n + ')'), a.min->value);
        ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_MaxAlarm(") + n + ')'), a.max->value);
        ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_AlarmDelay(") + n + ')'), a.delay->value);
    }
}

void KorrekturenStimmen(OffenesFenster& w) {
    const sim::SimKorrekturen& k = *Geraet1(w).channels[0].corrections;
    ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_Offset(1)")), k.offset->value);
    ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_Scale(1)")), k.scale->value);
    ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_Poff")), Geraet1(w).powerOff->value);
}

// The measurements show the instrument's values, or the window says it is lost.
void MesswerteStimmen(OffenesFenster& w) {
    frm_Orvo& f = *w.fenster;
    if (f.Basisadresse() == 0) {
        EXPECT_TRUE(f.lbl_Typ->text().endsWith(Text(703)));
        return;
    }
    for (int k = 1; k <= f.grd_Messungen->rowCount(); ++k) {
        const QString wert = f.grd_Messungen->item(k - 1, 2)->text();
        if (wert.isEmpty()) continue;
        const sim::SimKanal& c = Geraet1(w).channels[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(wert, ZahlText(c.value, c.decimals) + QLatin1Char(' ') +
                            f.geraet().kanal(k).KanalEinheitText);
    }
}

void Nichts(OffenesFenster&) {}

void SeiteWaehlen(OffenesFenster& w, int seite) {
    w.seiteWaehlen(seite);
}

const Vorgang Vorgaenge[] = {
    {"open an instrument window", Nichts,
     [](OffenesFenster& w) {
         w.fenster = w.mdi->Fenster(w.mdi->FensterOeffnen(QStringLiteral("Orvo 1"), 1));
     },
     MesswerteStimmen},
    {"refresh the values", Nichts, [](OffenesFenster& w) { Klicken(w, "btn_Aktualisieren"); },
     MesswerteStimmen},
    {"a poll tick", Nichts, [](OffenesFenster& w) { w.mdi->Timer_Timer(); }, Nichts},
    {"set the clock", [](OffenesFenster& w) { w.mdi->Timer_Timer(); },
     [](OffenesFenster& w) { Klicken(w, "btn_Gleichsetzen"); }, Nichts},
    {"show the alarm page", Nichts, [](OffenesFenster& w) { SeiteWaehlen(w, 4); }, AlarmStimmt},
    {"write the limits", [](OffenesFenster& w) { SeiteWaehlen(w, 4); },
     [](OffenesFenster& w) {
         w.feld<QLineEdit>(QStringLiteral("txb_MinAlarm(1)")).setText(QStringLiteral("10"));
         Eintippen(w, "txb_MaxAlarm(1)", "50");
     },
     AlarmStimmt},
    {"write the delay", [](OffenesFenster& w) { SeiteWaehlen(w, 4); },
     [](OffenesFenster& w) { Eintippen(w, "txb_AlarmDelay(1)", "7"); }, AlarmStimmt},
    {"click the alarm switch", [](OffenesFenster& w) { SeiteWaehlen(w, 4); },
     [](OffenesFenster& w) { Klicken(w, "chk_AlarmAn(1)"); }, AlarmStimmt},
    {"click the horn", [](OffenesFenster& w) { SeiteWaehlen(w, 4); },
     [](OffenesFenster& w) { Klicken(w, "chk_AlarmHupe(2)"); }, AlarmStimmt},
    {"show the corrections page", Nichts, [](OffenesFenster& w) { SeiteWaehlen(w, 8); },
     KorrekturenStimmen},
    {"write the offset", [](OffenesFenster& w) { SeiteWaehlen(w, 8); },
     [](OffenesFenster& w) { Eintippen(w, "txb_Offset(1)", "0.25"); }, KorrekturenStimmen},
    {"write the scale", [](OffenesFenster& w) { SeiteWaehlen(w, 8); },
     [](OffenesFenster& w) { Eintippen(w, "txb_Scale(1)", "0.002"); }, KorrekturenStimmen},
    {"write the power-off time", [](OffenesFenster& w) { SeiteWaehlen(w, 8); },
     [](OffenesFenster& w) { Eintippen(w, "txb_Poff", "45"); }, KorrekturenStimmen},
    {"clear the corrections before curve work",
     Nichts,
     [](OffenesFenster& w) {
         // Curve work may only go on when nothing is left active at the instrument.
         if (!w.fenster->CheckKorr()) {
             const sim::SimKorrekturen& k = *Geraet1(w).channels[0].corrections;
             EXPECT_EQ(k.offset->value, 0);
             EXPECT_EQ(k.scale->value, 0);
         }
     },
     Nichts,
     {MessageAnswer::Yes}},
};

class FailureSweepTest : public ::testing::TestWithParam<Vorgang> {};

// Runs the operation with each of its requests failing in each way.
void Fegen(const std::string& bus, const Vorgang& v) {
    const test::FailureSweep sweep(bus, 1);
    const int n = sweep.anfragenZaehlen(v);
    ASSERT_GT(n, 0);
    ::testing::Test::RecordProperty("requests", n);
    for (int k = 1; k <= n; ++k)
        for (const Fehlerart art : {Fehlerart::Verstummt, Fehlerart::EinmalGescheitert})
            sweep.mitFehler(v, k, art);
}

TEST_P(FailureSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    Fegen(SweepBus, GetParam());
}

std::string Testname(const ::testing::TestParamInfo<Vorgang>& info) {
    std::string name;
    bool gross = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (*c == ' ' || *c == '-') {
            gross = true;
            continue;
        }
        name += gross ? static_cast<char>(std::toupper(*c)) : *c;
        gross = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Operations, FailureSweepTest, ::testing::ValuesIn(Vorgaenge), Testname);

// A thermometer with a 50-point user curve (the Pt100 curve raised by 0.5 ohm, so that the
// Pt100 button changes every resistance), a measured resistance and no correction active.
std::string RtBus() {
    return test::Thermometer(15, R"("count": 50, "resistance": 110.2, )" + test::Pt100Punkte(0.5),
                             R"("channels": [{"corrections": {"offset": 0, "scale": 0}}], )");
}

// The curve page shows of the instrument only what it holds: every black cell is the
// instrument's value, and a selected option is the curve it uses.
void KurveStimmt(OffenesFenster& w) {
    const RtCurvePage& s = *w.fenster->rtSeite();
    const sim::SimRtKurve& k = *Geraet1(w).rtCurve;
    EXPECT_TRUE(!s.opt_RtUser[0]->isChecked() || k.user);
    EXPECT_TRUE(!s.opt_RtUser[1]->isChecked() || !k.user);
    for (int r = 0; r < s.grd_RtDatenEdit->rowCount() && r < RtPunktzahl; ++r) {
        const auto& punkt = k.points[static_cast<std::size_t>(r)];
        for (const auto& [spalte, wert] : {std::pair{1, punkt.first}, std::pair{2, punkt.second}}) {
            const QTableWidgetItem* item = s.grd_RtDatenEdit->item(r, spalte);
            if (item->foreground().color() != QColor(255, 0, 0)) {
                EXPECT_TRUE(RtGleich(item->text(), wert)) << r << ' ' << spalte;
            }
        }
    }
}

void KurvenSeite(OffenesFenster& w) {
    SeiteWaehlen(w, 1);
}

const Vorgang RtVorgaenge[] = {
    {"show the curve page", Nichts, KurvenSeite, KurveStimmt},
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
};

class RtFailureSweepTest : public ::testing::TestWithParam<Vorgang> {};

TEST_P(RtFailureSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    Fegen(RtBus(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(CurveOperations, RtFailureSweepTest, ::testing::ValuesIn(RtVorgaenge),
                         Testname);

}  // namespace
}  // namespace orvo
