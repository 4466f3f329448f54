// Tabs 2 and 3 of the instrument window as the user works them: reading and writing the
// curves with their marking, the reference pairs, and the choice of material.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>

#include "PageWindowSupport.h"
#include "PlotSupport.h"
#include "base/FileFormat.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "pages/moisture/MaterialPage.h"
#include "pages/moisture/MoisturePage.h"
#include "widgets/DialogSupport.h"

namespace orvo {
namespace {

using test::OffenesFenster;

std::string Feuchtemesser(const std::string& extra = {}) {
    // One instrument at address 3 with version 12 and one moisture channel. Curve 1, "Fichte", has
    // wet 25, dry 9.5, compensation -120 and two points; curve 2, "abc", has the wood
    // compensation. `extra` is inserted before "channels", for example a status table or a logger
    // block.
    return R"({"instruments": [{"address": 3, "typeId": "32800017", "version": 12, )" + extra +
           R"("channels": [{"kind": 16, "unit": 7, "corrections": {"offset": 0, "scale": 0}}],
        "moisture": {"groups": [7, 2, 0, 1], "userCurves": 2, "lastChange": 46300.5,
                     "internal": 12, "settle": 1, "favouriteCount": 0,
                     "curves": [{"name": "Fichte", "wet": 25, "dry": 9.5, "compensation": -120,
                                 "points": [[-2, 0], [-1, 1]]},
                                {"name": "abc", "compensation": "wood"}]}}]})";
}

void Klicken(OffenesFenster& w, const QString& name) {
    w.klicken(name);
}

void Eintippen(OffenesFenster& w, const QString& box, const QString& text) {
    // Selecting everything first makes the typed text replace the old content. Return then ends
    // the entry as a user would.
    auto& feld = w.feld<QLineEdit>(box);
    feld.setFocus();
    feld.selectAll();
    QTest::keyClicks(&feld, text);
    QTest::keyClick(&feld, Qt::Key_Return);
}

// Tab 2 selected and the curves read.
void KurvenLesen(OffenesFenster& w) {
    // The read button is on tab 2, so the tab is selected before the click.
    w.seiteWaehlen(2);
    Klicken(w, QStringLiteral("btn_McUserTabOpen"));
}

MoisturePage& Seite(OffenesFenster& w) {
    return *w.fenster->feuchteSeite();
}

