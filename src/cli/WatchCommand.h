#pragma once
// orvocli watch: the values of an instrument's channels at an interval, one line each, and
// the same rows in a CSV file as the trend of the instrument window records them.
#include "cli/Arguments.h"

namespace orvo::cli {

std::vector<Befehl> WatchBefehle();

}  // namespace orvo::cli
