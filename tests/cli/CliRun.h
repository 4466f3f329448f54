#pragma once
// Runs orvocli in-process and keeps what it printed.
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/Cli.h"

namespace orvo::test {

struct Lauf {
    int code;
    QString out;
    QString err;
};

inline Lauf orvocliAusfuehren(const QStringList& argumente) {
    Lauf lauf{};
    QTextStream out(&lauf.out);
    QTextStream err(&lauf.err);
    lauf.code = cli::Ausfuehren(argumente, out, err);
    out.flush();
    err.flush();
    return lauf;
}

}  // namespace orvo::test
