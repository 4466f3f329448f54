#pragma once
// orvocli's commands for the resistance-thermometer curve: read and write it as a curve
// file, switch between user and standard curve, make curve files from the standard curves
// and from reference points, and fetch the measured resistance.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// curve read, write, use, pt100, ni100, adjust, measure, plot
std::vector<Befehl> KurvenBefehle();

}  // namespace orvo::cli