// Points typed into the grid as into a spreadsheet: a key starts the cell, Tab goes along
// the row, Enter takes the value and goes down; nothing is typed before a read, nor into
// the point numbers.
TEST(MoisturePage, PointsAreTypedIntoTheGridRowByRowAndComparedAtOnce) {
    OffenesFenster w(Feuchtemesser(), 3);
    w.seiteWaehlen(2);
    MoisturePage& s = Seite(w);
    QTableWidget* g = s.seiten[0].grd_McDatenEdit;
    QWidget* fenster = g->window();
    // Key clicks reach the focused widget only in an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(test::Aktivieren(*fenster));
    g->setFocus();
    g->setCurrentCell(0, 1);
    // Before any read the grid does not accept typing, and the cell stays empty.
    QTest::keyClicks(g->viewport(), QStringLiteral("7"));
    EXPECT_EQ(g->item(0, 1)->text(), QString()) << "not before a read";

    Klicken(w, QStringLiteral("btn_McUserTabOpen"));
    // Straight after a read nothing differs from the instrument, so the write button is disabled.
    EXPECT_FALSE(s.btn_McCopyEditToOrvo->isEnabled());
    g->setFocus();
    g->setCurrentCell(0, 1);
    const std::pair<const char*, const char*> punkte[] = {{"5", "6.5"}, {"7", "8"}};
    for (const auto& [intern, feuchte] : punkte) {
        const int zeile = g->currentRow();
        // After the first key an editor holds the focus, so the following keys go to whatever
        // widget currently has focus, not to the viewport.
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(intern));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(feuchte));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(g->item(zeile, 1)->text(), QLatin1String(intern));
        EXPECT_EQ(g->item(zeile, 2)->text(), QLatin1String(feuchte));
        EXPECT_EQ(g->currentRow(), zeile + 1);
        // Tab moved the cursor to column 2, so the next pair starts again in column 1 of the new
        // row.
        g->setCurrentCell(g->currentRow(), 1);
    }
    // Row 0 was read as -2. The typed 5 differs from it, so the cell is shown in red.
    EXPECT_EQ(g->item(0, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(s.btn_McCopyEditToOrvo->isEnabled());

    // Column 0 holds the point numbers, which count from 1. Row 5 keeps "6" even though a key is
    // typed.
    g->setCurrentCell(5, 0);
    QTest::keyClicks(g->viewport(), QStringLiteral("9"));
    EXPECT_EQ(g->item(5, 0)->text(), QStringLiteral("6"));
}

TEST(MoisturePage, ThePointGridGrowsWithTheWindow) {
    OffenesFenster w(Feuchtemesser(), 3);
    KurvenLesen(w);
    QTableWidget* g = Seite(w).seiten[0].grd_McDatenEdit;
    // Resizing the frame, not the page, checks that the grid takes the extra height through the
    // layouts.
    QWidget* fenster = w.fenster->parentWidget();  // its frame in the main window
    const int vorher = g->height();
    fenster->resize(fenster->width(), fenster->height() + 300);
    // Lets the layouts apply the new size before the height is measured.
    QCoreApplication::processEvents();
    // At least 250 of the 300 added pixels must reach the grid.
    EXPECT_GE(g->height(), vorher + 250);
}

TEST(MoisturePage, ReadFillsTheEditorsAndOnlyWhatDiffersIsRedAndEnablesTheWrite) {
    OffenesFenster w(Feuchtemesser(), 3);
    w.seiteWaehlen(2);
    MoisturePage& s = Seite(w);
    EXPECT_FALSE(s.seiten[0].txb_McName->isEnabled()) << "nothing to edit before a read";
    EXPECT_TRUE(s.btn_McUserTabOpen->isEnabled());
    Klicken(w, QStringLiteral("btn_McUserTabOpen"));
    EXPECT_TRUE(w.meldungen().empty());
    EXPECT_EQ(s.seiten[0].txb_McName->text(), QStringLiteral("Fichte"));
    // 9.5 from the instrument is shown with two decimals.
    EXPECT_EQ(s.seiten[0].txb_McDry->text(), QStringLiteral("9.50"));
    EXPECT_EQ(s.seiten[0].txb_McTK->text(), QStringLiteral("-120"));
    // Curve 2 has the wood compensation, so its wood box is checked and its compensation box is
    // disabled.
    EXPECT_TRUE(s.seiten[1].chk_McHolz->isChecked());
    EXPECT_FALSE(s.seiten[1].txb_McTK->isEnabled());
    EXPECT_EQ(s.seiten[0].grd_McDatenEdit->item(1, 2)->text(), QStringLiteral("1.00"));
    // Only the tabs for the two user curves are visible.
    EXPECT_TRUE(s.reg_McUserTab->isTabVisible(1));
    EXPECT_FALSE(s.reg_McUserTab->isTabVisible(2));
    EXPECT_TRUE(s.lbl_McLastChange->isVisible());
    EXPECT_FALSE(s.btn_McCopyEditToOrvo->isEnabled()) << "nothing differs";
    EXPECT_FALSE(IstUnbestaetigt(s.seiten[0].txb_McWet));

    // Wet differs from the 25 that was read, so the box is marked and the write button is enabled.
    Eintippen(w, QStringLiteral("txb_McWet(0)"), QStringLiteral("30"));
    EXPECT_TRUE(IstUnbestaetigt(s.seiten[0].txb_McWet));
    EXPECT_TRUE(s.btn_McCopyEditToOrvo->isEnabled());
    Eintippen(w, QStringLiteral("txb_McWet(0)"), QStringLiteral("x"));
    EXPECT_TRUE(IstUnbestaetigt(s.seiten[0].txb_McWet));
    EXPECT_FALSE(s.btn_McCopyEditToOrvo->isEnabled()) << "no number is red but nothing to send";
}

TEST(MoisturePage, AWriteSendsTheCurvesAndLeavesNothingRedThatTheInstrumentTook) {
    OffenesFenster w(Feuchtemesser(), 3);
    KurvenLesen(w);
    MoisturePage& s = Seite(w);
    // The factory button on page 1 changes only page 1's points. Page 0's row 0 keeps the -2.00
    // read from the instrument.
    Klicken(w, QStringLiteral("btn_McWerkseinstellung(1)"));
    EXPECT_EQ(s.seiten[0].txb_McName->text(), QStringLiteral("USr.1")) << "every page's header";
    EXPECT_EQ(s.seiten[1].grd_McDatenEdit->item(3, 1)->text(), QStringLiteral("4.50"));
    EXPECT_EQ(s.seiten[0].grd_McDatenEdit->item(0, 1)->text(), QStringLiteral("-2.00"));
    Eintippen(w, QStringLiteral("txb_McName(0)"), QStringLiteral("Buchenholz"));
    Eintippen(w, QStringLiteral("txb_McTK(0)"), QStringLiteral("-300"));

    // Answers the overwrite question with Yes, so the write goes ahead. Text(771) is the only
    // message recorded.
    w.dienste.services.messages->answers = {MessageAnswer::Yes};
    Klicken(w, QStringLiteral("btn_McCopyEditToOrvo"));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(771));
    // The instrument keeps six characters of "Buchenholz", and the box shows what was read back.
    EXPECT_EQ(s.seiten[0].txb_McName->text(), QStringLiteral("Buchen")) << "the box takes six";
    EXPECT_FALSE(IstUnbestaetigt(s.seiten[0].txb_McName));
    EXPECT_FALSE(IstUnbestaetigt(s.seiten[0].txb_McTK)) << "a negative compensation read back";
    EXPECT_FALSE(s.btn_McCopyEditToOrvo->isEnabled());
    const sim::SimFeuchte& f = *w.sim->instrument(3)->moisture;
    EXPECT_EQ(f.kurven[1].komp, 32767) << "the wood box stays checked";
    // Points are held in hundredths: the factory value 33.40 is stored as 3340.
    EXPECT_EQ(f.kurven[1].ref[19], 3340);
    // -300 is stored as a 16-bit pattern: 65536 - 300 = 65236.
    EXPECT_EQ(f.kurven[0].komp, 65536 - 300);
}

