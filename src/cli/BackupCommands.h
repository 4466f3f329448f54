#pragma once
// orvocli's commands for a whole instrument's settings: the backup into a JSON file, the
// differences between an instrument and a file or between two files, and the restore.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// backup, diff, restore
std::vector<Befehl> SicherungsBefehle();

}  // namespace orvo::cli
