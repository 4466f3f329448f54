// The print dialog on the instrument window of a pH instrument: when Print is offered,
// what Ok and Cancel do with the settings, and the entries it refuses.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "FileDialogAnswers.h"
#include "PageWindowSupport.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "window/PrintDialog.h"

namespace orvo {
namespace {

using test::control;

// Three calibrations, not in date order: 3, 1 and 2 March 2026 at noon.
const std::string PhBus = R"({"instruments": [{"address": 1, "typeId": "33700021",
    "channels": [{}], "ph": {"interval": 30, "history": [
      {"date": 46084.5, "asymmetry": 2.5, "acid": -59.16, "alkaline": -58.5, "rating": 98},
      {"date": 46082.5, "asymmetry": -3.1, "acid": -58.2, "alkaline": -57.9, "rating": 93},
      {"date": 46083.5, "asymmetry": 1.0, "acid": -57.0, "alkaline": -56.0, "rating": 90}]}}]})";

// A date as the range boxes show it in the test's locale.
QString Datum(int tag, int monat, int jahr) {
    // Reorders the day, month and year arguments into QDate's year, month, day order, so Datum(1,
    // 3, 2026) is 1 March 2026 as DatumText formats it.
    return DatumText(QDate(jahr, monat, tag));
}

// Each test builds a fresh window on the PhBus instrument at address 1, with file dialog answers
// and a temporary folder that last through the whole test.
class PrintDialogTest : public ::testing::Test {
  protected:
    PrintDialogTest() : w(PhBus, 1) {}
    void SetUp() override {
        // Without a PDF printer, Ok would send the history to a real printer, so those runs are
        // skipped.
        if (!DruckerIstPdf()) GTEST_SKIP() << "a printer is installed: it would print";
    }
    void lesen() {
        // Page 6 is selected before its load button is clicked; every test that prints needs this
        // read first.
        w.seiteWaehlen(6);
        QTest::mouseClick(&w.feld<QPushButton>(QStringLiteral("btn_KalData_laden")),
                          Qt::LeftButton);
    }
    bool druckbar() const {
        // The menu entry and the tool-bar button must agree, so both are checked.
        return w.fenster->mnu_DDrucken->isEnabled() && w.mdi->Toolbar_Button[3]->isEnabled();
    }
    // Opens the dialog with the tool-bar button; `antwort` works it.
    void drucken(test::ModalDialogDriver::Answer antwort) {
        // The dialog runs modally inside trigger(), and the queued answer works it from within;
        // each answer must end by clicking Ok or Cancel.
        test::ModalDialogDriver dialoge;
        dialoge.then(std::move(antwort));
        w.mdi->Toolbar_Button[3]->trigger();
        // Exactly one dialog, frm_Print, appears per call.
        EXPECT_EQ(dialoge.seen, std::vector<QString>{QStringLiteral("frm_Print")});
        EXPECT_TRUE(dialoge.closedByDriver.empty());
    }
    static void setzen(QDialog& d, const char* box, const QString& text) {
        control<QLineEdit>(d, QLatin1String(box)).setText(text);
    }

    test::OffenesFenster w;
    test::FileDialogAnswers dateien;
    QTemporaryDir ordner;
};

TEST_F(PrintDialogTest, PrintIsOfferedOnlyAfterAReadThatGotTheHistory) {
    EXPECT_FALSE(druckbar());
    lesen();
    EXPECT_TRUE(druckbar());
    // The instrument falls silent in the middle of the records.
    w.sim->instrument(1)->stopAfter = 12;
    lesen();
    EXPECT_EQ(w.meldungen().size(), 1u);
    EXPECT_FALSE(druckbar());
}

