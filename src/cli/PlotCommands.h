#pragma once
// orvocli's plot commands (curve plot, moisture plot): a curve file drawn as the page draws
// it, into a PNG or SVG file, without a screen.
#include <QStringList>

#include "cli/InstrumentCommands.h"
#include "plot/Plot.h"

namespace orvo::cli {

// The OUT argument of a plot command: a PNG or SVG file.
inline const QString PlotZiel = QStringLiteral("OUT");
Positional PlotZielArgument();
// Writes the plot into `ziel`; its exit code.
int PlotSchreiben(Kontext& k, const Plot& plot, const QString& ziel);

}  // namespace orvo::cli
