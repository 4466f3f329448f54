#pragma once
// The configuration report on A4 pages in a PDF file: on every page the report's title, the
// instrument, a footer line and the page number; the header table on the first page, then
// each part as a ruled table whose heading row repeats on a new page, and the curves' plots.
#include <QString>

#include "report/ConfigReport.h"

namespace orvo {

// Draws the report in memory and puts the file in place only once complete (the program's
// safe save): 0, or the run-time error number of the failure, the old file left as it was.
int BerichtSpeichern(const Bericht& bericht, const QString& pfad);

// The number of pages the report takes.
int BerichtSeiten(const Bericht& bericht);

}  // namespace orvo
