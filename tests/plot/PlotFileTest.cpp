// Plots saved to files: orvocli's plot commands with their exit codes, and what a saved
// drawing holds.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "CliRun.h"
#include "FileSizeLimit.h"
#include "GuiFixture.h"
#include "PlotSupport.h"
#include "base/Localisation.h"
#include "pages/moisture/MoistureCurveFile.h"
#include "sensors/RtStandard.h"

namespace orvo {
namespace {

// Each test gets its own fixture, so every test starts with a fresh temporary folder. The
// constructor writes three input files into it: a Pt100 curve made by orvocli itself, a moisture
// file, and a file that parses as neither.
class PlotFile : public ::testing::Test {
  protected:
    PlotFile() {
        // A Pt100 curve file, and a moisture curve file of the factory curve with two pairs.
        EXPECT_EQ(orvocli({"curve", "pt100", lin}).code, 0);
        std::array<McEditor, McKurvenMax> editoren;
        // editoren[0] is later handed to McDateiText as the curve, and only index 0 is used.
        McWerkseinstellung(editoren, 0);
        QFile kurve(mc);
        EXPECT_TRUE(kurve.open(QIODevice::WriteOnly));
        // The fixed program name and timestamp give the moisture file the same bytes on every run.
        // The two pairs are passed as texts.
        kurve.write(McDateiText(QStringLiteral("OrvoKonfig"), QDateTime(QDate(2026, 3, 1), QTime(9, 5)),
                                0, editoren[0], {{"1.00", "2.00"}, {"3.00", "4.50"}}));
        QFile kaputt(unsinn);
        EXPECT_TRUE(kaputt.open(QIODevice::WriteOnly));
        // A single line that is no curve: both plot commands must reject it with exit 1 and
        // Text(724).
        kaputt.write("no curve\r\n");
    }
    // Every run is forced to English, so the literal messages in the expectations match.
    test::Lauf orvocli(const QStringList& befehl) {
        return test::orvocliAusfuehren(QStringList{"--lang", "ENG"} + befehl);
    }
    QString pfad(const char* name) const { return ordner.filePath(QLatin1String(name)); }

