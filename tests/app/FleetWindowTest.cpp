// The bus overview on the demo bus: its rows as the user sees them, the port it holds while
// it is open, a backup of the selected rows through the progress window, and its CSV.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../pages/FileDialogAnswers.h"
#include "../window/InstrumentGuiFixture.h"
#include "app/FleetProgress.h"
#include "app/FleetWindow.h"
#include "base/ProgramState.h"

namespace orvo {
namespace {

using test::klicken;

// The demo bus's description, read once when the first test needs it.
const char* DemoBeschreibung() {
    static const std::string text = [] {
        QFile f(QStringLiteral(":/bus/demo.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }();
    return text.c_str();
}

class FleetWindowTest : public test::InstrumentGuiTest {
  protected:
    FleetWindowTest() : InstrumentGuiTest(DemoBeschreibung()) {}

    // The texts of row r of the overview.
    static QStringList zeile(const frm_Busuebersicht& w, int r) {
        QStringList texte;
        for (int c = 0; c < w.grd_Uebersicht->columnCount(); ++c)
            texte << w.grd_Uebersicht->item(r, c)->text();
        return texte;
    }
};

TEST_F(FleetWindowTest, ListsEveryInstrumentOfTheDemoBusAndHoldsThePortWhileOpen) {
    {
        frm_Busuebersicht w(&mdi);
        w.Aktualisieren();
        ASSERT_FALSE(w.liest());
        ASSERT_EQ(w.grd_Uebersicht->rowCount(), 8);
        const QStringList erste = zeile(w, 0);
        EXPECT_EQ(erste.mid(0, 7),
                  QStringList({"1", "Orvo RT 325", "32500123", "00123", "1.5", "0", "recording"}));
        EXPECT_EQ(erste.value(8), "OK");
        EXPECT_EQ(zeile(w, 6).value(5), "no real time clock");
        EXPECT_EQ(zeile(w, 7).value(0), "10");
        // Sorted by address as numbers, not as texts.
        w.grd_Uebersicht->sortByColumn(0, Qt::DescendingOrder);
        EXPECT_EQ(zeile(w, 0).value(0), "10");
        EXPECT_EQ(zeile(w, 7).value(0), "1");
        EXPECT_TRUE(meldungen->empty());
        EXPECT_TRUE(SchnittstelleBelegt);
        mdi.CheckSchnittstelle();
        EXPECT_TRUE(sim->offen());
    }
    EXPECT_FALSE(UebersichtOffen);
    mdi.CheckSchnittstelle();
    EXPECT_FALSE(sim->offen());
}

TEST_F(FleetWindowTest, BacksUpTheSelectedRowsWithAResultRowEachAndExportsTheTable) {
    QTemporaryDir ordner;
    test::FileDialogAnswers dateien;
    frm_Busuebersicht w(&mdi);
    w.Aktualisieren();
    w.grd_Uebersicht->selectRow(0);
    w.grd_Uebersicht->selectionModel()->select(
        w.grd_Uebersicht->model()->index(2, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(w.btn_Sichern->isEnabled());

    dateien.dateien.push_back(ordner.path());
    QStringList ergebnisse;
    test::BeiDialog([&](QDialog& d) {
        auto* fortschritt = qobject_cast<frm_FlottenFortschritt*>(&d);
        ASSERT_TRUE(fortschritt);
        // Closed once every instrument is done.
        auto* warten = new QTimer(&d);
        QObject::connect(warten, &QTimer::timeout, [fortschritt, &ergebnisse] {
            if (fortschritt->grd_Ergebnisse->rowCount() < 2 ||
                fortschritt->btn_Abbrechen->text() != "C&lose")
                return;
            for (int r = 0; r < fortschritt->grd_Ergebnisse->rowCount(); ++r)
                ergebnisse << fortschritt->grd_Ergebnisse->item(r, 1)->text();
            klicken(fortschritt->btn_Abbrechen);
        });
        warten->start(5);
    });
    test::DialogWache wache;
    klicken(w.btn_Sichern);
    EXPECT_TRUE(wache.geschlossen.empty());
    EXPECT_EQ(ergebnisse, QStringList({"done", "done"}));
    EXPECT_EQ(
        QDir(ordner.path()).entryList({"*.json"}),
        QStringList({"Orvo-MF-328_00017_2026-01-15.json", "Orvo-RT-325_00123_2026-01-15.json"}));

    const QString csv = ordner.filePath("bus.csv");
    dateien.dateien.push_back(csv);
    klicken(w.btn_CsvExport);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    EXPECT_EQ(zeilen.size(), 10);  // the head, eight rows and the end of the last
    EXPECT_TRUE(zeilen[1].startsWith("1;Orvo RT 325;32500123;00123;1.5;0;recording;"))
        << zeilen[1].toStdString();
}

}  // namespace
}  // namespace orvo
