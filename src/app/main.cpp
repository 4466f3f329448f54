#include <QApplication>
#include <QCoreApplication>

#include "app/MDI.h"
#include "app/SingleInstance.h"
#include "base/ProgramInfo.h"
#include "bus/Bus.h"
#include "widgets/MessageBoxes.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvo::ProduktName());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvokonfig.png")));

    orvo::installMessages(std::make_unique<orvo::MessageBoxes>());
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
