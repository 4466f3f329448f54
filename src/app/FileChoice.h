#pragma once
// The open and save dialogs for the files of the pages.
#include <QString>
#include <QWidget>

namespace orvo {

// A file chosen in the open or save dialog ("CMDialog"): a table filter ("text|*.x|text|*.*")
// becomes the dialog's filters; empty when cancelled. The save dialog asks before it
// overwrites.
QString DateiWaehlen(QWidget* parent, bool speichern, const QString& titel, const QString& filter);

}  // namespace orvo
