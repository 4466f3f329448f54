#pragma once
// The curve file (".lin") of the resistance-thermometer page: the editor's points and the
// reference table, as fixed-point text in print zones of 14 characters.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "base/FileFormat.h"
#include "pages/rtcurve/RtAdjust.h"
#include "sensors/RtStandard.h"

namespace orvo {

struct RtKurvenDatei {
    RtTabelle punkte;
    RtReferenzen referenzen;
};

// The file's content, written by `programm` at `jetzt`; nothing when a cell holds no number
// or one its field cannot hold (`fehlerZeile` then names its point, 1-based; 0 for a
// reference).
std::optional<QByteArray> RtKurvenDateiSchreiben(const RtKurvenDatei& datei,
                                                 const QString& programm, const QDateTime& jetzt,
                                                 int* fehlerZeile = nullptr);

// What a read found: the points and the references when the file has them, and whether the
// content was not understood (text 724): no header, a count outside 1..50, a malformed line
// or a value beyond its field. A file not understood gives no points; `fremdeSeite` names
// the page of a file of another kind (see DateiInhaltsSeite).
struct RtDateiInhalt {
    RtKurvenDatei datei;
    bool hatReferenzen = false;
    bool formatFehler = false;
    int fremdeSeite = 0;
};
RtDateiInhalt RtKurvenDateiLesen(const QByteArray& inhalt);

}  // namespace orvo
