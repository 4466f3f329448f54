// Curve and configuration files in the running program: file windows opened from the main
// window, edited offline and saved; files loaded into an instrument window's editor; and
// every way a load or a save can fail.
#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "FileDialogAnswers.h"
#include "FileSizeLimit.h"
#include "PageWindowSupport.h"
#include "PlotSupport.h"
#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/pressure/PressureFile.h"
#include "pages/pressure/PressurePage.h"
#include "pages/rtcurve/CurveFile.h"
#include "pages/rtcurve/RtCurvePage.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::DemoBus;

// Reads a whole file for comparison; a file that cannot be opened yields the marker text
// "(missing)", so a comparison fails visibly instead of matching empty content.
QByteArray Inhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(missing)");
}

// Writes test input through the program's own DateiSchreiben, which must return 0.
void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    ASSERT_EQ(DateiSchreiben(pfad, inhalt), 0);
}

// The Pt100 curve with the values whose texts matter, and two references, one without an
// actual value.
QByteArray KurvenDatei() {
    // The second reference's empty first field is what a later save must write back in its
    // two-field form.
    RtKurvenDatei d{Pt100Tabelle(),
                    {{"25.10000", "109.73500", "25.000"}, {{}, "100.10000", "0.000"}}};
    // Point index 1 (grid row 1) gets texts outside the editor's format; the window must show
    // "99.999996" rounded to five decimals as "100.00000" and "-0.5" padded as "-0.500".
    d.punkte[1] = {QStringLiteral("99.999996"), QStringLiteral("-0.5")};
    // Likewise "-1" must show as "-1.000" in row 2.
    d.punkte[2].temperatur = QStringLiteral("-1");
    // Stamped with the header name "OrvoKonfig" and the current clock time.
    return *RtKurvenDateiSchreiben(d, QStringLiteral("OrvoKonfig"), clock().now());
}

// A cell with no item gives an empty string, so checks on empty cells compare to QString() instead
// of touching a null item.
QString Zelle(QTableWidget* g, int zeile, int spalte) {
    return g->item(zeile, spalte) ? g->item(zeile, spalte)->text() : QString();
}

class FileWindow : public ::testing::Test {
  protected:
    // The fixture's instrument window talks to the demo bus at address 9; the poll check in the
    // first test relies on every request going there.
    FileWindow() : w(DemoBus(), 9) {}

    QString pfad(const char* name) const { return ordner.filePath(QLatin1String(name)); }
    // Opens a file as the main window's "open" button does.
    frm_Orvo* oeffnen(const QString& datei) {
        // Counts sub-windows first, so a refused file, which adds no window, is told apart from a
        // successful open.
        const int vorher = static_cast<int>(w.mdi->mdiArea->subWindowList().size());
        // The queued name answers the file dialog the toolbar button shows.
        dialoge.dateien.push_back(datei);
        w.mdi->Toolbar_Button[1]->trigger();
        // Flushes deferred deletes so a window scheduled for deletion is gone before the count is
        // compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An unchanged count means no window was opened; otherwise the newest sub-window holds the
        // file.
        if (w.mdi->mdiArea->subWindowList().size() == vorher) return nullptr;
        return qobject_cast<frm_Orvo*>(w.mdi->mdiArea->subWindowList().last()->widget());
    }
    // Maps the selected tab back to its page by asking each of the nine pages for its tab index;
    // -1 when no page owns the selected tab.
    int seiteVon(frm_Orvo* f) const {
        for (int s = 0; s < 9; ++s)
            if (f->TabVonSeite(s) == f->Register->currentIndex()) return s;
        return -1;
    }
    // Lists, in page order, the pages that have a tab at all (TabVonSeite not negative).
    std::vector<int> tabs(frm_Orvo* f) const {
        std::vector<int> t;
        for (int s = 0; s < 9; ++s)
            if (f->TabVonSeite(s) >= 0) t.push_back(s);
        return t;
    }

