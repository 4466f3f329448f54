/*
 * Builds a modal dialog whose frame shows a title bar but no close box.
 */
#include "app/DialogSupport.h"

namespace orvo {

FesterDialog::FesterDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
}

}  // namespace orvo
