/*
 * Implements `Messages` with a modal QMessageBox on the active window. The program's icon and
 * button sets are mapped to Qt's, and the pressed button is mapped back to a `MessageAnswer`.
 */
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace orvo {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        // None falls out of the switch and gives NoIcon.
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value outside the enum gets a single Ok button.
    return QMessageBox::Ok;
}

}  // namespace

MessageAnswer MessageBoxes::show(const QString& text, MessageIcon icon, const QString& title,
                                 MessageButtons buttons) {
    // With no active window, the box opens without a parent.
    QMessageBox box(qtIcon(icon), title, text, qtButtons(buttons), QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        // Ok, and any result not listed above, map to Ok.
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace orvo
