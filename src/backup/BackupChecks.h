#pragma once
// The checks a restore runs on a file before its first write: every value of a part that
// would be written has the type its box takes and passes the page's checks, and no list is
// longer than the instrument holds.
#include <QJsonObject>
#include <QString>
#include <optional>

#include "backup/BackupParts.h"

namespace orvo {

// What keeps a part of a file from being written: the item ("channel 1.on") and why.
struct Beanstandung {
    QString eintrag;
    QString grund;
};

// The first problem of the values of `soll` that differ from `ist`, the instrument's.
std::optional<Beanstandung> TeilPruefen(Teil teil, const Geraet& g, GeraeteSeiten& seiten,
                                        const QJsonObject& ist, const QJsonObject& soll);

}  // namespace orvo
