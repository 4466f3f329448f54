#pragma once
// The plot of the resistance-thermometer curve editor: temperature over resistance with the
// Pt100 curve and the reference points, and below it the deviation from Pt100 in kelvin.
#include <optional>
#include <vector>

#include "pages/rtcurve/RtAdjust.h"
#include "plot/Plot.h"
#include "sensors/RtStandard.h"

namespace orvo {

// The temperature at which a Pt100 after EN 60751 has the resistance `r`; nothing where
// the standard's formula gives none.
std::optional<double> Pt100Temperatur(double r);

// How far a point (resistance, temperature) lies from the Pt100 curve, in kelvin, to the
// editor's resolution of a millikelvin; nothing where Pt100 has no temperature.
std::optional<double> Pt100Abweichung(const QPointF& punkt);

// The plot of the editor's rows (the rows marked red in `rot`, one flag per row) and the
// reference table. Rows whose cells hold no number are left out.
Plot RtPlot(const RtTabelle& editor, const std::vector<bool>& rot, const RtReferenzen& referenzen);

}  // namespace orvo
