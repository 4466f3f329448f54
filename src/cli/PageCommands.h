#pragma once
// orvocli's commands for the alarm and corrections pages: show what the page shows, and
// change values with the same requests the page sends.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

int Alarm(Kontext& k, const QStringList& args);
int Korrekturen(Kontext& k, const QStringList& args);
int Ausschalten(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