TEST(MoisturePage, APointThatCouldNotBeReadBlocksTheWrite) {
    // The status entry makes one point read fail, so row 4 of curve 1 shows McUnbekannt instead of
    // a number.
    OffenesFenster w(Feuchtemesser(R"("status": {"248:46": -38}, )"), 3);
    KurvenLesen(w);
    MoisturePage& s = Seite(w);
    EXPECT_EQ(s.seiten[0].grd_McDatenEdit->item(4, 1)->text(), McUnbekannt);
    EXPECT_TRUE(w.meldungen().empty());
    // Changes curve 2 so that something differs and the write button can be used.
    Eintippen(w, QStringLiteral("txb_McDry(1)"), QStringLiteral("7"));
    w.dienste.services.messages->answers = {MessageAnswer::Yes};
    // Empties the log so the loop below checks only the requests of the refused write.
    w.sim->protokollLeeren();
    Klicken(w, QStringLiteral("btn_McCopyEditToOrvo"));
    ASSERT_EQ(w.meldungen().size(), 1u) << "refused before the user is asked to overwrite";
    EXPECT_EQ(w.meldungen()[0].text, Text(714));
    w.dienste.services.messages->answers.clear();
    // The refusal moves the tab and the grid cursor to the unreadable cell.
    EXPECT_EQ(s.reg_McUserTab->currentIndex(), 0) << "the page of the failing cell";
    EXPECT_EQ(s.seiten[0].grd_McDatenEdit->currentRow(), 4);
    for (const sim::Anfrage& a : w.sim->protokoll()) EXPECT_LT(a.wertIn, 256) << "nothing written";
}

