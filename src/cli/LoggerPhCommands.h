#pragma once
// orvocli's commands for the logger-ID and pH pages: the ID list to and from .lid files,
// the calibration history and the calibration interval.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// lid read, lid write, ph read, ph interval, ph print
std::vector<Befehl> LoggerPhBefehle();

}  // namespace orvo::cli
