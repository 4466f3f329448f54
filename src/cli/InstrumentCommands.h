#pragma once
// orvocli's instrument commands: scan the bus, identify one instrument.
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

#include "cli/Arguments.h"
#include "cli/Cli.h"
#include "instrument/Instrument.h"

namespace orvo::cli {

// Opens the port for a command and closes it again at the end.
class OffenerPort {
  public:
    explicit OffenerPort(Kontext& k);
    ~OffenerPort();
    bool offen() const { return offen_; }

  private:
    bool offen_;
};

// The ADDRESS argument of an instrument command.
Positional AdressArgument();
// A file argument: any name, the command opens it.
Positional DateiArgument(const QString& name, const QString& hilfe, bool optional = false);
// --yes, the answer to the page's question before it overwrites.
Option JaOption(const QString& was);
// Identifies an instrument as its window does; nothing after reporting why not.
std::unique_ptr<Geraet> GeraetOeffnen(int adresse);

// The exit code of a write the logger guard stops: records refuse it, an unanswered
// question fails it; nothing when the write may go on.
inline std::optional<int> LoggerSperreAusgang(Geraet::LoggerSperre sperre) {
    if (sperre == Geraet::LoggerSperre::Frei) return std::nullopt;
    return sperre == Geraet::LoggerSperre::Daten ? Exit::Refused : Exit::Failed;
}

// Opens the port, identifies the instrument at `adresse` and runs `befehl` on it; closes
// the port again on every way out.
template <class Befehl>
int MitGeraet(Kontext& k, int adresse, Befehl befehl) {
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    const auto geraet = GeraetOeffnen(adresse);
    if (!geraet) return Exit::Failed;
    return befehl(*geraet);
}

// scan: one line per accepted instrument (address, type id, type text); info: identity,
// channels with values, clock, logger state and shown pages of one instrument.
std::vector<Befehl> InstrumentBefehle();

}  // namespace orvo::cli
