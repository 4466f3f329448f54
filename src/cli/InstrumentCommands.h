#pragma once
// orvocli's instrument commands: scan the bus, identify one instrument.
#include <QTextStream>

namespace orvo::cli {

struct Kontext {
    QTextStream& out;
    QTextStream& err;
    int port;  // the COM port the bus hangs on
};

// One line per accepted instrument: address, TAB, type id (8 hex digits), TAB, type text.
int Scan(Kontext& k);
// Identity, channels with values, clock, logger state and shown pages of one instrument.
int Info(Kontext& k, int adresse);

}  // namespace orvo::cli
