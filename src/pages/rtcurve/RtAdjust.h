#pragma once
// Adjustment of a curve to reference points: the Pt100 curve shifted by one point or
// stretched through two, or a least-squares polynomial of order 2 to 4 through three or
// more, evaluated at the support temperatures.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "base/Messages.h"
#include "sensors/RtStandard.h"

namespace orvo {

class RtKurve;

// One row of the reference table: actual value (may be empty after a file load),
// resistance and set temperature, as texts.
struct RtReferenz {
    QString tist;
    QString widerstand;
    QString tsoll;
    bool operator==(const RtReferenz&) const = default;
};
using RtReferenzen = std::vector<RtReferenz>;

// A computed curve, or why there is none (the message and its icon).
struct RtAbgleich {
    std::optional<RtTabelle> tabelle;
    QString meldung;
    MessageIcon icon = MessageIcon::None;
};

RtAbgleich Abgleich1Punkt(const RtReferenzen& referenzen);
RtAbgleich Abgleich2Punkt(const RtReferenzen& referenzen);
// Order 2, 3 or 4; `begrenzt` runs the curve flat outside the adjusted range +-10 %.
RtAbgleich Regression(int ordnung, const RtReferenzen& referenzen, bool begrenzt);
// The temperature column of a regression: the support temperatures, with the limit held
// within the smallest and largest set temperature +-10 % (and -200..850).
std::array<double, RtPunktzahl> RegressionTemperaturen(const RtReferenzen& referenzen,
                                                       bool begrenzt);

// The row that accepting the entry adds, or nothing after telling why (`fokusTist` then
// says which box gets the focus). Without a measured resistance ("---") the resistance is
// the one at which the instrument's curve shows the actual value.
std::optional<RtReferenz> ReferenzAnnehmen(const QString& tist, const QString& tsoll,
                                           const QString& widerstand, const RtKurve& kurve,
                                           bool& fokusTist);
// Sorts the rows by the numbers of one column (0, 1 or 2), ascending.
void ReferenzenSortieren(RtReferenzen& referenzen, int spalte);

}  // namespace orvo
