// Tab 5 of the instrument window as the user works it: the read that enables the buttons,
// an entry changed in the value editor, the write, and the .lid files.
#include <gtest/gtest.h>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

#include "FileDialogAnswers.h"
#include "PageWindowSupport.h"
#include "base/Localisation.h"

namespace orvo {
namespace {

using test::EinGeraet;
using test::OffenesFenster;

// One instrument with three IDs of six characters, the third empty.
const std::string Bus =
    EinGeraet("{}", R"("lid": {"count": 3, "length": 6, "ids": ["Hall A", "AB", ""]}, )");

class LoggerIdsPageTest : public ::testing::Test {
  protected:
    // Every test starts on page 5 of the instrument window at address 1.
    LoggerIdsPageTest() { w.seiteWaehlen(5); }
    QListWidget& liste() { return w.feld<QListWidget>(QStringLiteral("lst_LID_Strings")); }
    QPushButton& knopf(const char* name) { return w.feld<QPushButton>(QLatin1String(name)); }
    void klicken(const char* name) { QTest::mouseClick(&knopf(name), Qt::LeftButton); }
    // A red foreground marks an entry changed but not yet written.
    bool rot(int zeile) { return liste().item(zeile)->foreground().color() == QColor(255, 0, 0); }
    // The value editor opens on the selected entry; the test types `text` over it, notes
    // what the box took (`getippt`) and ends it.
    void bearbeiten(int zeile, const QString& text, const char* ende = "btn_Ok") {
        // The editor opens on the selected row, so the row is selected first.
        liste().setCurrentRow(zeile);
        // The driver is set up before the click so its handler runs once the modal editor shows.
        test::ModalDialogDriver editor;
        editor.then([this, text, ende](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), Text(37));
            auto& box = test::control<QLineEdit>(d, QStringLiteral("txb_edit"));
            // Selecting all makes the typed text replace the old value.
            box.selectAll();
            QTest::keyClicks(&box, text);
            // Noted after typing, so it records what the box kept, not what was typed.
            getippt = box.text();
            test::clickButton(d, QLatin1String(ende));
        });
        klicken("btn_LID_edit");
        // Exactly one modal dialog was shown, the value editor.
        EXPECT_EQ(editor.seen, std::vector<QString>{QStringLiteral("frm_EditValue")});
    }

    OffenesFenster w{Bus, 1};
    QString getippt;
    test::FileDialogAnswers dialoge;
    QTemporaryDir ordner;
};

TEST_F(LoggerIdsPageTest, TheButtonsWaitForACompleteRead) {
    const char* const knoepfe[] = {"btn_LID_edit", "btn_LID_speichern", "btn_LIDloadFile",
                                   "btn_LIDsaveFile"};
    for (const char* k : knoepfe) EXPECT_FALSE(knopf(k).isEnabled()) << k;
    EXPECT_FALSE(knopf("btn_LID_delete").isVisible());
    // With status entry 266 set to -38 the read fails: one message, no entries, and the buttons
    // stay off.
    w.sim->instrument(1)->status[266] = -38;
    klicken("btn_LID_Laden");
    EXPECT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(liste().count(), 0);
    for (const char* k : knoepfe) EXPECT_FALSE(knopf(k).isEnabled()) << k;

    // With the status cleared, the read succeeds and selects the first entry.
    w.sim->instrument(1)->status.clear();
    klicken("btn_LID_Laden");
    ASSERT_EQ(liste().count(), 3);
    EXPECT_EQ(liste().currentRow(), 0);
    // An entry shows a three-digit number and the ID padded with blanks to six characters.
    EXPECT_EQ(liste().item(1)->text(), QStringLiteral("002: AB    "));
    for (const char* k : knoepfe) EXPECT_TRUE(knopf(k).isEnabled()) << k;
}

TEST_F(LoggerIdsPageTest, AnEntryChangedInTheEditorIsRedUntilWritten) {
    klicken("btn_LID_Laden");
    // Cancel leaves the entry as it was and not red.
    bearbeiten(1, QStringLiteral("ABCDEFGH"), "btn_Cancel");
    EXPECT_EQ(liste().item(1)->text(), QStringLiteral("002: AB    "));
    EXPECT_FALSE(rot(1));
    // The box takes no more than the instrument's six characters.
    bearbeiten(1, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(getippt, QStringLiteral("ABCDEF"));
    EXPECT_EQ(liste().item(1)->text(), QStringLiteral("002: ABCDEF"));
    EXPECT_TRUE(rot(1));
    bearbeiten(2, QStringLiteral("Z"));
    // A short ID is padded with blanks.
    EXPECT_EQ(liste().item(2)->text(), QStringLiteral("003: Z     "));

    // The write asks first. No leaves ID 2 on the instrument as "AB" followed by four zero bytes;
    // Yes writes both changes, blanks included, and clears the red.
    w.dienste.services.messages->answers = {MessageAnswer::No};
    klicken("btn_LID_speichern");
    EXPECT_EQ(w.sim->instrument(1)->lid->ids[1], QByteArray("AB\0\0\0\0", 6));
    w.dienste.services.messages->answers = {MessageAnswer::Yes};
    klicken("btn_LID_speichern");
    EXPECT_EQ(w.sim->instrument(1)->lid->ids[1], QByteArray("ABCDEF"));
    EXPECT_EQ(w.sim->instrument(1)->lid->ids[2], QByteArray("Z     "));
    EXPECT_FALSE(rot(1));
    // Messages were not cleared between the two writes.
    EXPECT_EQ(w.meldungen().size(), 2u);  // the two questions
}

TEST_F(LoggerIdsPageTest, FilesGoThroughTheDialogsAndAMismatchDisablesTheWrite) {
    klicken("btn_LID_Laden");
    // A folder that does not exist: told, and the window keeps no file name.
    dialoge.dateien = {ordner.filePath(QStringLiteral("missing/ids.lid"))};
    klicken("btn_LIDsaveFile");
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].title, Text(6));
    EXPECT_TRUE(w.fenster->Filename.isEmpty());
    w.dienste.services.messages->shown.clear();

    const QString datei = ordner.filePath(QStringLiteral("ids.lid"));
    dialoge.dateien = {datei};
    klicken("btn_LIDsaveFile");
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(w.fenster->Filename, datei);
    // Dialog 1 is the second save dialog, with title Text(6) and filter Text(406).
    EXPECT_EQ(dialoge.gezeigt.at(1).titel, Text(6));
    EXPECT_EQ(dialoge.gezeigt.at(1).filter, Text(406));

    // The instrument now has one ID more than the file.
    w.sim->instrument(1)->lid->count = 4;
    w.sim->instrument(1)->lid->ids.emplace_back(6, '\0');
    klicken("btn_LID_Laden");
    bearbeiten(0, QStringLiteral("edited"));
    dialoge.dateien = {datei};
    // Loading the three-ID file is refused with Text(724); the list keeps its four entries and the
    // edit, and the write button turns off.
    klicken("btn_LIDloadFile");
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_EQ(w.meldungen()[0].text, Text(724));
    EXPECT_EQ(liste().count(), 4);
    EXPECT_EQ(liste().item(0)->text(), QStringLiteral("001: edited"));
    EXPECT_FALSE(knopf("btn_LID_speichern").isEnabled());
    // No answer is queued, so the dialog is cancelled and no message is added.
    klicken("btn_LIDloadFile");  // cancelled: nothing happens
    EXPECT_EQ(w.meldungen().size(), 1u);
}

}  // namespace
}  // namespace orvo