    OffenesFenster w;
    QTemporaryDir ordner;
    // Queue of answers for the file dialogs; it also records each dialog shown in gezeigt.
    test::FileDialogAnswers dialoge;
};

TEST_F(FileWindow, ACurveFileIsEditedOfflineAndSavedBackWithoutTheBus) {
    const QString datei = pfad("kurve.lin");
    Schreiben(datei, KurvenDatei());
    frm_Orvo* f = oeffnen(datei);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), datei);
    // A file window belongs to no instrument: base address 0.
    EXPECT_EQ(f->Basisadresse(), 0);
    // Only the file's page, page 1, gets a tab, and it is the selected one.
    EXPECT_EQ(tabs(f), (std::vector<int>{1}));
    EXPECT_EQ(seiteVon(f), 1);
    RtCurvePage& s = *f->rtSeite();
    // Grid rows follow the point indexes of the file, so row 1 is punkte[1].
    EXPECT_EQ(Zelle(s.grd_RtDatenEdit, 1, 1), QStringLiteral("100.00000"));
    EXPECT_EQ(Zelle(s.grd_RtDatenEdit, 1, 2), QStringLiteral("-0.500"));
    EXPECT_EQ(Zelle(s.grd_RtDatenEdit, 2, 2), QStringLiteral("-1.000"));
    // Row 0 is the first Pt100 point, unchanged.
    EXPECT_EQ(Zelle(s.grd_RtDatenEdit, 0, 1), QStringLiteral("18.52008"));
    EXPECT_EQ(Zelle(s.grd_RtDatenEdit, 0, 2), QStringLiteral("-200.000"));
    // Both references become rows; the one without an actual value leaves its first cell empty.
    ASSERT_EQ(s.grd_RtRegression->rowCount(), 2);
    EXPECT_EQ(Zelle(s.grd_RtRegression, 1, 0), QString()) << "no actual value in the file";
    EXPECT_FALSE(f->mnu_DSpeichern->isEnabled()) << "nothing changed yet";
    // The buttons that open the user table or copy the editor to the instrument stay hidden in a
    // file window.
    EXPECT_FALSE(s.btn_RtUserTabOpen->isVisible());
    EXPECT_FALSE(s.btn_RtCopyEditToOrvo->isVisible());
    // Opening puts the file first in the recent-file list.
    EXPECT_EQ(Einstellungen::LetzteDateien().value(0), datei);

    // A point typed into the boxes makes the file unsaved; "save" writes it back.
    s.LinRtEditZeile = 5;
    s.txb_RtWiderstand->setText(QStringLiteral("101.5"));
    QTest::keyClick(s.txb_RtWiderstand, Qt::Key_Return);
    // Both the window's save menu and the main toolbar's save button turn on.
    EXPECT_TRUE(f->mnu_DSpeichern->isEnabled());
    EXPECT_TRUE(w.mdi->Toolbar_Button[2]->isEnabled());
    w.mdi->Toolbar_Button[2]->trigger();
    EXPECT_TRUE(w.meldungen().empty());
    EXPECT_FALSE(f->mnu_DSpeichern->isEnabled());
    // Splitting on LF keeps each line's trailing CR, since the file uses CR LF.
    const QList<QByteArray> zeilen = Inhalt(datei).split('\n');
    ASSERT_GE(zeilen.size(), 59);
    EXPECT_EQ(zeilen[3], "OrvoRt Linearisierungstabelle\r");
    // Point 2 is saved in the editor's format, not with the texts of the original file.
    EXPECT_EQ(zeilen[6], "2             100.00000     -0.500\r");
    // The temperature of point 5 is whatever the page computed into its cell, so the expected text
    // is read from the grid.
    EXPECT_EQ(zeilen[9],
              "5             101.50000     " + Zelle(s.grd_RtDatenEdit, 4, 2).toLatin1() + '\r');
    // The first reference keeps all three fields.
    EXPECT_EQ(zeilen[57], "25.10000      109.73500     25.000\r");
    EXPECT_EQ(zeilen[58], "0.000         100.10000\r") << "the two-field form stays";

    // Every command the page offers works without the instrument; the poll passes by.
    for (QPushButton* knopf : s.findChildren<QPushButton*>())
        if (knopf->isVisible() && knopf->isEnabled()) knopf->click();
    // Clicking each visible, enabled button of the page must send no request on the bus.
    EXPECT_TRUE(w.sim->protokoll().empty());
    // One poll cycle of the main window: any request it makes must be for the instrument at
    // address 9, none for the file window.
    w.mdi->Timer_Timer();
    for (const auto& anfrage : w.sim->protokoll()) EXPECT_EQ(anfrage.address, 9);
}

