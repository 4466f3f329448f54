// Tab 6 of the instrument window as the user works it: the read that shows interval and
// history, the interval box and its write, Ctrl+C and the history file.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>

#include "FileDialogAnswers.h"
#include "PageWindowSupport.h"
#include "base/Localisation.h"
#include "widgets/DialogSupport.h"

namespace orvo {
namespace {

using test::OffenesFenster;

// A pH instrument (its family shows tab 6) with `n` calibrations.
std::string PhBus(int n) {
    std::string historie;
    for (int i = 0; i < n; ++i)
        historie += (i ? ", " : "") + std::string(R"({"date": )") + std::to_string(46024.5 + i) +
                    R"(, "asymmetry": -0.05, "acid": -59.16, "alkaline": -58.5, "rating": 98})";
    return R"({"instruments": [{"address": 1, "typeId": "33700021", "channels": [{}],
        "ph": {"interval": 30, "history": [)" +
           historie + "]}}]}";
}

class PhHistoryPageTest : public ::testing::Test {
  protected:
    // Each test starts on page 6 with its widgets built. The default `n` of 0 gives an instrument
    // without calibration records, and TwentyRecords passes 20.
    explicit PhHistoryPageTest(int n = 0) : w(PhBus(n), 1) { w.seiteWaehlen(6); }
    template <typename T>
    T& feld(const char* name) {
        return w.feld<T>(QLatin1String(name));
    }
    // QTest::mouseClick sends a real left click, so a disabled button ignores it just as it would
    // for the user.
    void klicken(const char* name) { QTest::mouseClick(&feld<QPushButton>(name), Qt::LeftButton); }
    OffenesFenster w;
};

// Before the first read the interval frame is hidden and the box shows "-". After a read with no
// records the frame shows the interval 30 from PhBus, the grid stays empty, saving to a file stays
// off and no message appears.
TEST_F(PhHistoryPageTest, AReadWithoutRecordsShowsTheInterval) {
    EXPECT_FALSE(feld<QWidget>("frm_CalInt").isVisible());
    EXPECT_EQ(feld<QLineEdit>("txb_CalInterval").text(), QStringLiteral("-"));
    EXPECT_FALSE(feld<QPushButton>("btn_KalData_saveFile").isEnabled());
    EXPECT_FALSE(feld<QPushButton>("btn_KalData_delete").isVisible());
    klicken("btn_KalData_laden");
    EXPECT_TRUE(feld<QWidget>("frm_CalInt").isVisible());
    EXPECT_EQ(feld<QLineEdit>("txb_CalInterval").text(), QStringLiteral("30"));
    EXPECT_TRUE(feld<QLineEdit>("txb_CalInterval").isEnabled());
    // The write button stays off right after the read, although 30 would pass the day check.
    EXPECT_FALSE(feld<QPushButton>("btn_CalInterval_speichern").isEnabled());
    EXPECT_EQ(feld<QTableWidget>("grd_KalData").rowCount(), 0);
    EXPECT_FALSE(feld<QPushButton>("btn_KalData_saveFile").isEnabled());
    EXPECT_TRUE(w.meldungen().empty());
}

TEST_F(PhHistoryPageTest, OnlyAWholeNumberOfDaysFrom0To366CanBeWritten) {
    klicken("btn_KalData_laden");
    auto& box = feld<QLineEdit>("txb_CalInterval");
    // Both ends of the range 0 to 366 are accepted. Values one step outside, fractions and
    // non-numbers switch the write button off.
    for (const auto& [text, gueltig] : {std::pair{"0", true},
                                        {"366", true},
                                        {"-1", false},
                                        {"367", false},
                                        {"7.5", false},
                                        {"abc", false}}) {
        box.setText(QLatin1String(text));
        EXPECT_EQ(feld<QPushButton>("btn_CalInterval_speichern").isEnabled(), gueltig) << text;
    }
    box.setText(QStringLiteral("90"));
    box.setText(QStringLiteral("9x"));  // the last valid value is the one written
    box.setText(QStringLiteral("120"));
    klicken("btn_CalInterval_speichern");
    EXPECT_EQ(w.sim->instrument(1)->ph->interval, 120);
    // A successful write clears the unconfirmed mark of the box.
    EXPECT_FALSE(IstUnbestaetigt(&box));

    // With -23 in status 248 of the simulated instrument the next write fails. The box keeps the
    // typed 14 but is marked unconfirmed, and exactly one message with the write's title appears.
    w.sim->instrument(1)->status[248] = -23;
    box.setText(QStringLiteral("14"));
    klicken("btn_CalInterval_speichern");
    EXPECT_EQ(box.text(), QStringLiteral("14"));
    EXPECT_TRUE(IstUnbestaetigt(&box));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].title, QStringLiteral("KalData_speichern"));
}

class TwentyRecords : public PhHistoryPageTest {
  protected:
    TwentyRecords() : PhHistoryPageTest(20) {}
};

TEST_F(TwentyRecords, TheGridCopiesTheSelectedRowsAndSavesTheHistory) {
    klicken("btn_KalData_laden");
    auto& grid = feld<QTableWidget>("grd_KalData");
    ASSERT_EQ(grid.rowCount(), 20);
    // Row 0, column 2 is the asymmetry with its unit. The number column counts from 1 in two
    // digits, so row 19 reads "20".
    EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("-0.05 mV"));
    EXPECT_EQ(grid.item(19, 0)->text(), QStringLiteral("20"));
    EXPECT_TRUE(feld<QPushButton>("btn_KalData_saveFile").isEnabled());

    // Rows 2 and 3 (zero-based) are selected with the current cell inside them, so Ctrl+C copies
    // the headings line and the records numbered 03 and 04.
    grid.setCurrentCell(3, 0);
    grid.setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 5), true);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList zeilen = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 4);  // headings, rows 3 and 4, and after the last CR LF nothing
    EXPECT_TRUE(zeilen[0].startsWith(Text(908) + QLatin1Char('\t')));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("03\t")));
    EXPECT_TRUE(zeilen[2].startsWith(QStringLiteral("04\t")));
    EXPECT_EQ(zeilen[3], QString());

    QTemporaryDir ordner;
    // The file dialog is answered with a path in the temporary directory, and the dialog it
    // records as shown must carry filter Text(407).
    test::FileDialogAnswers dialoge;
    const QString datei = ordner.filePath(QStringLiteral("ph.txt"));
    dialoge.dateien = {datei};
    klicken("btn_KalData_saveFile");
    EXPECT_EQ(dialoge.gezeigt.at(0).filter, Text(407));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds four header lines, one headings line and 20 record lines, each ending in CR
    // LF.
    EXPECT_EQ(f.readAll().count("\r\n"), 4 + 21);
    // After saving, the window keeps the chosen path as its file name.
    EXPECT_EQ(w.fenster->Filename, datei);
}

}  // namespace
}  // namespace orvo
