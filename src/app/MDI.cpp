#include "app/MDI.h"

#include <QStatusBar>

#include "app/ProgramInfo.h"
#include "bus/Bus.h"

namespace orvo {

MDI::MDI(QWidget* parent)
    : QMainWindow(parent), flaeche_(new QMdiArea(this)), busPanel_(new QLabel(this)) {
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(ProduktName());
    setCentralWidget(flaeche_);
    busPanel_->setObjectName(QStringLiteral("BusPanel"));
    busPanel_->setText(bus().name());
    statusBar()->addPermanentWidget(busPanel_);
    resize(800, 600);
}

}  // namespace orvo
