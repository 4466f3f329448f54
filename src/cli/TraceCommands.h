#pragma once
// orvocli log and report: the change log of the writes to instruments, and the configuration
// report of an instrument or a backup file as a PDF.
#include <vector>

#include "cli/Arguments.h"

namespace orvo::cli {

std::vector<Befehl> NachweisBefehle();

}  // namespace orvo::cli
