#pragma once
// orvocli's commands for the moisture curves and the material choice: what tabs 2 and 3
// show, and the changes they make, with the same requests and guards.
#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// moisture read, write, factory, plot; material
std::vector<Befehl> FeuchteBefehle();

}  // namespace orvo::cli
