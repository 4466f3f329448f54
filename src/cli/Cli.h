#pragma once
// orvocli: the command-line front end for scripted work on instruments and files.
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace orvo::cli {

namespace Exit {
constexpr int Ok = 0;
constexpr int Failed = 1;  // bus, instrument or file
constexpr int Usage = 2;
constexpr int Refused = 3;  // a guard refused; the GUI would have asked
}  // namespace Exit

struct Befehl;
// Every command with its arguments.
const std::vector<Befehl>& Befehle();

// Runs one command line (without the program name); returns the exit code.
int Ausfuehren(const QStringList& argumente, QTextStream& out, QTextStream& err);

}  // namespace orvo::cli
