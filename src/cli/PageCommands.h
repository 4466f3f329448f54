#pragma once
// orvocli's commands for the alarm and corrections pages: show what the page shows, and
// change values with the same requests the page sends.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// alarm, corrections, poweroff
std::vector<Befehl> SeitenBefehle();

}  // namespace orvo::cli