TEST(MoisturePage, PairsAreAcceptedSortedAndTurnedIntoPoints) {
    OffenesFenster w(Feuchtemesser(), 3);
    KurvenLesen(w);
    MoisturePage& s = Seite(w);
    // Interpolation needs at least two pairs, and there are none yet.
    EXPECT_FALSE(s.btn_McInterpol->isEnabled());
    Klicken(w, QStringLiteral("btn_McReadR"));
    // The internal value 12 from the JSON is shown with two decimals.
    EXPECT_EQ(s.txb_Mc_Ist->text(), QStringLiteral("12.00"));
    s.txb_Mc_Soll->setText(QStringLiteral("15.5"));
    Klicken(w, QStringLiteral("btn_McGetRef"));
    EXPECT_FALSE(s.btn_McInterpol->isEnabled()) << "one pair is not enough";
    s.txb_Mc_Ist->setText(QStringLiteral("3"));
    s.txb_Mc_Soll->setText(QStringLiteral("4"));
    Klicken(w, QStringLiteral("btn_McGetRef"));
    // Pairs are kept in ascending order of their first value, each formatted with two decimals.
    EXPECT_EQ(s.referenzen(), (std::vector<McPaar>{{"3.00", "4.00"}, {"12.00", "15.50"}}));
    EXPECT_TRUE(s.btn_McInterpol->isEnabled());

    // Interpolation fills the currently selected curve page, here page 1.
    s.reg_McUserTab->setCurrentIndex(1);
    Klicken(w, QStringLiteral("btn_McInterpol"));
    EXPECT_TRUE(w.meldungen().empty());
    QTableWidget* g = s.seiten[1].grd_McDatenEdit;
    // The first point takes the first pair and the last point takes the last pair.
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("3.00"));
    EXPECT_EQ(g->item(19, 2)->text(), QStringLiteral("15.50"));
    EXPECT_TRUE(s.btn_McCopyEditToOrvo->isEnabled());

    // A failed reading is no value to accept.
    w.sim->setzeStatus(3, 248, 8, BusStatus::KeineAntwort);
    Klicken(w, QStringLiteral("btn_McReadR"));
    // The failed reading leaves McUnbekannt in the box. The accept below therefore refuses it with
    // Text(714) and keeps the two pairs.
    EXPECT_EQ(s.txb_Mc_Ist->text(), McUnbekannt);
    w.dienste.services.messages->shown.clear();
    Klicken(w, QStringLiteral("btn_McGetRef"));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(714));
    EXPECT_EQ(s.referenzen().size(), 2u);

    std::vector<McPaar> viele;
    // 21 pairs, one more than the 20 points of a curve.
    for (int p = 1; p <= 21; ++p) viele.emplace_back(QString::number(p), QString::number(p));
    s.referenzenSetzen(viele);
    w.dienste.services.messages->shown.clear();
    Klicken(w, QStringLiteral("btn_McInterpol"));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text,
              QStringLiteral("Es wurden nicht alle Werte zur Interpolation verwendet!"));
    // Only the first 20 pairs are used, so point 20 holds the value 20 and the 21st pair is left
    // out.
    EXPECT_EQ(g->item(19, 1)->text(), QStringLiteral("20"));

    // Row 20 is the 21st pair, and deleting it leaves 20 pairs ending with "20".
    s.grd_McRegression->setCurrentCell(20, 0);
    Klicken(w, QStringLiteral("btn_McDelSel"));
    EXPECT_EQ(s.referenzen().size(), 20u);
    EXPECT_EQ(s.referenzen().back().first, QStringLiteral("20"));
}

// Answers the next file dialog with `pfad`.
void DateiWaehlen(test::ModalDialogDriver& dialoge, const QString& pfad) {
    // Queues a handler for the next modal dialog. The dialog is cast to a QFileDialog, so the
    // handler is only for the file dialogs opened here.
    dialoge.then([pfad](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(pfad);
        d.accept();
    });
}

