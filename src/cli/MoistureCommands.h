#pragma once
// orvocli's commands for the moisture curves and the material choice: what tabs 2 and 3
// show, and the changes they make, with the same requests and guards.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// The moisture commands that work on files only and need no bus.
bool FeuchteOhneGeraet(const QStringList& args);

// moisture read ADDRESS CURVE FILE | moisture write ADDRESS CURVE FILE --yes |
// moisture factory ADDRESS --yes | moisture plot FILE OUT.png|OUT.svg
int Feuchte(Kontext& k, const QStringList& args);
// material ADDRESS [--free | --favourites M1,M2,...]
int Material(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
