#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "base/ProgramInfo.h"
#include "cli/Arguments.h"
#include "cli/Cli.h"

int main(int argc, char* argv[]) {
    QStringList argumente;
    for (int i = 1; i < argc; ++i) argumente << QString::fromLocal8Bit(argv[i]);
    // Printing needs fonts, and fonts a GUI application; plots are drawn by widgets. Neither
    // needs a screen.
    std::unique_ptr<QCoreApplication> app;
    using orvo::cli::Anwendung;
    const orvo::cli::Befehl* befehl = orvo::cli::BefehlVon(orvo::cli::Befehle(), argumente);
    const Anwendung anwendung = befehl ? befehl->anwendung : Anwendung::Kern;
    if (anwendung != Anwendung::Kern) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (anwendung == Anwendung::Widgets)
            app = std::make_unique<QApplication>(argc, argv);
        else
            app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The same data folder as the desktop program: one change log for both.
    QCoreApplication::setApplicationName(orvo::ProduktName());
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = orvo::cli::Ausfuehren(app->arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
