// The resistance-thermometer curve page as the user works it, on a simulated thermometer.
#include <gtest/gtest.h>
#include <QFileDialog>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "FileDialogAnswers.h"
#include "PageWindowSupport.h"
#include "PlotSupport.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "bus/BusTexts.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "pages/rtcurve/RtPlot.h"
#include "rtcurve/RtThermometer.h"

using namespace orvo;

namespace {

using test::OffenesFenster;

using test::Pt100Punkte;
using test::Thermometer;

// Each test builds its own window through w, so the simulated thermometer's JSON can differ from
// test to test. The optional stays empty until zeigen, or a test's own emplace, fills it.
class RtCurvePageTest : public ::testing::Test {
  protected:
    // Builds the window on the given thermometer and selects page 1, whose selection reads the
    // curve from the instrument. Anything the simulator must do differently has to be set before
    // this, as the tests that emplace the window themselves do.
    RtCurvePage& zeigen(const std::string& json) {
        w.emplace(json, 1);
        w->seiteWaehlen(1);
        return *w->fenster->rtSeite();
    }
    // Finds the button by its object name and clicks it with the mouse, so the page's own click
    // handling runs as for a user.
    void klicken(const char* name) {
        QTest::mouseClick(&w->feld<QAbstractButton>(QLatin1String(name)), Qt::LeftButton);
    }
    // A red foreground marks a cell that does not match the instrument's copy, whether it holds an
    // edited value or a point that could not be read.
    bool rot(int zeile, int spalte) {
        return seite().grd_RtDatenEdit->item(zeile, spalte)->foreground().color() ==
               QColor(255, 0, 0);
    }
    // Both accessors go through w on each call, so they always see the current window.
    RtCurvePage& seite() { return *w->fenster->rtSeite(); }
    const std::vector<test::ShownMessage>& meldungen() const { return w->meldungen(); }

