/*
 * The program's entry point. It answers --help and --version on standard output before any Qt
 * application exists, then starts the application and installs the message boxes. Next it makes
 * sure that only one instance runs per user: a start that hands over to a running instance exits
 * with 0, and one whose running instance stays silent exits with 1 after InstanzPruefen's warning.
 * The first instance raises its main window whenever a later start asks, and it removes the bus
 * after the event loop ends.
 */
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "app/MDI.h"
#include "app/SingleInstance.h"
#include "base/ProgramInfo.h"
#include "bus/Bus.h"
#include "widgets/MessageBoxes.h"

namespace {

// The help, in orvocli's layout: the man page is made from it.
const char* const Hilfe =
    "usage: %s [--help] [--version]\n"
    "\n"
    "Configures handheld measuring instruments on the instrument bus: searches the bus,\n"
    "opens one window per instrument with its live values and clock, and reads, edits\n"
    "and writes back the instruments' settings. Help > User guide (F1) opens the guide.\n"
    "\n"
    "options:\n"
    "  --help            this help\n"
    "  --version         the program version\n"
    "\n"
    "files:\n"
    "  ~/.config/Meridax/Meridax.conf\n"
    "                    the settings: port, language, bus library, simulator, window\n"
    "                    placement, recent files and folders\n"
    "  ~/.config/QV_COMPorts/QV_COMPorts.conf\n"
    "                    the names of the COM ports\n"
    "  /usr/share/doc/orvokonfig/guide/index.html\n"
    "                    the user guide\n"
    "\n"
    "orvocli does the same from the command line: orvocli --help.\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the application starts, so they need no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            // The help's single %s takes the product name.
            std::printf(Hilfe, orvo::ProduktName().toUtf8().constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", orvo::ProduktName().toUtf8().constData(),
                        orvo::ProgrammVersionText().toUtf8().constData());
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvo::ProduktName());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvokonfig.png")));

    // Installed before the instance check, whose warning is shown as a message.
    orvo::installMessages(std::make_unique<orvo::MessageBoxes>());
    // The user name from USER, or "user" when it is unset, goes into the lock and socket name, so
    // each user has an instance of their own.
    orvo::EinzigeInstanz instanz(orvo::ProduktName() + QLatin1Char('-') +
                                 qEnvironmentVariable("USER", QStringLiteral("user")));
    switch (orvo::InstanzPruefen(instanz)) {
        case orvo::EinzigeInstanz::Start::Weitergegeben:
            return 0;  // the running program comes forward instead
        case orvo::EinzigeInstanz::Start::KeineAntwort:
            return 1;
        case orvo::EinzigeInstanz::Start::Erste:
            break;
    }

    orvo::MDI hauptfenster;
    QObject::connect(&instanz, &orvo::EinzigeInstanz::nachVorn, &hauptfenster, [&hauptfenster] {
        // A minimised window is restored first; raising it alone would leave it minimised.
        if (hauptfenster.isMinimized()) hauptfenster.showNormal();
        hauptfenster.raise();
        hauptfenster.activateWindow();
    });
    hauptfenster.Starten();
    const int code = app.exec();
    // The bus thread ends while the services it uses are still there.
    orvo::installBus(nullptr);
    return code;
}
