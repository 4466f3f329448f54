#include <QApplication>
#include <QCoreApplication>

#include "app/MDI.h"
#include "app/MessageBoxes.h"
#include "base/ProgramInfo.h"
#include "app/SingleInstance.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvo::ProduktName());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvokonfig.png")));

    orvo::EinzigeInstanz instanz(orvo::ProduktName() + QLatin1Char('-') +
                                 qEnvironmentVariable("USER", QStringLiteral("user")));
    if (!instanz.ersteInstanz()) return 0;  // the running program comes forward instead

    orvo::installMessages(std::make_unique<orvo::MessageBoxes>());
    orvo::MDI hauptfenster;
    QObject::connect(&instanz, &orvo::EinzigeInstanz::nachVorn, &hauptfenster, [&hauptfenster] {
        if (hauptfenster.isMinimized()) hauptfenster.showNormal();
        hauptfenster.raise();
        hauptfenster.activateWindow();
    });
    hauptfenster.Starten();
    return app.exec();
}
