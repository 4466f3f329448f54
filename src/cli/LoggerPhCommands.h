#pragma once
// orvocli's commands for the logger-ID and pH pages: the ID list to and from .lid files,
// the calibration history and the calibration interval.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

int LoggerIds(Kontext& k, const QStringList& args);
int PhKalibrierung(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
