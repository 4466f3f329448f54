#pragma once
// orvocli ph print: the pH calibration history as the print dialog prints it, into a PDF.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

Befehl PhDruckBefehl();

}  // namespace orvo::cli
