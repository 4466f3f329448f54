/*
 * Builds a single chart of moisture over the internal value from the editor's McPunkte rows. It
 * has three series: the curve from the cell texts, the reference pairs as markers, and a highlight
 * of the rows where either cell is marked red. PlotPunkteSammeln returns all the points and the
 * red subset together, so the curve and the highlight come from one pass.
 */
#include "pages/moisture/McPlot.h"

#include "base/OwnTexts.h"

namespace orvo {

Plot McPlot(const McEditor& editor, const McMarken& marken, const std::vector<McPaar>& paare) {
    std::vector<PlotZeile> zeilen;
    std::vector<bool> rot;
    for (std::size_t j = 0; j < McPunkte; ++j) {
        zeilen.emplace_back(editor.ref[j], editor.feuchte[j]);
        rot.push_back(marken.ref[j] || marken.feuchte[j]);
    }
    const PlotPunkte kurve = PlotPunkteSammeln(zeilen, rot);
    using Art = PlotReihe::Art;
    return {{{{},
              EigenerTextVon(EigenerText::PlotInternerWert),
              EigenerTextVon(EigenerText::PlotFeuchte),
              2,
              true,
              {{EigenerTextVon(EigenerText::PlotKurve), Art::Kurve, kurve.alle},
               {EigenerTextVon(EigenerText::PlotReferenzen), Art::Marken,
                PlotPunkteSammeln(paare, {}).alle},
               {EigenerTextVon(EigenerText::PlotAbweichend), Art::Hervorhebung, kurve.rot}}}}};
}

}  // namespace orvo
