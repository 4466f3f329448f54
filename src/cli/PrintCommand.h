#pragma once
// orvocli ph print: the pH calibration history as the print dialog prints it, into a PDF.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// ph print ADDRESS FILE.pdf [--from DATE] [--to DATE] [--landscape] [--margins T,B,L,R]
int PhDrucken(Kontext& k, const QStringList& args);
// Whether a command line needs fonts (a QGuiApplication).
bool BrauchtSchriften(const QStringList& argumente);

}  // namespace orvo::cli