    std::optional<OffenesFenster> w;
};

TEST_F(RtCurvePageTest, ShowingThePageReadsTheUserCurveOnceWithItsDate) {
    // Both versions must show the same curve. Here they differ only in the last-change label.
    for (int version : {12, 13}) {
        SCOPED_TRACE(version);
        // A count answer of 65535 is taken as the full 50 points, hence 50 rows.
        RtCurvePage& s = zeigen(Thermometer(version, R"("count": 65535, )"));
        EXPECT_TRUE(s.opt_RtUser[0]->isChecked());
        EXPECT_EQ(s.grd_RtDatenEdit->rowCount(), 50);
        EXPECT_EQ(s.lbl_RtDatensaetzeL->text(), QStringLiteral("50"));
        // Row 9 is point 10, at -110 degrees. Row 22 is 100 degrees, whose resistance shows with
        // five decimals as 138.50550.
        EXPECT_EQ(s.grd_RtDatenEdit->item(9, 1)->text(), QStringLiteral("56.19300"));
        EXPECT_EQ(s.grd_RtDatenEdit->item(9, 2)->text(), QStringLiteral("-110.000"));
        EXPECT_EQ(s.grd_RtDatenEdit->item(22, 1)->text(), QStringLiteral("138.50550"));
        EXPECT_FALSE(s.btn_RtCopyEditToOrvo->isEnabled());  // all equal: nothing to write
        EXPECT_TRUE(s.txb_RtWiderstand->isVisible());
        // The resistance box holds row 0's value, 18.52008 ohms at -200 degrees.
        EXPECT_EQ(s.txb_RtWiderstand->text(), QStringLiteral("18.52008"));
        EXPECT_EQ(s.lbl_RtLastChange->isVisible(), version == 13);
        // Each edit box stands above its column, as wide as it.
        const QLineEdit* boxen[] = {s.txb_Rtnr, s.txb_RtWiderstand, s.txb_RtTemperatur};
        for (int c = 0; c < 3; ++c) {
            // The column's left edge is mapped from the grid's viewport into page coordinates, so
            // that it compares with the box's position whatever frame the grid draws.
            const QPoint links = s.grd_RtDatenEdit->viewport()->mapTo(
                &s, QPoint(s.grd_RtDatenEdit->columnViewportPosition(c), 0));
            EXPECT_EQ(boxen[c]->mapTo(&s, QPoint(0, 0)).x(), links.x()) << c;
            EXPECT_EQ(boxen[c]->width(), s.grd_RtDatenEdit->columnWidth(c)) << c;
        }
        EXPECT_TRUE(meldungen().empty());
        // Selected again: the flag word only.
        w->sim->protokollLeeren();
        // Selecting page 0 and then page 1 again runs the page's selection handling a second time
        // on the same window.
        w->seiteWaehlen(0);
        w->seiteWaehlen(1);
        EXPECT_EQ(w->sim->protokoll().size(), 1u);
    }
}

TEST_F(RtCurvePageTest, AnUnreadPointIsRedAndBlocksTheWrite) {
    // The failure is set before the page is selected, because selecting it is what reads the
    // curve.
    w.emplace(Thermometer(), 1);
    // 4 * n + 18 addresses the first resistance request of point n, counted from one. So 4 * 2 +
    // 18 fails point 2, which is row 1, with status -41.
    w->sim->setzeStatus(1, 248, 4 * 2 + 18, -41);
    w->seiteWaehlen(1);
    EXPECT_EQ(seite().grd_RtDatenEdit->item(1, 1)->text(), QStringLiteral("---"));
    EXPECT_EQ(seite().grd_RtDatenEdit->item(1, 2)->text(), QStringLiteral("---"));
    EXPECT_TRUE(rot(1, 1));
    EXPECT_TRUE(rot(1, 2));
    EXPECT_FALSE(rot(0, 1));
    // The button is enabled because the red row differs from the copy. The row's validity is
    // checked only on the click.
    ASSERT_TRUE(seite().btn_RtCopyEditToOrvo->isEnabled());
    w->sim->protokollLeeren();
    // A Yes is queued for the overwrite question. The single message expected below shows that the
    // write is refused before that question is reached.
    w->dienste.services.messages->answers = {MessageAnswer::Yes};
    klicken("btn_RtCopyEditToOrvo");
    ASSERT_EQ(meldungen().size(), 1u) << "refused before the user is asked to overwrite";
    EXPECT_EQ(meldungen()[0].text, Text(714));
    w->dienste.services.messages->answers.clear();
    // No request reached function 248, so nothing was written to the instrument.
    EXPECT_TRUE(test::AnfragenAn(*w->sim, 248).empty());
    // The refusal moves the grid to the offending row 1.
    EXPECT_EQ(seite().grd_RtDatenEdit->currentRow(), 1);
}

TEST_F(RtCurvePageTest, LoggerDataKeepsTheUserCurveSelected) {
    // A version 15 instrument whose logger description, passed as the third argument, holds four
    // records.
    zeigen(Thermometer(15, {}, R"("logger": {"records": 4}, )"));
    w->mdi->Timer_Timer();  // the poll learns that the logger holds data
    // opt_RtUser[0] is the user curve's choice; clicking opt_RtUser[1] asks for the switch away
    // from it.
    QTest::mouseClick(seite().opt_RtUser[1], Qt::LeftButton);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Text(748));
    EXPECT_TRUE(seite().opt_RtUser[0]->isChecked());
    // The simulated instrument still uses the user curve, so the refusal came before any write.
    EXPECT_TRUE(w->sim->instrument(1)->rtCurve->user);
}

