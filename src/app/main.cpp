#include <QApplication>

#include "app/Einstellungen.h"
#include "app/Localisation.h"
#include "app/MDI.h"
#include "app/MessageBoxes.h"
#include "app/ProgramInfo.h"
#include "bus/BusSetup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvo::ProduktName());
    orvo::installMessages(std::make_unique<orvo::MessageBoxes>());
    orvo::Einstellungen::DatumsformatLesen();
    orvo::SpracheAnwenden(orvo::SprachBasisVonKuerzel(orvo::Einstellungen::Sprache()));
    orvo::installBus(orvo::BusErstellen({}).bus);
    orvo::MDI hauptfenster;
    hauptfenster.show();
    return app.exec();
}
