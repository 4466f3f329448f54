#pragma once
// orvocli's instrument commands: scan the bus, identify one instrument.
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

#include "cli/Cli.h"
#include "instrument/Instrument.h"

namespace orvo::cli {

struct Kontext {
    QTextStream& out;
    QTextStream& err;
    int port;  // the COM port the bus hangs on
    int falscheArgumente(const QString& befehl) const;
};

// Opens the port for a command and closes it again at the end.
class OffenerPort {
  public:
    explicit OffenerPort(Kontext& k);
    ~OffenerPort();
    bool offen() const { return offen_; }

  private:
    bool offen_;
};

// The address argument of an instrument command, 0..32767.
std::optional<int> AdresseLesen(const QString& text);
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

// One line per accepted instrument: address, TAB, type id (8 hex digits), TAB, type text.
int Scan(Kontext& k, const QStringList& args);
// Identity, channels with values, clock, logger state and shown pages of one instrument.
int Info(Kontext& k, const QStringList& args);

}  // namespace orvo::cli