TEST_F(RtCurvePageTest, AWriteTheInstrumentStopsAnsweringAtPointTwentyLeavesTheRestRed) {
    // The instrument's points differ from the Pt100 table in resistance only. This is why, after
    // the table is loaded, the resistances are red and the temperatures are not.
    zeigen(Thermometer(15, R"("count": 50, )" + Pt100Punkte(0.5)));
    klicken("btn_RtPt100EN");
    ASSERT_TRUE(rot(0, 1));
    w->dienste.services.messages->answers = {MessageAnswer::Yes};
    // The guards, the write-enable, the count, sub-code 21 and 19 points.
    w->sim->antwortenNoch(1, 3 + 3 + 4 * 19);
    klicken("btn_RtCopyEditToOrvo");
    for (int r = 0; r < 50; ++r) {
        // Rows 0 to 18 were acknowledged and now match the copy. From row 19, which is point 20,
        // the resistances stay red.
        EXPECT_EQ(rot(r, 1), r >= 19) << r;
        EXPECT_EQ(rot(r, 2), false) << r;  // the temperatures were the instrument's already
    }
    // The first message is the overwrite question answered Yes. The second reports the silence and
    // the point where the write stopped.
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen()[1].text, BusFehlerText(BusStatus::KeineAntwort) + QLatin1Char('\n') +
                                       EigenerTextVon(EigenerText::BeiPunkt).arg(20));
    // Red rows remain, so the write can be tried again.
    EXPECT_TRUE(seite().btn_RtCopyEditToOrvo->isEnabled());
}

TEST_F(RtCurvePageTest, TheBoxesWriteValuesWithinTheLimits) {
    zeigen(Thermometer());
    // For each case, either the formatted cell is expected, or an unchanged cell and Text(714)
    // joined to the case's own text.
    const struct {
        const char* box;
        const char* eingabe;
        const char* zelle;  // nullptr: refused
        int text;
    } faelle[] = {{"txb_RtWiderstand", "399.9999", "399.99990", 0},
                  {"txb_RtWiderstand", "400", nullptr, 740},
                  {"txb_RtWiderstand", "0", nullptr, 741},
                  {"txb_RtTemperatur", "-200", "-200.000", 0},
                  {"txb_RtTemperatur", "1000", "1000.000", 0},
                  {"txb_RtTemperatur", "-200.001", nullptr, 746},
                  {"txb_RtTemperatur", "1000.01", nullptr, 745}};
    // Resistances must lie above 0 and below 400. Temperatures may run from -200 to 1000, with
    // both ends accepted.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // Clicking row 2 loads it into the boxes again, so each case starts from row 3 even after
        // an earlier value was accepted.
        QTest::mouseClick(
            seite().grd_RtDatenEdit->viewport(), Qt::LeftButton, {},
            seite().grd_RtDatenEdit->visualItemRect(seite().grd_RtDatenEdit->item(2, 1)).center());
        EXPECT_EQ(seite().txb_Rtnr->text(), QStringLiteral("3"));
        // Messages are cleared for each case, so that each refusal is counted alone.
        w->dienste.services.messages->shown.clear();
        auto& box = w->feld<QLineEdit>(QLatin1String(f.box));
        // The resistance box edits column 1 and the temperature box column 2.
        const int spalte = QLatin1String(f.box) == QLatin1String("txb_RtWiderstand") ? 1 : 2;
        const QString vorher = seite().grd_RtDatenEdit->item(2, spalte)->text();
        box.setText(QLatin1String(f.eingabe));
        QTest::keyClick(&box, Qt::Key_Return);
        if (f.zelle) {
            EXPECT_EQ(seite().grd_RtDatenEdit->item(2, spalte)->text(), QLatin1String(f.zelle));
            // An accepted value differs from the instrument's copy, so its cell turns red.
            EXPECT_TRUE(rot(2, spalte));
            EXPECT_TRUE(meldungen().empty());
        } else {
            EXPECT_EQ(seite().grd_RtDatenEdit->item(2, spalte)->text(), vorher);
            ASSERT_EQ(meldungen().size(), 1u);
            EXPECT_EQ(meldungen()[0].text, Text(714) + QLatin1Char('\r') + Text(f.text));
        }
    }
}