TEST_F(FileWindow, EachFileOpensOnThePageItsHeaderBelongsTo) {
    PrKonfigTabelle druck;
    // Fixed columns first, then the 18 configuration values that the window must give back after
    // loading.
    druck.FesteSpaltenFuellen();
    druck.PrKonfigWert = {30, 1, 0, 21, 0, 2, 1, 0, 0, 10, 0, 2, 20500, 10000, -1000, 10132, 1, 5};
    // A moisture file with the same four-line header form and its own title, then the count 20,
    // the value 1 (the page, as the moisture test below shows) and 20 points; point j carries j.5
    // and 2j.25, so point 20 has "40.25".
    QByteArray feuchte = "OrvoKonfig\r\nd\r\nt\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n";
    for (int j = 1; j <= 20; ++j)
        feuchte += QByteArray::number(j) + "  " + QByteArray::number(j) + ".5  " +
                   QByteArray::number(j * 2) + ".25\r\n";
    // Each case names the page its header must open on: curve 1, moisture 2, pressure 7.
    const struct {
        const char* name;
        QByteArray inhalt;
        int seite;
    } faelle[] = {
        {"kurve.lin", KurvenDatei(), 1},
        {"fichte.lin", feuchte, 2},
        {"druck.kdm", PrKonfigDateiText(druck, clock().now(), QStringLiteral("OrvoKonfig")), 7},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = pfad(fall.name);
        Schreiben(datei, fall.inhalt);
        // Clears the bus log so the check at the end covers only this open.
        w.sim->protokollLeeren();
        frm_Orvo* f = oeffnen(datei);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(tabs(f), (std::vector<int>{fall.seite}));
        EXPECT_EQ(seiteVon(f), fall.seite);
        // Of pages 1 to 8, only the file's page may have a layout built; page 0 is not checked.
        for (int s = 1; s < 9; ++s)
            EXPECT_EQ(f->Seite[static_cast<std::size_t>(s)]->layout() != nullptr, s == fall.seite)
                << "page " << s << " built";
        // No instrument to differ from: no cell red, no point ringed.
        for (const QTableWidget* g : f->findChildren<QTableWidget*>())
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c)
                    EXPECT_FALSE(g->item(r, c) &&
                                 g->item(r, c)->foreground().color() == QColor(255, 0, 0))
                        << g->objectName().toStdString() << ' ' << r << ',' << c;
        // The plots of the file's page.
        for (const QChartView* plot : f->findChildren<QChartView*>()) {
            // Hidden plots are skipped; each visible one must have an empty deviation series.
            if (!plot->isVisible()) continue;
            EXPECT_TRUE(test::ReihePunkte(*plot, EigenerText::PlotAbweichend).isEmpty())
                << plot->objectName().toStdString();
        }
        // No message and no bus request for any of the three files.
        EXPECT_TRUE(w.meldungen().empty());
        EXPECT_TRUE(w.sim->protokoll().empty());
    }
    // Sub-window 0 is the fixture's instrument window, so the files sit at 1, 2 and 3 in the order
    // they were opened.
    auto* feuchteFenster = qobject_cast<frm_Orvo*>(w.mdi->mdiArea->subWindowList()[2]->widget());
    // Row 19 is point 20, whose second value is 20 × 2 with ".25".
    EXPECT_EQ(Zelle(feuchteFenster->feuchteSeite()->seiten[0].grd_McDatenEdit, 19, 2),
              QStringLiteral("40.25"));
    auto* druckFenster = qobject_cast<frm_Orvo*>(w.mdi->mdiArea->subWindowList()[3]->widget());
    // The loaded pressure values equal the ones written.
    EXPECT_EQ(druckFenster->druckSeite()->PrKonfig().PrKonfigWert, druck.PrKonfigWert);
    EXPECT_TRUE(druckFenster->druckSeite()->btn_PrKonf_save->isVisible());
    EXPECT_FALSE(druckFenster->druckSeite()->btn_PrKonf_speichern->isVisible());
}

