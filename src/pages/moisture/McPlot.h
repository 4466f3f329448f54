#pragma once
// The plot of a moisture curve page: moisture over the internal value, with the reference
// pairs and the points that differ from the instrument.
#include <vector>

#include "pages/moisture/Moisture.h"
#include "plot/Plot.h"

namespace orvo {

// The page's points that hold numbers; `marken` says which cells are red.
Plot McPlot(const McEditor& editor, const McMarken& marken, const std::vector<McPaar>& paare);

}  // namespace orvo
