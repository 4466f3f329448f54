// The File menu's backup entries of the instrument window: save, compare and restore, with
// the file dialogs and the dialogs answered as the user answers them.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../backup/BackupBus.h"
#include "FileDialogAnswers.h"
#include "PageWindowSupport.h"
#include "window/BackupDialog.h"

namespace orvo {
namespace {

using test::ModalDialogDriver;

// Runs a menu entry as a click would, found by objectName anywhere under the instrument window.
void Menue(test::OffenesFenster& w, const char* name) {
    w.fenster->findChild<QAction*>(QLatin1String(name))->trigger();
}

// The rows of the dialog's table.
std::vector<QStringList> Zeilen(const QDialog& d) {
    // Cell texts of the table, row by row and column by column.
    const auto& grd = test::control<QTableWidget>(d, QStringLiteral("grd_Sicherung"));
    std::vector<QStringList> zeilen;
    for (int r = 0; r < grd.rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < grd.columnCount(); ++c) z << grd.item(r, c)->text();
        zeilen.push_back(z);
    }
    return zeilen;
}

TEST(BackupWindow, SavesComparesAndRestoresThroughTheFileMenu) {
    // The file is saved first; the alarm max is then changed, so comparing and restoring find
    // exactly one item that differs from the file, 70 now against 50 saved.
    test::OffenesFenster w(test::SicherungsBus(), 1);
    test::FileDialogAnswers dateien;
    QTemporaryDir dir;
    const QString datei = dir.filePath("instrument.json");
    dateien.dateien = {datei};
    Menue(w, "mnu_DSicherungSpeichern");
    ASSERT_TRUE(QFile::exists(datei));
    // The first file dialog shown was a save dialog, not an open one.
    EXPECT_TRUE(dateien.gezeigt.at(0).speichern);

    // Someone changed the upper limit since.
    sim::SimWert& max = *w.sim->instrument(1)->channels[0].alarm->max;
    max.value = 70;
    // The item as the alarm page names it.
    const QStringList zeile{"Alarm", "Channel 1: temperature / max. rail", "70", "50"};
    std::vector<QStringList> gezeigt;
    bool abbrechbar = true;
    {
        // Each then() answers the next modal dialog in order; an empty closedByDriver means no
        // dialog was left for the driver to shut.
        ModalDialogDriver dialoge;
        dialoge.then([&](QDialog& d) {
            gezeigt = Zeilen(d);
            abbrechbar = test::control<QPushButton>(d, "btn_Cancel").isVisible();
            test::clickButton(d, "btn_Ok");
        });
        dateien.dateien = {datei};
        Menue(w, "mnu_DSicherungVergleichen");
        EXPECT_TRUE(dialoge.closedByDriver.empty());
    }
    EXPECT_EQ(gezeigt, std::vector<QStringList>{zeile});
    // Cancel is hidden, since comparing writes nothing back.
    EXPECT_FALSE(abbrechbar) << "a comparison only shows";

    // Restore: asked once with the table; Cancel writes nothing.
    for (const char* knopf : {"btn_Cancel", "btn_Ok"}) {
        SCOPED_TRACE(knopf);
        w.sim->protokollLeeren();
        std::vector<QStringList> ergebnis;
        ModalDialogDriver dialoge;
        dialoge.then([&](QDialog& d) {
            EXPECT_EQ(Zeilen(d), std::vector<QStringList>{zeile});
            test::clickButton(d, knopf);
        });
        dialoge.then([&](QDialog& d) {
            ergebnis = Zeilen(d);
            test::clickButton(d, "btn_Ok");
        });
        dateien.dateien = {datei};
        Menue(w, "mnu_DSicherungWiederherstellen");
        EXPECT_TRUE(dialoge.closedByDriver.empty());
        if (QLatin1String(knopf) == QLatin1String("btn_Cancel")) {
            EXPECT_EQ(max.value, 70);
            EXPECT_TRUE(ergebnis.empty());
        } else {
            EXPECT_EQ(max.value, 50);
            // Only the Alarm group differs, so it alone is written; the other groups are listed as
            // unchanged.
            const std::vector<QStringList> erwartet{{"Corrections", "unchanged", ""},
                                                    {"Alarm", "written", ""},
                                                    {"Sensor curve", "unchanged", ""}};
            EXPECT_EQ(ergebnis, erwartet);
        }
    }
    // No message box came up through the whole sequence.
    EXPECT_TRUE(w.meldungen().empty());
}

// A file saved from an instrument with another type id is refused on restore: no dialog, one
// message naming "425", and the changed max stays at 70.
TEST(BackupWindow, AFileOfAnotherFamilyIsRefusedBeforeAnythingIsAsked) {
    QTemporaryDir dir;
    const QString datei = dir.filePath("fremd.json");
    {
        // Its own scope, so the saving window and its bus are gone before the target window opens.
        test::OffenesFenster quelle(test::SicherungsBus("42500077"), 1);
        test::FileDialogAnswers dateien;
        dateien.dateien = {datei};
        Menue(quelle, "mnu_DSicherungSpeichern");
    }
    test::OffenesFenster w(test::SicherungsBus(), 1);
    test::FileDialogAnswers dateien;
    dateien.dateien = {datei};
    w.sim->instrument(1)->channels[0].alarm->max->value = 70;
    ModalDialogDriver dialoge;
    Menue(w, "mnu_DSicherungWiederherstellen");
    EXPECT_TRUE(dialoge.seen.empty());
    ASSERT_EQ(w.meldungen().size(), 1u);
    EXPECT_TRUE(w.meldungen()[0].text.contains("425")) << w.meldungen()[0].text.toStdString();
    EXPECT_EQ(w.sim->instrument(1)->channels[0].alarm->max->value, 70);
}

}  // namespace
}  // namespace orvo
