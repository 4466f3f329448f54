#pragma once
// orvocli's commands for the resistance-thermometer curve: read and write it as a curve
// file, switch between user and standard curve, make curve files from the standard curves
// and from reference points, and fetch the measured resistance.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// The curve commands that work on files only and need no bus.
bool KurveOhneGeraet(const QStringList& args);
int Kurve(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