    test::GuiServices dienste;
    // Members are initialised in declaration order, so ordner must stay above lin, mc and unsinn,
    // which call pfad and therefore need the folder.
    QTemporaryDir ordner;
    const QString lin = pfad("pt100.lin");
    const QString mc = pfad("moisture.lin");
    const QString unsinn = pfad("nonsense.lin");
};

TEST_F(PlotFile, PlotCommandsGiveTheirExitCodes) {
    struct Fall {
        QStringList befehl;
        int code;
        QString meldung;  // what orvocli told on stderr, once
    };
    const QString png = pfad("plot.png");
    const QString svg = pfad("plot.svg");
    // Exit code 0 is success, 2 is a wrong command line (a .pdf target, a missing OUT, an unknown
    // option), and 1 is a failing input or output file. "plot.SVG" shows that the extension check
    // ignores case.
    const Fall faelle[] = {
        {{"curve", "plot", lin, png}, 0, {}},
        {{"curve", "plot", lin, pfad("plot.SVG")}, 0, {}},
        {{"moisture", "plot", mc, svg}, 0, {}},
        {{"curve", "plot", lin, pfad("plot.pdf")}, 2, "curve plot: OUT: expected a file name"},
        {{"curve", "plot", lin}, 2, "curve plot: OUT: missing"},
        {{"moisture", "plot", mc, png, "--yes"}, 2, "moisture plot: --yes: unknown option"},
        {{"curve", "plot", pfad("missing.lin"), png}, 1, Text(719)},
        {{"curve", "plot", unsinn, png}, 1, Text(724)},
        {{"moisture", "plot", unsinn, svg}, 1, Text(724)},
        {{"curve", "plot", lin, pfad("no/such/folder/plot.png")}, 1, "plot.png"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl.join(QLatin1Char(' ')).toStdString());
        // Both targets are removed before each case, so a file left by an earlier case cannot pass
        // the existence check or the "no file" check.
        QFile::remove(png);
        QFile::remove(svg);
        const test::Lauf lauf = orvocli(f.befehl);
        EXPECT_EQ(lauf.code, f.code) << lauf.err.toStdString();
        if (f.code == 0) {
            EXPECT_TRUE(lauf.err.isEmpty()) << lauf.err.toStdString();
            // In every success case the fourth word is OUT.
            ASSERT_TRUE(QFile::exists(f.befehl.at(3)));
            if (f.befehl.at(3) == png) {
                // A PNG plot is always 900 by 900 pixels.
                EXPECT_EQ(QImage(png).size(), QSize(900, 900));
            }
        } else {
            // Exactly one occurrence: the message is told once and not repeated.
            EXPECT_EQ(lauf.err.count(f.meldung), 1) << lauf.err.toStdString();
            // No failing case leaves a plot behind.
            EXPECT_FALSE(QFile::exists(png) || QFile::exists(svg));
        }
    }
}

TEST_F(PlotFile, APlotThatCannotBeWrittenWholeKeepsThePreviousFile) {
    for (const char* name : {"plot.png", "plot.svg"}) {
        SCOPED_TRACE(name);
        const QString ziel = pfad(name);
        // A complete curve plot is written first, so there is a previous file to protect.
        ASSERT_EQ(orvocli({"curve", "plot", lin, ziel}).code, 0);
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray vorher = f.readAll();
        f.close();
        {
            // The disk fills up after 1 KB of the new file.
            test::FileSizeLimit grenze(1024);
            // The limit object lives only inside this block, so reading the file back below runs
            // without it.
            EXPECT_EQ(orvocli({"moisture", "plot", mc, ziel}).code, 1);
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Byte-for-byte equal means the failed moisture plot neither truncated nor replaced the
        // older file.
        EXPECT_EQ(f.readAll(), vorher);
    }
}

TEST_F(PlotFile, TheSavedDrawingHoldsThePointsAndPairsOfTheFile) {
    // Curve: its 50 points above and in the deviation below, each reference in both.
    const QString angepasst = pfad("adjusted.lin");
    // Three references turn pt100.lin into a fitted curve file that can then be plotted.
    ASSERT_EQ(orvocli({"curve", "adjust", "--ref", "0:100.1", "--ref", "100:138.7", "--ref",
                       "300:212.3", angepasst})
                  .code,
              0);
    const QString svg = pfad("plot.svg");
    ASSERT_EQ(orvocli({"curve", "plot", angepasst, svg}).code, 0);
    QFile kurve(svg);
    ASSERT_TRUE(kurve.open(QIODevice::ReadOnly));
    // The counts are read by colour. The red count must stay zero because no instrument values are
    // plotted.
    auto marken = test::SvgMarken(kurve.readAll());
    // Each point is marked twice, once in the curve and once in the deviation. The three
    // references give 2 × 3 = 6 marks.
    EXPECT_EQ(marken[test::KurvenFarbe], 2 * RtPunktzahl);
    EXPECT_EQ(marken[test::ReferenzFarbe], 2 * 3);
    EXPECT_EQ(marken[test::RotFarbe], 0) << "nothing is compared with an instrument";

    // Moisture: the 20 factory points and the two pairs.
    ASSERT_EQ(orvocli({"moisture", "plot", mc, svg}).code, 0);
    // The moisture plot overwrote plot.svg, so a new QFile reads the new drawing.
    QFile feuchte(svg);
    ASSERT_TRUE(feuchte.open(QIODevice::ReadOnly));
    marken = test::SvgMarken(feuchte.readAll());
    // One curve mark per factory point, and one reference mark per pair in the file.
    EXPECT_EQ(marken[test::KurvenFarbe], McPunkte);
    EXPECT_EQ(marken[test::ReferenzFarbe], 2);
}

}  // namespace
}  // namespace orvo