TEST(MoisturePage, APageSavedToAFileLoadsIntoAnotherWithItsPairs) {
    OffenesFenster w(Feuchtemesser(), 3);
    KurvenLesen(w);
    MoisturePage& s = Seite(w);
    // Sets two pairs so the saved file has a pair section.
    s.referenzenSetzen({{"1.00", "2.00"}, {"5.00", "7.50"}});
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("fichte.lin"));
    test::ModalDialogDriver dialoge;
    DateiWaehlen(dialoge, pfad);
    Klicken(w, QStringLiteral("btn_Mcsave(0)"));
    ASSERT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(w.meldungen().empty());

    // Different pairs and another page before the load, so the load must overwrite page 1 and the
    // question about the pairs is asked.
    s.referenzenSetzen({{"9.00", "9.00"}});
    s.reg_McUserTab->setCurrentIndex(1);
    // Answers the Text(769) question with No, so the pairs in the file are not taken.
    w.dienste.services.messages->answers = {MessageAnswer::No};
    DateiWaehlen(dialoge, pfad);
    Klicken(w, QStringLiteral("btn_Mcload(1)"));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(769));
    EXPECT_EQ(s.referenzen().size(), 1u) << "No keeps the pairs";
    QTableWidget* g = s.seiten[1].grd_McDatenEdit;
    // Page 1 now shows page 0's saved points, -2.00 and 1.00, in red because they differ from what
    // page 1 read.
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("-2.00"));
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(g->item(0, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(s.btn_McCopyEditToOrvo->isEnabled()) << "the loaded points differ";
    EXPECT_TRUE(dialoge.closedByDriver.empty());
}

TEST(MoisturePage, AFileOfAnotherPageIsRefusedAndChangesNothing) {
    OffenesFenster w(Feuchtemesser(), 3);
    KurvenLesen(w);
    MoisturePage& s = Seite(w);
    QTemporaryDir ordner;
    const struct {
        const char* was;
        QByteArray text;
        int seite;
    } faelle[] = {
        {"a resistance-thermometer curve",
         "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n 50 \r\n1 18.52008 -200.000\r\n"
         "2 22.82548 -189.500\r\n",
         1},
        {"a pressure configuration",
         "x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1\r\n 0 1 9 30\r\n", 7},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString pfad = ordner.filePath(QStringLiteral("fremd.lin"));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(f.text);
        datei.close();
        // Keeps page 0's editor so the test can check that the refused load changed no cell.
        const McEditor vorher = s.editor(0);
        w.dienste.services.messages->shown.clear();
        test::ModalDialogDriver dialoge;
        DateiWaehlen(dialoge, pfad);
        Klicken(w, QStringLiteral("btn_Mcload(0)"));
        ASSERT_EQ(w.meldungen().size(), 1u);
        // The message names the other page through the same page numbers (1 and 7) that the reader
        // reports for such files.
        EXPECT_EQ(w.meldungen()[0].text, DateiUnverstandenMeldung(f.seite, 2));
        EXPECT_EQ(s.editor(0).ref, vorher.ref);
        EXPECT_EQ(s.editor(0).feuchte, vorher.feuchte);
        EXPECT_FALSE(s.btn_McCopyEditToOrvo->isEnabled()) << "nothing differs to be written";
    }
}

// The points of page i's grid that hold numbers.
QList<QPointF> GitterPunkte(const MoisturePage& s, int i) {
    QList<QPointF> punkte;
    // PlotPunkt gives nothing for a cell without a number, so such points are skipped, as the plot
    // does.
    const McEditor e = s.editor(i);
    for (std::size_t j = 0; j < McPunkte; ++j)
        if (const auto p = PlotPunkt({e.ref[j], e.feuchte[j]})) punkte.append(*p);
    return punkte;
}

TEST(MoisturePage, ThePlotShowsTheSelectedPageAndFollowsItsChanges) {
    OffenesFenster w(Feuchtemesser(R"("status": {"248:46": -38}, )"), 3);
    KurvenLesen(w);
    MoisturePage& s = Seite(w);
    const QChartView& plot = w.feld<QChartView>(QStringLiteral("pic_McKurve"));
    // Point 5 of curve 1 could not be read and is left out.
    ASSERT_EQ(GitterPunkte(s, 0).size(), McPunkte - 1);
    EXPECT_EQ(test::ReihePunkte(plot, EigenerText::PlotKurve), GitterPunkte(s, 0));
    // The second JSON point of curve 1, [-1, 1].
    EXPECT_EQ(test::ReihePunkte(plot, EigenerText::PlotKurve).value(1), QPointF(-1, 1));

    s.reg_McUserTab->setCurrentIndex(1);
    EXPECT_EQ(test::ReihePunkte(plot, EigenerText::PlotKurve), GitterPunkte(s, 1));
    // Curve 2 is unchanged after the read, so the series of differing points is empty.
    EXPECT_TRUE(test::ReihePunkte(plot, EigenerText::PlotAbweichend).isEmpty());
    // The factory curve differs from what the instrument holds in every point.
    Klicken(w, QStringLiteral("btn_McWerkseinstellung(1)"));
    const QList<QPointF> werk = test::ReihePunkte(plot, EigenerText::PlotKurve);
    ASSERT_EQ(werk.size(), McPunkte);
    // Point 4 of the factory curve is 4.5 in both columns.
    EXPECT_EQ(werk.value(3), QPointF(4.5, 4.5));
    EXPECT_EQ(test::ReihePunkte(plot, EigenerText::PlotAbweichend), werk);

    s.txb_Mc_Ist->setText(QStringLiteral("3"));
    s.txb_Mc_Soll->setText(QStringLiteral("4"));
    Klicken(w, QStringLiteral("btn_McGetRef"));
    // An accepted pair appears at once in the reference series.
    EXPECT_EQ(test::ReihePunkte(plot, EigenerText::PlotReferenzen), (QList<QPointF>{{3, 4}}));
    EXPECT_TRUE(w.meldungen().empty());
}

// Tab 3: what the material page shows for the instrument's favourites.
void Favoriten(OffenesFenster& w, int anzahl) {
    // Checks the material page against a favourite count. With a count of 0, option 1 is off and
    // the count box is disabled. With a count above 0, all eight favourite boxes are shown, but
    // only the first `anzahl` of them are enabled.
    const MaterialPage& m = *w.fenster->materialSeite();
    EXPECT_EQ(m.opt_MfMaterialwahl[1]->isChecked(), anzahl > 0);
    EXPECT_EQ(m.cmb_MfFavoritenzahl->isEnabled(), anzahl > 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.cmb_MfFavorit[static_cast<std::size_t>(i)]->isVisible(), anzahl > 0);
        EXPECT_EQ(m.cmb_MfFavorit[static_cast<std::size_t>(i)]->isEnabled(), i < anzahl);
    }
}

