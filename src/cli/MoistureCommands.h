#pragma once
// orvocli's commands for the moisture curves and the material choice: what tabs 2 and 3
// show, and the changes they make, with the same requests and guards.
#include <QStringList>

#include "cli/InstrumentCommands.h"

namespace orvo::cli {

// moisture read ADDRESS CURVE FILE | moisture write ADDRESS CURVE FILE --yes |
// moisture factory ADDRESS --yes
int Feuchte(Kontext& k, const QStringList& args);
// material ADDRESS [--free | --favourites M1,M2,...]
int Material(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
