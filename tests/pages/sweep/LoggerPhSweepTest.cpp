// The failure sweep (see FailureSweep.h) over the transfers of the logger-ID page and the
// pH page: the ID read and write, the history read and the interval write.
#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "FailureSweep.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::Vorgang;

// A pH instrument (tab 6) that carries three logger IDs (tab 5) and two calibrations.
const std::string SweepBus = R"({"instruments": [{"address": 1, "typeId": "33700021",
    "channels": [{"kind": 8, "unit": 8, "decimals": 2, "min": 0, "max": 14, "value": 7}],
    "lid": {"count": 3, "length": 5, "ids": ["Tank", "Pipe", ""]},
    "ph": {"interval": 30, "history": [
      {"date": 46024.5, "asymmetry": 2.5, "acid": -59.16, "alkaline": -58.5, "rating": 98},
      {"date": 46054.5, "asymmetry": -3.1, "acid": -58.2, "alkaline": -57.9, "rating": 93}]}}]})";

sim::SimInstrument& Geraet1(OffenesFenster& w) {
    return *w.sim->instrument(1);
}

void Klicken(OffenesFenster& w, const char* knopf) {
    QTest::mouseClick(&w.feld<QPushButton>(QLatin1String(knopf)), Qt::LeftButton);
}

void IdsLesen(OffenesFenster& w) {
    w.seiteWaehlen(5);
    Klicken(w, "btn_LID_Laden");
}

// Read, then the first ID changed in the value editor.
void IdsGeaendert(OffenesFenster& w) {
    IdsLesen(w);
    w.feld<QListWidget>(QStringLiteral("lst_LID_Strings")).setCurrentRow(0);
    test::ModalDialogDriver editor;
    editor.then([](QDialog& d) {
        test::control<QLineEdit>(d, QStringLiteral("txb_edit")).setText(QStringLiteral("Vat"));
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    Klicken(w, "btn_LID_edit");
}

// Every entry not marked red holds what the instrument holds.
void IdsStimmen(OffenesFenster& w) {
    const auto& liste = w.feld<QListWidget>(QStringLiteral("lst_LID_Strings"));
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.item(i)->foreground().color() == QColor(255, 0, 0)) continue;
        QByteArray id = Geraet1(w).lid->ids[static_cast<std::size_t>(i)];
        id.replace('\0', ' ');
        EXPECT_EQ(liste.item(i)->text().mid(5), QString::fromLatin1(id)) << "entry " << i + 1;
    }
    // Only a complete read lets the list be written.
    EXPECT_EQ(w.feld<QPushButton>(QStringLiteral("btn_LID_speichern")).isEnabled(),
              liste.count() == Geraet1(w).lid->count);
}

void PhLesen(OffenesFenster& w) {
    w.seiteWaehlen(6);
    Klicken(w, "btn_KalData_laden");
}

// Every record shown is the instrument's; the interval box shows its value unless marked.
void PhStimmt(OffenesFenster& w) {
    const auto& grid = w.feld<QTableWidget>(QStringLiteral("grd_KalData"));
    const auto& historie = Geraet1(w).ph->history;
    ASSERT_LE(static_cast<std::size_t>(grid.rowCount()), historie.size());
    for (int r = 0; r < grid.rowCount(); ++r) {
        const QString asymmetrie = grid.item(r, 2)->text();
        if (asymmetrie.isEmpty()) continue;  // a word the instrument did not give
        EXPECT_EQ(asymmetrie, ZahlText(historie[static_cast<std::size_t>(r)].asymmetry, 2) +
                                  QStringLiteral(" mV"));
    }
    test::ZeigtWert(w.feld<QLineEdit>(QStringLiteral("txb_CalInterval")), Geraet1(w).ph->interval);
    // Print offers only a history read whole.
    if (w.fenster->mnu_DDrucken->isEnabled()) {
        EXPECT_EQ(static_cast<std::size_t>(grid.rowCount()), historie.size());
        for (int r = 0; r < grid.rowCount(); ++r) EXPECT_FALSE(grid.item(r, 2)->text().isEmpty());
    }
}

const Vorgang Vorgaenge[] = {
    {"read the logger IDs", [](OffenesFenster& w) { w.seiteWaehlen(5); },
     [](OffenesFenster& w) { Klicken(w, "btn_LID_Laden"); }, IdsStimmen},
    {"write the logger IDs",
     IdsGeaendert,
     [](OffenesFenster& w) { Klicken(w, "btn_LID_speichern"); },
     IdsStimmen,
     {MessageAnswer::Yes}},
    {"read the calibration history", [](OffenesFenster& w) { w.seiteWaehlen(6); },
     [](OffenesFenster& w) { Klicken(w, "btn_KalData_laden"); }, PhStimmt},
    {"write the calibration interval", PhLesen,
     [](OffenesFenster& w) {
         w.feld<QLineEdit>(QStringLiteral("txb_CalInterval")).setText(QStringLiteral("90"));
         Klicken(w, "btn_CalInterval_speichern");
     },
     PhStimmt},
};

class LoggerPhSweepTest : public ::testing::TestWithParam<Vorgang> {};

TEST_P(LoggerPhSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    test::FailureSweep(SweepBus, 1).alleAnfragen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(LoggerPhOperations, LoggerPhSweepTest, ::testing::ValuesIn(Vorgaenge),
                         test::Testname);

}  // namespace
}  // namespace orvo
