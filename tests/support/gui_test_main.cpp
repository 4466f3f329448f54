// Test main for windows and dialogs: a QApplication on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>

namespace {

QtMessageHandler vorigeAusgabe = nullptr;

// The offscreen platform warns whenever a window's size hints change, which says nothing
// about the program; it was a line on the terminal for nearly every window a test opened.
void Ausgabe(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (art == QtWarningMsg &&
        text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    vorigeAusgabe(art, ort, text);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vorigeAusgabe = qInstallMessageHandler(Ausgabe);
    QApplication app(argc, argv);
    // A test without a journal of its own writes into a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
