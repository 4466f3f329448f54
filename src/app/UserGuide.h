#pragma once
// The user guide: HTML pages beside the program, opened in the desktop's browser.
#include <QString>

namespace orvo {

// Where the guide's start page lies for a program in this folder: installed under
// share/doc beside bin, and in the build tree at the same place beside the program's folder.
QString HandbuchDatei(const QString& programmOrdner);

// Opens the guide's start page in the browser; a page that is missing or that the desktop
// cannot open is told once.
void HandbuchOeffnen(const QString& datei);

}  // namespace orvo