TEST_F(PrintDialogTest, OkPrintsTheRecordsIntoTheChosenPdfAndStoresTheSettings) {
    lesen();
    const QString pdf = ordner.filePath(QStringLiteral("history.pdf"));
    // The file dialog answers with this path, which is where the PDF is written.
    dateien.dateien.push_back(pdf);
    drucken([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), w.fenster->windowTitle() + QStringLiteral(": ") + Text(4));
        EXPECT_TRUE(
            control<QLabel>(d, QStringLiteral("lbl_Printer_txt")).text().startsWith(Text(945)));
        // The range of all records: the earliest and the latest.
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("txb_ReadStartDate")).text(),
                  Datum(1, 3, 2026));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("txb_ReadStopDate")).text(),
                  Datum(3, 3, 2026));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("txb_ReadStopTime")).text(),
                  QStringLiteral("12:00:00"));
        setzen(d, "txb_left", QStringLiteral("20"));
        control<QCheckBox>(d, QStringLiteral("chk_Printdate")).setChecked(false);
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    EXPECT_TRUE(w.meldungen().empty());
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(dateien.gezeigt.size(), 1u);
    EXPECT_TRUE(dateien.gezeigt[0].speichern);
    // The margin is stored as typed, and the cleared check box is stored as "0".
    EXPECT_EQ(test::storedSetting(QStringLiteral("Print/Space Left")).toString(),
              QStringLiteral("20"));
    EXPECT_EQ(test::storedSetting(QStringLiteral("Print/Option Printdate")).toString(),
              QStringLiteral("0"));
}

TEST_F(PrintDialogTest, OkStoresTheSettingsEvenWhenThePrintFails) {
    lesen();
    // The folder "missing" does not exist, so writing the PDF fails with message 726.
    dateien.dateien.push_back(ordner.filePath(QStringLiteral("missing/history.pdf")));
    drucken([](QDialog& d) {
        setzen(d, "txb_top", QStringLiteral("7"));
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(726));
    EXPECT_EQ(test::storedSetting(QStringLiteral("Print/Space Top")).toString(),
              QStringLiteral("7"));
}

TEST_F(PrintDialogTest, RefusedEntriesKeepTheDialogOpenAndCancelStoresNothing) {
    lesen();
    drucken([this](QDialog& d) {
        struct Fall {
            const char* box;
            QString text;
            QString meldung;
            bool fokus;
        };
        // The last case sets the stop date to 28 February 2026, before the 1 March start, which
        // gives 713 and no focus check.
        const Fall faelle[] = {
            {"txb_top", QStringLiteral("-1"), Text(711), true},
            {"txb_right", QStringLiteral("abc"), Text(711), true},
            {"txb_top", QStringLiteral("140"), Text(726),
             true},  // with bottom 140: no room for a record
            {"txb_ReadStartTime", Datum(1, 3, 2026) + QStringLiteral(" 10:00"), Text(716), true},
            {"txb_ReadStopDate", Datum(31, 12, 1989),
             Datum(31, 12, 1989) + QStringLiteral(": ") + Text(717), true},
            {"txb_ReadStopDate", Datum(28, 2, 2026), Text(713), false},
        };
        for (const Fall& f : faelle) {
            // Standard values and the full range are restored first, so only the one box under
            // test is wrong.
            test::clickButton(d, QStringLiteral("btn_Standard"));
            test::clickButton(d, QStringLiteral("btn_All"));
            // A top of 140 is refused only together with a bottom of 140.
            if (f.meldung == Text(726)) setzen(d, "txb_bottom", QStringLiteral("140"));
            setzen(d, f.box, f.text);
            const std::size_t vorher = w.meldungen().size();
            test::clickButton(d, QStringLiteral("btn_Ok"));
            // Each refused Ok adds exactly one message and leaves the dialog open.
            ASSERT_EQ(w.meldungen().size(), vorher + 1) << f.box;
            EXPECT_EQ(w.meldungen().back().text, f.meldung);
            EXPECT_TRUE(d.isVisible());
            if (f.fokus) {
                EXPECT_EQ(d.focusWidget(), &control<QLineEdit>(d, QLatin1String(f.box)));
            }
        }
        test::clickButton(d, QStringLiteral("btn_Cancel"));
    });
    // Six refused Oks and a Cancel show no file dialog and store no setting.
    EXPECT_TRUE(dateien.gezeigt.empty());
    EXPECT_FALSE(test::storedSetting(QStringLiteral("Print/Space Top")).isValid());
    EXPECT_FALSE(test::storedSetting(QStringLiteral("Print/Space Right")).isValid());
}

}  // namespace
}  // namespace orvo
