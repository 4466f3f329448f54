// The user guide: built where the program looks for it, with every page of docs/guide and
// the pictures they show, and opened by Help > User guide (F1) or told when it is missing.
#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "GuiFixture.h"
#include "app/UserGuide.h"
#include "base/OwnTexts.h"

namespace orvo {
namespace {

// Takes the URLs the desktop would open in the browser.
class Browser : public QObject {
    Q_OBJECT
  public:
    // Registering a handler for the file scheme makes QDesktopServices hand local URLs to the slot
    // named here instead of a real browser. The destructor removes the handler so later tests are
    // unaffected.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "oeffnen"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    std::vector<QUrl> geoeffnet;

  public slots:
    // Must stay a slot with this name and signature, since the handler is found through the string
    // given to setUrlHandler.
    void oeffnen(const QUrl& url) { geoeffnet.push_back(url); }
};

// Returns an empty string when the file cannot be opened, which the callers treat as a missing
// page.
QString lesen(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(UserGuide, LiesBesideTheProgramsFolderAsInstalled) {
    // The guide lies in share/doc/orvokonfig/guide under the bin folder's parent, and a trailing
    // slash on the folder gives the same path.
    EXPECT_EQ(HandbuchDatei(QStringLiteral("/usr/bin")),
              QStringLiteral("/usr/share/doc/orvokonfig/guide/index.html"));
    EXPECT_EQ(HandbuchDatei(QStringLiteral("/opt/orvo/bin/")),
              QStringLiteral("/opt/orvo/share/doc/orvokonfig/guide/index.html"));
}

TEST(UserGuide, TheBuildPutsEveryPageAndPictureWhereTheBuiltProgramLooks) {
    // Starts from the built program's folder, so this fails unless the build placed the guide
    // there.
    const QString start = HandbuchDatei(QFileInfo(QStringLiteral(ORVOKONFIG_PATH)).absolutePath());
    ASSERT_TRUE(QFileInfo(start).isFile()) << start.toStdString();
    const QDir gebaut = QFileInfo(start).dir();
    const QString inhalt = lesen(start);
    const QStringList seiten =
        QDir(QStringLiteral(ORVO_GUIDE_SOURCE)).entryList({QStringLiteral("*.md")}, QDir::Files);
    ASSERT_GE(seiten.size(), 5);
    static const QRegularExpression bild(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
    // The path excludes '#' and ':', so links with a scheme and pure in-page anchors are skipped.
    // A fragment after a file name is captured separately and ignored.
    static const QRegularExpression verweis(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
    for (const QString& md : seiten) {
        SCOPED_TRACE(md.toStdString());
        const QString html = QFileInfo(md).completeBaseName() + QStringLiteral(".html");
        // index.html is the contents page itself and need not link to itself.
        if (html != QLatin1String("index.html")) {
            EXPECT_TRUE(inhalt.contains(QStringLiteral("href=\"%1\"").arg(html)))
                << "the contents name every page";
        }
        const QString seite = lesen(gebaut.filePath(html));
        ASSERT_FALSE(seite.isEmpty());
        EXPECT_FALSE(seite.contains(QStringLiteral(".md\""))) << "links lead to the HTML pages";
        for (const auto& m : bild.globalMatch(seite))
            EXPECT_TRUE(QFileInfo::exists(gebaut.filePath(m.captured(1))))
                << m.captured(1).toStdString();
        for (const auto& m : verweis.globalMatch(seite))
            EXPECT_TRUE(QFileInfo::exists(gebaut.filePath(m.captured(1))))
                << m.captured(1).toStdString();
    }
}

class UserGuideOpen : public ::testing::Test {
  protected:
    test::GuiServices env;
    Browser browser;
};

TEST_F(UserGuideOpen, AGuideThereOpensInTheBrowserAndAMissingOneIsTold) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("index.html"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    HandbuchOeffnen(datei);
    EXPECT_EQ(browser.geoeffnet, std::vector<QUrl>{QUrl::fromLocalFile(datei)});
    EXPECT_TRUE(env.services.messages->shown.empty());

    // Opening a missing guide shows a warning naming the path and passes no URL to the browser, so
    // the count stays at 1.
    const QString fehlt = dir.filePath(QStringLiteral("guide/index.html"));
    HandbuchOeffnen(fehlt);
    EXPECT_EQ(browser.geoeffnet.size(), 1u);
    ASSERT_EQ(env.services.messages->shown.size(), 1u);
    EXPECT_EQ(env.services.messages->shown[0].text,
              EigenerTextVon(EigenerText::HandbuchFehlt).arg(fehlt));
    EXPECT_EQ(env.services.messages->shown[0].icon, MessageIcon::Warning);
}

}  // namespace
}  // namespace orvo

#include "UserGuideTest.moc"