// Points typed without the mouse: Tab along the row, Enter takes the value and goes down,
// back to the resistance when the row was begun there.
TEST_F(RtCurvePageTest, PointsAreTypedRowByRowWithTabAndEnter) {
    zeigen(Thermometer());
    QWidget* fenster = seite().window();
    // The window must be active for the focus changes and key clicks to reach the boxes.
    ASSERT_TRUE(test::Aktivieren(*fenster));
    // Row 0 is selected first, so typing starts at point 1.
    QTest::mouseClick(
        seite().grd_RtDatenEdit->viewport(), Qt::LeftButton, {},
        seite().grd_RtDatenEdit->visualItemRect(seite().grd_RtDatenEdit->item(0, 1)).center());
    seite().txb_RtWiderstand->setFocus();
    // Selecting the box's text lets the typed digits replace the value shown.
    seite().txb_RtWiderstand->selectAll();
    const std::pair<const char*, const char*> punkte[] = {
        {"20", "-195"}, {"30.5", "-170.25"}, {"40", "-150"}};
    for (const auto& [widerstand, temperatur] : punkte) {
        ASSERT_EQ(QApplication::focusWidget(), seite().txb_RtWiderstand);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(widerstand));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), seite().txb_RtTemperatur);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(temperatur));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    for (int zeile = 0; zeile < 3; ++zeile) {
        // The rows are compared as numbers because the grid formats them, showing 20 as 20.00000.
        EXPECT_EQ(EingabeZahl(seite().grd_RtDatenEdit->item(zeile, 1)->text()),
                  EingabeZahl(QLatin1String(punkte[zeile].first)));
        EXPECT_EQ(EingabeZahl(seite().grd_RtDatenEdit->item(zeile, 2)->text()),
                  EingabeZahl(QLatin1String(punkte[zeile].second)));
    }
    // Three rows were taken, so the current row is the fourth.
    EXPECT_EQ(seite().txb_Rtnr->text(), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), seite().txb_RtWiderstand);
    EXPECT_TRUE(meldungen().empty());

    // Enter alone in the temperature column goes down that column.
    seite().txb_RtTemperatur->setFocus();
    seite().txb_RtTemperatur->selectAll();
    QTest::keyClicks(seite().txb_RtTemperatur, QStringLiteral("-140"));
    QTest::keyClick(seite().txb_RtTemperatur, Qt::Key_Return);
    // From row 4, Enter moves to row 5 but does not go back to the resistance, because the row was
    // begun in the temperature box.
    EXPECT_EQ(seite().txb_Rtnr->text(), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), seite().txb_RtTemperatur);
    // The whole text is selected, ready to be typed over.
    EXPECT_EQ(seite().txb_RtTemperatur->selectedText(), seite().txb_RtTemperatur->text());
}

TEST_F(RtCurvePageTest, AReferenceFromTheInstrumentAndAOnePointAdjustment) {
    // The simulator answers a measured resistance of 100.1 ohms.
    zeigen(Thermometer(15, R"("resistance": 100.1, )"));
    klicken("btn_RtReadR");
    EXPECT_EQ(seite().lbl_RtRes->text(), QStringLiteral("100.10000"));
    // The actual temperature comes from the read Pt100 curve. The points on either side are 0
    // degrees at 100 ohms and 5 degrees at 101.9527 ohms, so 0.1 ohms above 100 gives 0.1 / 1.9527
    // * 5 = 0.256.
    EXPECT_NEAR(EingabeZahl(seite().txb_Rtakt_Tist->text()).value(), 0.256, 0.001);
    seite().txb_Rtakt_Tsoll->setText(QStringLiteral("0"));
    // With the set temperature 0, the reference row holds 0 degrees at 100.1 ohms.
    klicken("btn_RtGetRef");
    ASSERT_EQ(seite().grd_RtRegression->rowCount(), 1);
    EXPECT_EQ(seite().grd_RtRegression->item(0, 1)->text(), QStringLiteral("100.10000"));
    // A single reference enables the first adjustment button, but btn_Abgleich[2] stays disabled.
    EXPECT_TRUE(seite().btn_Abgleich[0]->isEnabled());
    EXPECT_FALSE(seite().btn_Abgleich[2]->isEnabled());
    klicken("btn_Rt_1pt");
    // The one-point adjustment shifts the curve by 100.1 - 100 = 0.1 ohms, so row 0 goes from
    // 18.52008 to 18.62008.
    EXPECT_EQ(seite().grd_RtDatenEdit->item(0, 1)->text(), QStringLiteral("18.62008"));
    EXPECT_TRUE(rot(0, 1));
    EXPECT_TRUE(seite().btn_RtCopyEditToOrvo->isEnabled());
    EXPECT_TRUE(meldungen().empty());
    // Without a value the instrument gives none: the resistance stays unknown.
    w->sim->instrument(1)->rtCurve->resistance.reset();
    klicken("btn_RtReadR");
    EXPECT_EQ(seite().lbl_RtRes->text(), QStringLiteral("---"));
    // -999999 is what the box shows for an unknown resistance. btn_RtGetRef refuses it, so no
    // second reference row is added.
    EXPECT_EQ(seite().txb_Rtakt_Tist->text(), QStringLiteral("-999999"));
    klicken("btn_RtGetRef");
    EXPECT_EQ(seite().grd_RtRegression->rowCount(), 1);
}