TEST(MaterialPage, ShowsTheChoiceAndWritesAPreselection) {
    OffenesFenster w(Feuchtemesser(), 3);
    w.seiteWaehlen(3);
    const MaterialPage& m = *w.fenster->materialSeite();
    EXPECT_TRUE(m.frm_MfMaterialwahl->isVisible());
    // One entry per material name. Index 10 is ".ref", as in the name list of the material tests.
    EXPECT_EQ(m.cmb_MfFavorit[0]->count(), 13);
    EXPECT_EQ(m.cmb_MfFavorit[0]->itemText(10), QStringLiteral(".ref"));
    Favoriten(w, 0);

    // Choosing option 1 writes a preselection with one favourite, with no message.
    Klicken(w, QStringLiteral("opt_MfMaterialwahl(1)"));
    EXPECT_TRUE(w.meldungen().empty());
    Favoriten(w, 1);
    // Changes the instrument behind the page. Leaving tab 3 and coming back is what reads the new
    // values.
    w.sim->instrument(3)->moisture->favoritenzahl = 3;
    w.sim->instrument(3)->moisture->favoriten[2] = 11;
    w.seiteWaehlen(0);
    w.seiteWaehlen(3);
    Favoriten(w, 3);
    // Material 11 is the first user curve, "usr. 1".
    EXPECT_EQ(m.cmb_MfFavorit[2]->currentText(), QStringLiteral("usr. 1"));
    // Choosing entry 12 in favourite box 2 is written to the instrument at once.
    m.cmb_MfFavorit[1]->activated(12);
    EXPECT_EQ(w.sim->instrument(3)->moisture->favoriten[1], 12);
}

TEST(MaterialPage, WithLoggerRecordsAClickedOptionSpringsBack) {
    OffenesFenster w(Feuchtemesser(R"("logger": {"records": 2, "state": 0}, )"), 3);
    w.seiteWaehlen(3);
    Klicken(w, QStringLiteral("opt_MfMaterialwahl(1)"));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(748));
    Favoriten(w, 0);
    // The count in the instrument stays 0, so nothing was written.
    EXPECT_EQ(w.sim->instrument(3)->moisture->favoritenzahl, 0);
}

}  // namespace
}  // namespace orvo
