/*
 * Wraps whole-file reading and writing so that each failure is told once through Meldung, and
 * callers see only nothing or false.
 */
#include "cli/FileAccess.h"

#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"

namespace orvo::cli {

std::optional<QByteArray> DateiOeffnen(const QString& pfad) {
    int fehler = 0;
    auto inhalt = GeraeteDateiLesen(pfad, fehler);
    // A missing file is told as a warning; every other read failure is told as an error, with the
    // run-time error's text.
    if (!inhalt && fehler == Fehlernummer::DateiNichtGefunden)
        Meldung(Text(719), MessageIcon::Warning, Text(310) + QStringLiteral(": ") + pfad);
    else if (!inhalt)
        Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error,
                Text(639) + QStringLiteral(": ") + pfad);
    return inhalt;
}

bool DateiSpeichern(const QString& pfad, const QByteArray& inhalt) {
    const int fehler = DateiSchreiben(pfad, inhalt);
    if (fehler != 0)
        Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error,
                Text(6) + QStringLiteral(": ") + pfad);
    return fehler == 0;
}

}  // namespace orvo::cli
