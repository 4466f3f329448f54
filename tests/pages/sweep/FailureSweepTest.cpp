// The failure sweep over the operations of the instrument window, its alarm page and its
// corrections page (see FailureSweep.h). A page adds its operations as rows here.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <ostream>

#include "FailureSweep.h"

namespace orvo {
namespace {

// The sweep opens thousands of windows, and every widget made posts events. Qt's glib event
// loop writes to its wake-up descriptor for each posted event (440,000 system calls in a
// curve row); Qt's own loop wakes once until it has run. The sweep runs on Qt's own loop,
// set before the test main makes the application; the program and the other window tests
// keep the glib loop.
[[maybe_unused]] const bool QtsEigeneEreignisschleife = qputenv("QT_NO_GLIB", "1");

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

void Klicken(OffenesFenster& w, const char* name) {
    w.klicken(QLatin1String(name));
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

TEST_P(FailureSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    test::FailureSweep(SweepBus, 1).alleAnfragen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Operations, FailureSweepTest, ::testing::ValuesIn(Vorgaenge),
                         test::Testname);

}  // namespace
}  // namespace orvo
