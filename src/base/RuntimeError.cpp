/*
 * Implements the numbered run-time error: the standard what() text carries only the number, while
 * meldung adds the localised prefix and description for the user.
 */
#include "base/RuntimeError.h"

#include <string>

#include "base/Localisation.h"
#include "base/OwnTexts.h"

namespace orvo {

Laufzeitfehler::Laufzeitfehler(int nummer)
    : std::runtime_error("run-time error " + std::to_string(nummer)), nummer_(nummer) {}

QString Laufzeitfehler::beschreibung() const {
    return FehlerBeschreibung(nummer_);
}

QString Laufzeitfehler::meldung() const {
    return FehlerPrefix + QString::number(nummer_) + QStringLiteral(": ") + beschreibung();
}

}  // namespace orvo
