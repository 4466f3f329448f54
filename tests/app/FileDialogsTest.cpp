// The program's own file dialog, answered as the user does: the suffix a typed name gets,
// the folder each kind of file starts in, the name proposed.
#include <gtest/gtest.h>
#include <QFileDialog>
#include <QTemporaryDir>

#include "GuiFixture.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "widgets/FileDialogs.h"

namespace orvo {
namespace {

using test::ModalDialogDriver;

class FileDialogTest : public ::testing::Test {
  protected:
    // A home of the test's own with a documents folder for the dialogs to start in.
    FileDialogTest() : heimVorher(qgetenv("HOME")) {
        qputenv("HOME", heim.path().toLocal8Bit());
        QDir(heim.path()).mkpath(QStringLiteral("Documents"));
    }
    ~FileDialogTest() override { qputenv("HOME", heimVorher); }

    // Saves under `filter` by typing `name` with name filter `filterIndex` chosen; notes
    // where the dialog started and what it proposed.
    std::optional<QString> speichern(const QString& filter, const QString& vorschlag,
                                     int filterIndex, const QString& name) {
        ModalDialogDriver driver;
        driver.then([&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            start = dialog.directory().absolutePath();
            vorgeschlagen = dialog.selectedFiles().value(0);
            dialog.selectNameFilter(dialog.nameFilters().at(filterIndex));
            dialog.selectFile(ordner.filePath(name));
            d.accept();  // as the dialog's Save button does
        });
        auto datei = dateiDialoge().Speichern(nullptr, QStringLiteral("save"), filter, vorschlag);
        EXPECT_EQ(driver.seen, std::vector<QString>{QStringLiteral("CMDialog")});
        return datei;
    }

    QTemporaryDir heim;
    const QByteArray heimVorher;
    test::GuiServices env;
    QTemporaryDir ordner;
    QString start;
    QString vorgeschlagen;
};

TEST_F(FileDialogTest, ANameTypedWithoutSuffixGetsTheOneOfTheChosenFilter) {
    struct Case {
        const char* name;
        QString filter;
        int filterIndex;
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"curve", Text(405), 0, "kurve1", "kurve1.lin"},
        {"pressure", Text(408), 0, "druck", "druck.kdm"},
        {"logger ids", Text(406), 0, "halle", "halle.lid"},
        {"pH history", Text(407), 0, "ph", "ph.txt"},
        {"PDF", EigenerTextVon(EigenerText::PdfFilter), 0, "bericht", "bericht.pdf"},
        {"backup", EigenerTextVon(EigenerText::SicherungFilter), 0, "rt", "rt.json"},
        {"plot", EigenerTextVon(EigenerText::SvgFilter), 0, "plot", "plot.svg"},
        {"curve and configuration", EigenerTextVon(EigenerText::GeraeteDateiFilter), 0, "k",
         "k.lin"},
        {"a suffix of its own stays", Text(405), 0, "kurve1.txt", "kurve1.txt"},
        {"all files adds none", Text(405), 1, "kurve1", "kurve1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto datei = speichern(c.filter, {}, c.filterIndex, QString::fromLatin1(c.typed));
        ASSERT_TRUE(datei.has_value());
        EXPECT_EQ(*datei, ordner.filePath(QString::fromLatin1(c.saved)));
    }
}

TEST_F(FileDialogTest, EachKindOfFileStartsInTheFolderLastUsedForItElseInTheDocuments) {
    const QString dokumente = QDir(heim.path()).filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(speichern(Text(405), {}, 0, QStringLiteral("a")));
    EXPECT_EQ(start, QDir(dokumente).absolutePath());

    // The next curve starts where the last one went, with the proposed name in it; the
    // folder is kept in the settings for the next run. Another kind starts in the documents.
    ASSERT_TRUE(
        speichern(Text(405), QStringLiteral("RT-425_209_2026-12-13.lin"), 0, QStringLiteral("b")));
    EXPECT_EQ(start, QDir(ordner.path()).absolutePath());
    EXPECT_EQ(vorgeschlagen, ordner.filePath(QStringLiteral("RT-425_209_2026-12-13.lin")));
    EXPECT_EQ(test::storedSetting(QStringLiteral("Folders/lin")).toString(),
              QDir(ordner.path()).absolutePath());
    ASSERT_TRUE(speichern(Text(406), {}, 0, QStringLiteral("c")));
    EXPECT_EQ(start, QDir(dokumente).absolutePath());

    // A folder that is gone starts in the documents again.
    test::storeSetting(QStringLiteral("Folders/lin"), ordner.filePath(QStringLiteral("gone")));
    ASSERT_TRUE(speichern(Text(405), {}, 0, QStringLiteral("d")));
    EXPECT_EQ(start, QDir(dokumente).absolutePath());
}

}  // namespace
}  // namespace orvo
