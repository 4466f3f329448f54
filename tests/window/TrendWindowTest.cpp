// The trend tab of an instrument window on a simulated bus with the fake clock: the series
// holds what the poll read, the poll asks for the values only while a trend takes them, the
// recording follows the ticks and ends complete when the user stops it or the instrument
// falls silent.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QStatusBar>
#include <QTemporaryDir>

#include "CsvLesen.h"
#include "FileDialogAnswers.h"
#include "InstrumentGuiFixture.h"
#include "base/OwnTexts.h"
#include "trend/TrendPage.h"

namespace orvo {
namespace {

using test::klicken;

// A thermometer of two channels whose values swing once a minute, with alarm limits on the
// first.
const char* const ZweiKanaele = R"({"port": 2, "ports": [2], "instruments": [
    {"address": 1, "typeId": "30100001", "channels": [
      {"min": -50, "max": 250, "decimals": 2, "value": 21.5, "drift": 0.4,
       "alarm": {"on": true, "horn": false, "min": 20, "max": 23, "delay": 5}},
      {"min": 0, "max": 100, "decimals": 1, "value": 45, "drift": 3}]}]})";

class TrendWindowTest : public test::InstrumentGuiTest {
  protected:
    TrendWindowTest() : InstrumentGuiTest(ZweiKanaele) {
        alleOeffnen();
        EXPECT_EQ(fenster().size(), 1u);
        f = fenster().front();
        seite = f->trendSeite();
    }

    void trendZeigen() {
        f->Register->setCurrentIndex(f->Register->indexOf(seite));
        QCoreApplication::processEvents();
    }

    // One poll tick 800 ms after the last.
    void takt() {
        dienste.clock->advance(PollIntervallMs);
        mdi.Timer_Timer();
        EXPECT_FALSE(mdi.PollLaeuft());
    }

    // The values the instrument answered to the poll's value requests, per channel.
    std::vector<std::vector<double>> gelesen() const {
        std::vector<std::vector<double>> werte(2);
        for (const sim::Anfrage& a : sim->protokoll())
            if (a.function == 0)
                werte.at(static_cast<std::size_t>(a.address - 1)).push_back(a.wertOut);
        return werte;
    }

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("trend.csv"));
    test::FileDialogAnswers antworten;
    frm_Orvo* f = nullptr;
    TrendPage* seite = nullptr;
};

TEST_F(TrendWindowTest, TheSeriesHoldsTheValuesThePollReadAfterItsClockRead) {
    ASSERT_NE(f->Register->indexOf(seite), -1);
    sim->protokollLeeren();
    takt();
    EXPECT_TRUE(gelesen()[0].empty()) << "no value requests before the trend is shown";
    EXPECT_EQ(seite->verlauf(), nullptr);

    trendZeigen();
    sim->protokollLeeren();
    for (int tick = 0; tick < 30; ++tick) takt();

    // Each tick: the poll's own requests, then one value request per channel.
    std::vector<int> nachUhr;
    int zuletzt = 0;
    for (const sim::Anfrage& a : sim->protokoll()) {
        if (a.function == 233) nachUhr.push_back(0);
        if (a.function == 0) {
            ASSERT_FALSE(nachUhr.empty());
            EXPECT_EQ(a.address, ++nachUhr.back());
        }
        zuletzt = a.function;
    }
    EXPECT_EQ(zuletzt, 0);
    EXPECT_EQ(nachUhr, std::vector<int>(30, 2));

    const Verlauf* v = seite->verlauf();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->anzahl(), 30u);
    const auto werte = gelesen();
    for (std::size_t i = 0; i < v->anzahl(); ++i) {
        if (i > 0) {
            EXPECT_EQ(v->zeitMs(i) - v->zeitMs(i - 1), PollIntervallMs);
        }
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(v->wert(i, k), static_cast<float>(werte[static_cast<std::size_t>(k)][i]))
                << i;
    }
    EXPECT_EQ(v->kanaele()[0].einheit, f->geraet().kanal(1).KanalEinheitText);
    EXPECT_TRUE(meldungen->empty());
}

TEST_F(TrendWindowTest, ARecordingFollowsTheTicksAndStopPutsItInPlace) {
    trendZeigen();
    takt();
    antworten.dateien = {pfad};
    klicken(seite->btn_TrendAufzeichnen);
    ASSERT_TRUE(seite->nimmtAuf());
    EXPECT_FALSE(seite->btn_TrendAufzeichnen->isEnabled());
    sim->protokollLeeren();
    for (int tick = 0; tick < 200; ++tick) takt();
    klicken(seite->btn_TrendStopp);
    EXPECT_FALSE(seite->nimmtAuf());
    EXPECT_EQ(seite->lbl_TrendStatus->text(),
              EigenerTextVon(EigenerText::AufzeichnungBeendet).arg(pfad).arg(200));

    const auto saetze = test::CsvLesen(pfad);
    ASSERT_TRUE(saetze);
    ASSERT_EQ(saetze->size(), 201u);
    const auto werte = gelesen();
    for (std::size_t i = 0; i < 200; ++i) {
        EXPECT_DOUBLE_EQ((*saetze)[i + 1][1].toDouble(), std::round(werte[0][i] * 100) / 100) << i;
        EXPECT_DOUBLE_EQ((*saetze)[i + 1][2].toDouble(), std::round(werte[1][i] * 10) / 10) << i;
    }

    // Zoomed into the last minute, the statistics are those of its readings.
    auto* spanne = seite->cbo_TrendSpanne;
    spanne->setCurrentIndex(0);
    emit spanne->activated(0);
    EXPECT_EQ(seite->pic_Trend->spanne().laenge(), 60'000);
    const auto letzteMinute = std::vector<double>(werte[0].end() - 76, werte[0].end());
    EXPECT_EQ(
        seite->grd_TrendStatistik->item(0, 2)->text(),
        QLocale().toString(static_cast<float>(*std::ranges::max_element(letzteMinute)), 'f', 2));
    EXPECT_EQ(
        seite->grd_TrendStatistik->item(0, 1)->text(),
        QLocale().toString(static_cast<float>(*std::ranges::min_element(letzteMinute)), 'f', 2));

    // Paused, the view stays where it is while the readings go on.
    klicken(seite->btn_TrendPause);
    const Spanne angehalten = seite->pic_Trend->spanne();
    takt();
    EXPECT_EQ(seite->pic_Trend->spanne().bis, angehalten.bis);
    EXPECT_EQ(seite->verlauf()->anzahl(), 202u);
    klicken(seite->btn_TrendPause);
    EXPECT_EQ(seite->pic_Trend->spanne().bis, seite->verlauf()->zeitMs(201));
    EXPECT_TRUE(meldungen->empty());
}

TEST_F(TrendWindowTest, ALostInstrumentEndsTheRecordingWithACompleteFileAndANote) {
    trendZeigen();
    antworten.dateien = {pfad};
    klicken(seite->btn_TrendAufzeichnen);
    for (int tick = 0; tick < 5; ++tick) takt();
    sim->setzeStumm(1, true);
    takt();

    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->front().text, Text(703));
    const QString notiz = EigenerTextVon(EigenerText::AufzeichnungVerloren).arg(pfad).arg(5);
    EXPECT_EQ(mdi.statusBar()->currentMessage(), notiz);
    const auto saetze = test::CsvLesen(pfad);
    ASSERT_TRUE(saetze);
    EXPECT_EQ(saetze->size(), 6u);
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral(".part")));
}

}  // namespace
}  // namespace orvo
