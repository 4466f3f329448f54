#pragma once
// Draws curve plots with Qt Charts: fills the charts a window shows, and writes a plot as
// a PNG or SVG file (the same drawing, at a fixed size, with or without a screen).
#include <QChart>
#include <QString>
#include <optional>
#include <vector>

#include "plot/Plot.h"

namespace orvo {

// Shows the plot's diagrams in the charts, one chart per diagram in their order: the
// series (kept when a chart shows as many already, so that a redraw only moves points),
// the titles, and axes that span every point, the x axis alike in all diagrams. Empty
// marker series leave the legend.
void PlotZeigen(const std::vector<QChart*>& charts, const Plot& plot);

enum class PlotFormat { Png, Svg };
// The format a file name's extension asks for (".png", ".svg", any case).
std::optional<PlotFormat> PlotFormatVon(const QString& datei);

// Writes the plot into the file; the old file stays until the new one is complete. False
// when the file could not be written.
bool PlotSpeichern(const Plot& plot, const QString& datei, PlotFormat format);

}  // namespace orvo
