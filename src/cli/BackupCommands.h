#pragma once
// orvocli's commands for a whole instrument's settings: the backup into a JSON file, the
// differences between an instrument and a file or between two files, and the restore.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

int Sichern(Kontext& k, const QStringList& args);
// diff ADDRESS FILE, or diff FILE1 FILE2 (true for the latter: it needs no bus).
bool DiffOhneGeraet(const QStringList& args);
int Diff(Kontext& k, const QStringList& args);
int Wiederherstellen(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