TEST_F(RtCurvePageTest, AFreshlyReadCurveEqualsItsCopyWhateverItsFloats) {
    // 18.520079 and its neighbours: as singles not the numbers their texts show.
    zeigen(Thermometer(15, R"("count": 50, )" + Pt100Punkte(-0.000001)));
    // The float just below 18.52008 still shows as 18.52008. The comparison goes by the shown
    // decimals, so no cell turns red.
    EXPECT_EQ(seite().grd_RtDatenEdit->item(0, 1)->text(), QStringLiteral("18.52008"));
    for (int r = 0; r < 50; ++r) {
        EXPECT_FALSE(rot(r, 1)) << r;
        EXPECT_FALSE(rot(r, 2)) << r;
    }
    EXPECT_FALSE(seite().btn_RtCopyEditToOrvo->isEnabled());
    // The plot likewise draws no point as deviating.
    EXPECT_TRUE(test::ReihePunkte(w->feld<QChartView>(QStringLiteral("pic_RtKurve")),
                                  EigenerText::PlotAbweichend)
                    .isEmpty());
}

// Answers the next file dialog with a file name.
void DateiWaehlen(test::ModalDialogDriver& dialoge, const QString& name) {
    // The handler runs once the next modal dialog opens. It picks the file and accepts, as a user
    // would.
    dialoge.then([name](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.selectFile(name);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}

TEST_F(RtCurvePageTest, ACurveFileKeepsTheEditorAndTheReferences) {
    zeigen(Thermometer(15, R"("count": 50, )"));
    // The temporary directory and its file are removed when the test ends.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("kurve.lin"));
    seite().txb_Rtakt_Tist->setText(QStringLiteral("25.1"));
    seite().txb_Rtakt_Tsoll->setText(QStringLiteral("25"));
    klicken("btn_RtGetRef");
    // The one-point adjustment with the temperatures 25.1 and 25 makes the editor differ from the
    // Pt100 table, so the reload below can be told apart from it.
    klicken("btn_Rt_1pt");
    const RtTabelle gespeichert = seite().editor();
    {
        test::ModalDialogDriver dialoge;
        DateiWaehlen(dialoge, datei);
        klicken("btn_Rtsave");
        EXPECT_TRUE(dialoge.closedByDriver.empty());
    }
    // Loading the Pt100 table changes the editor, so the file load must bring the saved points
    // back.
    klicken("btn_RtPt100EN");
    ASSERT_NE(seite().editor(), gespeichert);
    // The window's references stay when the user says No; the points come in any way.
    w->dienste.services.messages->answers = {MessageAnswer::No};
    {
        test::ModalDialogDriver dialoge;
        DateiWaehlen(dialoge, datei);
        klicken("btn_Rtload");
    }
    // The editor holds the saved table again. Because it differs from the instrument, its first
    // row is red.
    EXPECT_EQ(seite().editor(), gespeichert);
    EXPECT_TRUE(rot(0, 1));
    ASSERT_EQ(meldungen().size(), 1u);
    // Text(769) is the question about the references, answered No.
    EXPECT_EQ(meldungen()[0].text, Text(769));
    EXPECT_EQ(seite().referenzen().size(), 1u);
}

TEST_F(RtCurvePageTest, TheBoxesFollowTheGridAndABoxLeftAsItIsChangesNothing) {
    zeigen(Thermometer(15, R"("count": 50, )"));
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("kurve.lin"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file of two points: three leading lines, the table's header line, the point count and
        // then the rows, each line ending in CR LF.
        f.write(
            "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n 2 \r\n"
            "1 20.00000 -195.000\r\n2 30.00000 -170.000\r\n");
    }
    seite().txb_Rtakt_Tist->setText(QStringLiteral("25.1"));
    seite().txb_Rtakt_Tsoll->setText(QStringLiteral("25"));
    // A reference is taken first, so btn_Rt_1pt has one to adjust with.
    klicken("btn_RtGetRef");
    // The file case stays last. It leaves a two-row grid, while each case begins by clicking row
    // 2.
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"adjustment", [this] { klicken("btn_Rt_1pt"); }},
        {"Ni100", [this] { klicken("btn_RtNi100"); }},
        {"Pt100", [this] { klicken("btn_RtPt100EN"); }},
        {"a file of two points",
         [&] {
             test::ModalDialogDriver dialoge;
             DateiWaehlen(dialoge, datei);
             klicken("btn_Rtload");
         }},
    };
    for (const auto& [was, aendern] : faelle) {
        SCOPED_TRACE(was);
        QTest::mouseClick(
            seite().grd_RtDatenEdit->viewport(), Qt::LeftButton, {},
            seite().grd_RtDatenEdit->visualItemRect(seite().grd_RtDatenEdit->item(2, 1)).center());
        ASSERT_EQ(seite().txb_Rtnr->text(), QStringLiteral("3"));
        const QString alt = seite().txb_RtWiderstand->text();
        aendern();
        // The selected row, or the last one of a shorter grid.
        const int zeile = std::min(2, seite().grd_RtDatenEdit->rowCount() - 1);
        EXPECT_EQ(seite().txb_Rtnr->text(), QString::number(zeile + 1));
        // Each change alters the selected row's resistance, so the box must show the new value and
        // not the one it held before.
        EXPECT_NE(seite().txb_RtWiderstand->text(), alt);
        EXPECT_EQ(seite().txb_RtWiderstand->text(),
                  seite().grd_RtDatenEdit->item(zeile, 1)->text());
        EXPECT_EQ(seite().txb_RtTemperatur->text(),
                  seite().grd_RtDatenEdit->item(zeile, 2)->text());
        const RtTabelle vorher = seite().editor();
        // Focused and left without typing: nothing is written back.
        for (QLineEdit* box : {seite().txb_RtWiderstand, seite().txb_RtTemperatur}) {
            // A focus-out is sent straight to each box with no typing before it. It must not write
            // the box's text back into the grid.
            QFocusEvent aus(QEvent::FocusOut);
            QCoreApplication::sendEvent(box, &aus);
        }
        EXPECT_EQ(seite().editor(), vorher);
        EXPECT_TRUE(meldungen().empty());
    }
}

