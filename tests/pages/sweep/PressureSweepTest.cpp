// The failure sweep over the operations of the pressure page (see FailureSweep.h).
#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "FailureSweep.h"
#include "pages/pressure/PressurePage.h"
#include "pressure/PressureBus.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::Vorgang;

// Finds the control as a QAbstractButton, so push buttons and indexed option buttons are clicked
// the same way.
void Klicken(OffenesFenster& w, const char* name) {
    QTest::mouseClick(&w.feld<QAbstractButton>(QLatin1String(name)), Qt::LeftButton);
}

// Opens page 7 and reads the configuration, so the write starts from values the page has read.
void Lesen(OffenesFenster& w) {
    w.seiteWaehlen(7);
    Klicken(w, "btn_PrKonf_laden");
}

// A page that shows the configuration shows the instrument's, unless the user was told
// that something did not reach it.
void DruckStimmt(OffenesFenster& w) {
    // While the configuration frame is hidden, the page shows nothing to compare.
    if (!w.feld<QWidget>(QStringLiteral("frm_OrvoPrKonf")).isVisible()) return;
    // Once a message has told the user of a failure, the page may hold values the instrument
    // lacks.
    if (test::Meldungen(w) > 0) return;
    PressurePage& seite = *w.fenster->druckSeite();
    // The page's own input check must find no errors before its values are compared.
    ASSERT_EQ(seite.OrvoPr_KonfigWert_CheckEingaben(), 0);
    const sim::SimInstrument& g = *w.sim->instrument(4);
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        const std::int32_t wert = seite.PrKonfig().PrKonfigWert[i];
        // Entry 3 is held against channel 0's unit. Every other entry is held against the pressure
        // setting keyed by PrFest[i].code, and at() throws if the simulation has no such key.
        EXPECT_EQ(wert, i == 3 ? g.channels[0].unit : g.pressure->settings.at(PrFest[i].code))
            << "entry " << i;
    }
}

void TaraStimmt(OffenesFenster& w, int tara) {
    // The tare is compared only when no message was shown; after a reported failure it may be
    // unchanged.
    if (test::Meldungen(w) == 0) {
        EXPECT_EQ(w.sim->instrument(4)->pressure->tare, tara);
    }
}

const Vorgang Vorgaenge[] = {
    {"read the pressure configuration", [](OffenesFenster& w) { w.seiteWaehlen(7); },
     [](OffenesFenster& w) { Klicken(w, "btn_PrKonf_laden"); }, DruckStimmt},
    {"write the pressure configuration",
     Lesen,
     [](OffenesFenster& w) {
         // Puts 1.5 into the editable box 13 and changes box 3 before writing, so the write
         // carries edits.
         w.feld<QComboBox>(QStringLiteral("cmb_PrKonfig(13)")).setEditText(QStringLiteral("1.5"));
         w.feld<QComboBox>(QStringLiteral("cmb_PrKonfig(3)")).setCurrentIndex(1);
         Klicken(w, "btn_PrKonf_speichern");
     },
     DruckStimmt,
     {MessageAnswer::Yes}},
    {"set the tare",
     [](OffenesFenster& w) { w.seiteWaehlen(7); },
     [](OffenesFenster& w) { Klicken(w, "btn_PrKonfig_TareSet(0)"); },
     [](OffenesFenster& w) { TaraStimmt(w, 1); },
     {MessageAnswer::Yes}},
    {"reset the tare",
     [](OffenesFenster& w) { w.seiteWaehlen(7); },
     [](OffenesFenster& w) { Klicken(w, "btn_PrKonfig_TareSet(1)"); },
     [](OffenesFenster& w) { TaraStimmt(w, 2); },
     {MessageAnswer::Yes}},
};

class PressureSweepTest : public ::testing::TestWithParam<Vorgang> {};

TEST_P(PressureSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    // The pressure instrument of DruckBus answers at address 4.
    test::FailureSweep(test::DruckBus(), 4).alleAnfragen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(PressureOperations, PressureSweepTest, ::testing::ValuesIn(Vorgaenge),
                         test::Testname);

}  // namespace
}  // namespace orvo
