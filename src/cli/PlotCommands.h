#pragma once
// orvocli's plot commands (curve plot, moisture plot): a curve file drawn as the page draws
// it, into a PNG or SVG file, without a screen.
#include <QStringList>

#include "cli/InstrumentCommands.h"
#include "plot/Plot.h"

namespace orvo::cli {

// Whether a command line draws a plot (and needs a widget application).
bool ZeichnetPlot(const QStringList& argumente);

// The arguments FILE OUT of a plot command: nothing after telling the usage, when there
// are not two or OUT names neither a PNG nor an SVG file.
std::optional<std::pair<QString, QString>> PlotArgumente(Kontext& k, const QString& befehl,
                                                         const QStringList& args);
// Writes the plot into `ziel`; its exit code.
int PlotSchreiben(Kontext& k, const Plot& plot, const QString& ziel);

}  // namespace orvo::cli
