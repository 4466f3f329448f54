/*
 * Finds the user guide's start page relative to the program's folder and opens it with the
 * desktop's handler for local files, warning with the path when the page is missing or cannot be
 * opened.
 */
#include "app/UserGuide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"

namespace orvo {

QString HandbuchDatei(const QString& programmOrdner) {
    // cleanPath removes the "..": for /usr/bin this gives
    // /usr/share/doc/orvokonfig/guide/index.html.
    return QDir::cleanPath(
        QDir(programmOrdner)
            .absoluteFilePath(QStringLiteral("../share/doc/orvokonfig/guide/index.html")));
}

void HandbuchOeffnen(const QString& datei) {
    const QString fehler = !QFileInfo(datei).isFile() ? EigenerTextVon(EigenerText::HandbuchFehlt)
                           : !QDesktopServices::openUrl(QUrl::fromLocalFile(datei))
                               ? EigenerTextVon(EigenerText::HandbuchNichtGeoeffnet)
                               : QString();
    if (!fehler.isEmpty()) Meldung(fehler.arg(datei), MessageIcon::Warning, ProduktName());
}

}  // namespace orvo
