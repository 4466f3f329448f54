#pragma once
// orvocli's commands on every instrument of the bus at once, or on several given by address:
// backup --all, diff --all, restore --to, clock.
#include <vector>

#include "cli/Arguments.h"

namespace orvo::cli {

// scan --long: the bus overview's columns, tab-separated, one line per instrument.
int UebersichtAusgeben(Kontext& k);

std::vector<Befehl> FlottenBefehle();

}  // namespace orvo::cli