TEST_F(FileWindow, AFileThatCannotBeUsedOpensNoWindow) {
    const QByteArray kopf = "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n";
    // Only the missing file expects text 719; every unusable content expects 724. "18" lacks a
    // decimal point; 0 and 51 points fall outside the accepted count (the Pt100 table saves 50);
    // 4294967297 is 2^32 + 1, which cut to 32 bits would read as 1.
    const struct {
        const char* was;
        QByteArray inhalt;  // empty: no file at all
        int text;
    } faelle[] = {
        {"missing", {}, 719},
        {"no header", "just text\r\n", 724},
        {"a short line", kopf + " 2 \r\n1 18.52008 -200.000\r\n2 22.8\r\n", 724},
        {"no full stop", kopf + " 1 \r\n1 18 -200.000\r\n", 724},
        {"no points", kopf + " 0 \r\n", 724},
        {"51 points", kopf + " 51 \r\n", 724},
        {"a huge count", kopf + " 4294967297 \r\n", 724},
        {"a pressure entry with another sub-code",
         "x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1\r\n 0 1 10 30\r\n", 724},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString datei = pfad("datei.lin");
        // Removes the previous case's file so "missing" really has none; an empty content writes
        // nothing.
        QFile::remove(datei);
        if (!fall.inhalt.isEmpty()) Schreiben(datei, fall.inhalt);
        // Earlier messages are cleared so that each case must show exactly one.
        w.dienste.services.messages->shown.clear();
        EXPECT_EQ(oeffnen(datei), nullptr);
        ASSERT_EQ(w.meldungen().size(), 1u);
        EXPECT_EQ(w.meldungen()[0].text, Text(fall.text));
        // Only the instrument window remains.
        EXPECT_EQ(w.mdi->mdiArea->subWindowList().size(), 1);
    }
}

TEST_F(FileWindow, AFailedSaveLeavesTheFileAsItWas) {
    const QString datei = pfad("kurve.lin");
    Schreiben(datei, KurvenDatei());
    frm_Orvo* f = oeffnen(datei);
    ASSERT_NE(f, nullptr);
    RtCurvePage& s = *f->rtSeite();
    // A change that makes the file unsaved before the failing saves.
    s.txb_RtWiderstand->setText(QStringLiteral("101.5"));
    QTest::keyClick(s.txb_RtWiderstand, Qt::Key_Return);
    // Snapshot of the file on disk; every failure below must leave exactly these bytes.
    const QByteArray vorher = Inhalt(datei);
    // After each failure: one message with the runtime error's text and title Text(6), the file
    // unchanged, the window still unsaved; then the messages are cleared for the next case.
    const auto gemeldet = [&](int nummer) {
        ASSERT_EQ(w.meldungen().size(), 1u);
        EXPECT_EQ(w.meldungen()[0].text, Laufzeitfehler(nummer).meldung());
        EXPECT_EQ(w.meldungen()[0].title, Text(6));
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_TRUE(f->mnu_DSpeichern->isEnabled()) << "still unsaved";
        w.dienste.services.messages->shown.clear();
    };
    {
        // The disk fills up in the middle of the new file.
        test::FileSizeLimit grenze(100);
        // The size limit lasts only for this block, so the later saves are not limited.
        f->mnu_DSpeichern_Click();
    }
    gemeldet(Fehlernummer::Dateizugriff);
    // A folder that cannot take the file (its parent is a file).
    dialoge.dateien.push_back(datei + QStringLiteral("/neu.lin"));
    // The dialog answers with a path under an existing file, which cannot be a folder; the save
    // reports a file access error.
    EXPECT_EQ(f->DateiSpeichernUnter(1), Fehlernummer::Dateizugriff);
    gemeldet(Fehlernummer::Dateizugriff);
    // A failed Save As keeps the old name in the title.
    EXPECT_EQ(f->windowTitle(), datei);
    // A cell without a number is found before the file is touched.
    s.grd_RtDatenEdit->item(7, 2)->setText(QStringLiteral("---"));
    // The cell is checked before writing, so the error is a type error rather than a file access
    // error and the file stays untouched.
    f->mnu_DSpeichern_Click();
    gemeldet(Fehlernummer::Typunvertraeglich);
}

