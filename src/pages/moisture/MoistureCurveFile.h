#pragma once
// The moisture curve file: one curve page of tab 2 with the reference pairs, as fixed-point
// text in print zones of 14 characters, whatever the system's number format.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "pages/moisture/Moisture.h"

namespace orvo {

// The file of page `seite` (0..3): the common start (program name, date, time), the header,
// the 20 points and the pairs. Throws Laufzeitfehler 13 for a cell that holds no number, 6
// for one beyond its field.
QByteArray McDateiText(const QString& programm, const QDateTime& jetzt, int seite,
                       const McEditor& editor, const std::vector<McPaar>& paare);

// What a file gave: the points read so far (texts "0.00"), the pairs when it has any, and
// whether its content was not understood (text 724): no moisture curve header, fewer than
// 20 points, a line without two fixed-point values, a value the instrument cannot hold, a
// pair count that is no number. `fremdeSeite` names the page of a file of another kind
// (see DateiInhaltsSeite).
struct McDateiDaten {
    std::vector<McPaar> punkte;
    std::optional<std::vector<McPaar>> paare;
    bool unbekanntesFormat = false;
    int fremdeSeite = 0;
};
McDateiDaten McDateiLesen(const QByteArray& inhalt);

// Puts the points of a file into an editor page, point by point.
void McDateiEinsetzen(const McDateiDaten& daten, McEditor& editor);

}  // namespace orvo
