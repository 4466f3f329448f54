#pragma once
// orvocli's commands for the pressure page: read the configuration into a file, write a
// file's configuration with the page's checks, set and reset the tare.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// pressure read, write, tare
std::vector<Befehl> DruckBefehle();

}  // namespace orvo::cli