TEST_F(FileWindow, SavingIsOfferedOnlyForAPageWithFileContent) {
    const QString datei = pfad("kurve.lin");
    Schreiben(datei, KurvenDatei());
    const QByteArray vorher = Inhalt(datei);
    // The instrument window on its measurement page has nothing to put in a file.
    w.seiteWaehlen(0);
    // Returns -1 with one message; the file is untouched and the save menu stays off.
    EXPECT_EQ(w.fenster->DateiSpeichern(datei), -1);
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, EigenerTextVon(EigenerText::NichtsZuSpeichern));
    EXPECT_EQ(Inhalt(datei), vorher);
    EXPECT_FALSE(w.fenster->mnu_DSpeichern->isEnabled());
    w.dienste.services.messages->shown.clear();

    // A file window saves its file's page whatever page is selected.
    frm_Orvo* f = oeffnen(datei);
    // The file window selects another page's tab; the save must still write the curve page.
    ASSERT_NE(f, nullptr);
    f->Register->setCurrentIndex(f->TabVonSeite(0));
    // Emptying the references changes the page, which turns saving on.
    f->rtSeite()->referenzenFuellen({});
    EXPECT_TRUE(f->mnu_DSpeichern->isEnabled());
    f->mnu_DSpeichern_Click();
    EXPECT_TRUE(w.meldungen().empty());
    const QByteArray nachher = Inhalt(datei);
    // The point table is written with all 50 points, and the references' section is gone because
    // the list is empty.
    EXPECT_TRUE(
        nachher.contains("OrvoRt Linearisierungstabelle\r\n 50 \r\n1             18.52008"));
    EXPECT_FALSE(nachher.contains("Abgleichpunkte"));
}

TEST_F(FileWindow, AnotherWindowsFileIsNotOverwrittenAndClosingAsksToSave) {
    const QString a = pfad("a.lin"), b = pfad("b.lin");
    Schreiben(a, KurvenDatei());
    Schreiben(b, KurvenDatei());
    frm_Orvo* fa = oeffnen(a);
    ASSERT_NE(oeffnen(b), nullptr);
    ASSERT_NE(fa, nullptr);
    // The first answer is b, which another window has open; the repeated dialog finds no answer
    // and is cancelled.
    dialoge.dateien = {b};  // then the dialog again, cancelled
    // Refusal then cancel returns 2, with one message Text(728).
    EXPECT_EQ(fa->DateiSpeichernUnter(1), 2);
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(728));
    // Four dialogs: one for each open, and the save dialog shown again after the refusal.
    EXPECT_EQ(dialoge.gezeigt.size(), 4u) << "two opens, the save dialog twice";
    w.dienste.services.messages->shown.clear();

    // Save As to a new name renames the window; closing unsaved asks and saves on Yes.
    const QString c = pfad("c.lin");
    // A name no window uses: Save As returns 0 and renames the window.
    dialoge.dateien = {c};
    EXPECT_EQ(fa->DateiSpeichernUnter(1), 0);
    EXPECT_EQ(fa->windowTitle(), c);
    // Makes the window unsaved again so that closing must ask.
    fa->rtSeite()->referenzenFuellen({});
    // Queued answer to the question that closing asks.
    w.dienste.services.messages->answers = {MessageAnswer::Yes};
    fa->FensterSchliessen();
    ASSERT_EQ(w.meldungen().size(), 1u);
    // The only message is the question Text(722); Yes saves c without the references.
    EXPECT_EQ(w.meldungen()[0].text, Text(722));
    EXPECT_FALSE(Inhalt(c).contains("Abgleichpunkte"));
    // The closed window is gone, leaving the instrument window and b.
    EXPECT_EQ(w.mdi->mdiArea->subWindowList().size(), 2);
}

