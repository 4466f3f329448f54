/*
 * Turns grid rows of texts into plot points: PlotPunkt parses one row, and PlotPunkteSammeln walks
 * the rows in order and skips any row without two numbers.
 */
#include "plot/Plot.h"

#include "base/Globales.h"

namespace orvo {

std::optional<QPointF> PlotPunkt(const PlotZeile& zeile) {
    const auto x = EingabeZahl(zeile.first);
    const auto y = EingabeZahl(zeile.second);
    if (!x || !y) return std::nullopt;
    return QPointF(*x, *y);
}

PlotPunkte PlotPunkteSammeln(const std::vector<PlotZeile>& zeilen, const std::vector<bool>& rot) {
    PlotPunkte p;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const auto punkt = PlotPunkt(zeilen[i]);
        if (!punkt) continue;
        p.alle.append(*punkt);
        // The flag is looked up by the row's index in the grid, so a skipped row still uses up its
        // flag.
        if (i < rot.size() && rot[i]) p.rot.append(*punkt);
    }
    return p;
}

}  // namespace orvo