TEST_F(RtCurvePageTest, ThePlotFollowsTheGridAndRingsItsRedPoints) {
    // Point 2 cannot be read: its row shows "---" and is no point of the plot.
    w.emplace(Thermometer(15, R"("count": 50, )"), 1);
    // As in AnUnreadPointIsRedAndBlocksTheWrite, point 2's resistance request fails before the
    // selection reads the curve.
    w->sim->setzeStatus(1, 248, 4 * 2 + 18, -41);
    w->seiteWaehlen(1);
    const QChartView& kurve = w->feld<QChartView>(QStringLiteral("pic_RtKurve"));
    const QChartView& abweichung = w->feld<QChartView>(QStringLiteral("pic_RtAbweichung"));
    // The points expected on the plot are the editor rows that PlotPunkt can turn into number
    // pairs, which leaves out the unread row.
    const auto gitterPunkte = [this] {
        QList<QPointF> punkte;
        for (const RtZeile& z : seite().editor())
            if (const auto p = PlotPunkt({z.widerstand, z.temperatur})) punkte.append(*p);
        return punkte;
    };
    // One row is unread, hence one point fewer than RtPunktzahl.
    ASSERT_EQ(gitterPunkte().size(), RtPunktzahl - 1);
    EXPECT_EQ(test::ReihePunkte(kurve, EigenerText::PlotKurve), gitterPunkte());
    EXPECT_TRUE(test::ReihePunkte(kurve, EigenerText::PlotAbweichend).isEmpty());

    // Row 3 (-180 degrees) made 108.5 ohms: moved at once, ringed red above and below.
    QTest::mouseClick(
        seite().grd_RtDatenEdit->viewport(), Qt::LeftButton, {},
        seite().grd_RtDatenEdit->visualItemRect(seite().grd_RtDatenEdit->item(2, 1)).center());
    // Row 2 is -180 degrees, where the table holds 27.09643 ohms, so 108.5 ohms lies far off the
    // curve.
    seite().txb_RtWiderstand->setText(QStringLiteral("108.5"));
    QTest::keyClick(seite().txb_RtWiderstand, Qt::Key_Return);
    ASSERT_TRUE(rot(2, 1));
    const QPointF neu(108.5, -180);
    // The curve series still follows the grid, including the moved point. The deviating series
    // holds that point alone.
    EXPECT_EQ(test::ReihePunkte(kurve, EigenerText::PlotKurve), gitterPunkte());
    EXPECT_EQ(test::ReihePunkte(kurve, EigenerText::PlotAbweichend), QList<QPointF>{neu});
    const QList<QPointF> rotUnten = test::ReihePunkte(abweichung, EigenerText::PlotAbweichend);
    ASSERT_EQ(rotUnten.size(), 1);
    // The lower plot shows the same resistance, with its Pt100Abweichung as the height.
    EXPECT_EQ(rotUnten[0], QPointF(108.5, *Pt100Abweichung(neu)));
    EXPECT_LT(rotUnten[0].y(), -200);

    // Saved from the context menu: the SVG holds the points above and below, two rings.
    auto& svg = test::control<QAction>(seite(), QStringLiteral("mnu_PlotSvg"));
    EXPECT_TRUE(kurve.actions().contains(&svg));
    EXPECT_TRUE(abweichung.actions().contains(&svg));
    QTemporaryDir dir;
    test::FileDialogAnswers dateien;
    // The first save goes to plot.svg. The second names a file in a directory that does not exist,
    // so it cannot be written.
    dateien.dateien = {dir.filePath(QStringLiteral("plot.svg")),
                       dir.filePath(QStringLiteral("missing/plot.svg"))};
    svg.trigger();
    QFile datei(dir.filePath(QStringLiteral("plot.svg")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    auto marken = test::SvgMarken(datei.readAll());
    // Each readable point is marked once in each of the two plots. The one red point is ringed in
    // both.
    EXPECT_EQ(marken[test::KurvenFarbe], 2 * (RtPunktzahl - 1));
    EXPECT_EQ(marken[test::RotFarbe], 2);
    EXPECT_TRUE(meldungen().empty());
    // A file that cannot be written is told once.
    svg.trigger();
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Laufzeitfehler(Fehlernummer::Dateizugriff).meldung());
    // The last file dialog offered the SVG filter.
    EXPECT_EQ(dateien.gezeigt.back().filter, EigenerTextVon(EigenerText::SvgFilter));
}

}  // namespace