TEST_F(FileWindow, ALoadIntoAnInstrumentWindowTakesAllOrNothing) {
    w.seiteWaehlen(1);
    // Opens the user curve table on the instrument window.
    w.klicken(QStringLiteral("btn_RtUserTabOpen"));
    ASSERT_TRUE(w.meldungen().empty());
    RtCurvePage& s = *w.fenster->rtSeite();
    // The whole editor is copied before the broken load and compared afterwards.
    const RtTabelle vorher = s.editor();
    const QString kaputt = pfad("kaputt.lin");
    // Point 1 is valid and point 2 is not; the load must take neither.
    Schreiben(kaputt,
              "x\r\nOrvoRt Linearisierungstabelle\r\n 2 \r\n1 18.52008 -200.000\r\n2 x\r\n");
    dialoge.dateien = {kaputt};
    w.klicken(QStringLiteral("btn_Rtload"));
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(724));
    EXPECT_EQ(s.editor(), vorher);
    w.dienste.services.messages->shown.clear();

    // The recent file of the window's menu; a file gone meanwhile is told.
    const QString gut = pfad("gut.lin");
    // Adds the file to the recent list and rebuilds the menus that show it.
    Schreiben(gut, KurvenDatei());
    Einstellungen::LetzteDateiHinzufuegen(gut);
    w.mdi->LetzteDateienAktualisieren();
    // Entry 1 of the window's recent-file menu loads the file into the editor.
    w.fenster->mnu_DLetzteDatei[1]->trigger();
    EXPECT_TRUE(w.meldungen().empty());
    EXPECT_EQ(Zelle(s.grd_RtDatenEdit, 1, 1), QStringLiteral("100.00000"));
    // After the file is deleted, the same entry gives text 719, as opening a missing file does.
    QFile::remove(gut);
    w.fenster->mnu_DLetzteDatei[1]->trigger();
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(719));
}

TEST_F(FileWindow, AMoistureWindowRefusesAResistanceThermometerCurve) {
    // A second instrument window for address 3, switched to its moisture page.
    frm_Orvo* mf = w.mdi->Fenster(w.mdi->FensterOeffnen(QStringLiteral("Orvo 3"), 3));
    ASSERT_NE(mf, nullptr);
    mf->Register->setCurrentIndex(mf->TabVonSeite(2));
    // Handles the events the tab change posted before the page is used.
    QCoreApplication::processEvents();
    MoisturePage& s = *mf->feuchteSeite();
    // Opens the moisture user table.
    s.btn_McUserTabOpen->click();
    ASSERT_TRUE(w.meldungen().empty());
    const McEditor vorher = s.editor(0);
    const QString datei = pfad("kurve.lin");
    Schreiben(datei, KurvenDatei());
    // DateiOeffnen still returns 0; the refusal shows only as the message.
    EXPECT_EQ(mf->DateiOeffnen(datei), 0);
    // Its count and first point would stand where a moisture file has count and page.
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, DateiUnverstandenMeldung(1, 2));
    // Both editor columns and the reference list are unchanged.
    EXPECT_EQ(s.editor(0).ref, vorher.ref);
    EXPECT_EQ(s.editor(0).feuchte, vorher.feuchte);
    EXPECT_TRUE(s.referenzen().empty());
}

}  // namespace
}  // namespace orvo
