#pragma once
// orvocli's commands for the pressure page: read the configuration into a file, write a
// file's configuration with the page's checks, set and reset the tare.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

int Druck(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
