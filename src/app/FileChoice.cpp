/*
 * Shows Qt's own open or save dialog and returns the first file chosen. It returns an empty string
 * when the dialog is cancelled or gives no file.
 */
#include "app/FileChoice.h"

#include <QFileDialog>
#include <QStringList>

#include "app/DialogSupport.h"

namespace orvo {

QString DateiWaehlen(QWidget* parent, bool speichern, const QString& titel, const QString& filter) {
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList filter2;
    // The table filter alternates text and pattern. Only the texts are kept, and a trailing text
    // without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) filter2 << teile.at(i);
    QFileDialog dialog(parent, titel, QString(), filter2.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("CMDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (ModalAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace orvo
