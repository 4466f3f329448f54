#pragma once
// What a trend chart draws of a series: the visible span thinned out to its lowest and
// highest value per pixel column, broken where the instrument gave no value or no reading
// came for a while, and the span's statistics over every reading in it. Both take the
// series' whole blocks by their summaries and scan only the rows at the span's two ends and
// in blocks that a gap or a column's edge cuts.
#include <QPointF>
#include <vector>

#include "trend/TrendSeries.h"

namespace orvo {

// A span of time in milliseconds since the epoch.
struct Spanne {
    qint64 von = 0;
    qint64 bis = 0;
    qint64 laenge() const { return bis - von; }
};

// The lines of channel k (0-based) within `spanne` over `spalten` pixel columns: x the
// time in milliseconds since the epoch, y the value. Each column keeps its lowest and
// highest value in the order they came, so a peak stays visible however far out the view
// is; the readings just outside the span carry the line to its edges. A reading without
// value, or a step longer than `lueckeAb` ms, ends a line.
std::vector<std::vector<QPointF>> Ausduennen(const Verlauf& verlauf, int k, Spanne spanne,
                                             int spalten, qint64 lueckeAb);

struct Statistik {
    std::size_t anzahl = 0;  // readings with a value
    double min = 0;
    double max = 0;
    double mittel = 0;
};
// Lowest, highest and mean value of channel k over every reading within the span.
Statistik SpannenStatistik(const Verlauf& verlauf, int k, Spanne spanne);

// The lowest and highest value of channel k within the span; nothing when no reading in it
// holds one.
std::optional<std::pair<double, double>> Wertebereich(const Verlauf& verlauf, int k, Spanne spanne);

// A step of the time axis, 1 s to 1 day, giving at most `hoechstens` ticks over `laenge` ms.
qint64 ZeitSchritt(qint64 laenge, int hoechstens);

}  // namespace orvo
