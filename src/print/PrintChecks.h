#pragma once
// The print dialog's checks of the margins and of the time range, apart from its boxes so
// that orvocli refuses exactly what the dialog refuses.
#include <QString>
#include <array>
#include <optional>
#include <variant>

#include "base/Messages.h"
#include "print/PrintSource.h"

namespace orvo {

// A refused entry: the message, its icon, and the box (index into the texts checked) that
// gets the focus; -1 for none.
struct Abgelehnt {
    QString meldung;
    MessageIcon icon;
    int feld;
};

// Margins in whole millimetres, in the order of the boxes.
struct Raender {
    double oben = 0;
    double unten = 0;
    double links = 0;
    double rechts = 0;
};
enum RandFeld { RandOben, RandUnten, RandLinks, RandRechts };

// The texts of the top, bottom, left and right boxes against the printable size of the
// page in millimetres: each a number, not negative, rounded to whole millimetres; the
// margins must leave more than 10 mm in each direction.
std::variant<Raender, Abgelehnt> RaenderPruefen(const std::array<QString, 4>& texte,
                                                double druckbarBreite, double druckbarHoehe);

// Records `start` to `stop` (1-based, inclusive) of a print source.
struct Bereich {
    int start = 1;
    int stop = 0;
};
enum BereichFeld { StartDatum, StartZeit, StoppDatum, StoppZeit };

// The texts of the start date, start time, stop date and stop time boxes: the records of
// the source within that time. A range that holds no record is refused too (text 726):
// there would be nothing to print.
std::variant<Bereich, Abgelehnt> TabellenBereichPruefen(const Druckquelle& quelle,
                                                        const std::array<QString, 4>& texte);

// A date box's and a time box's text for a day number, as the range boxes show them.
QString DatumBoxText(double tagzahl);
QString ZeitBoxText(double tagzahl);

// A number in a source's format ("0.00", "000"): as many decimals as the format has
// after its point, at least as many digits before it as it has zeros there.
QString FormatZahl(double wert, const QString& format);

}  // namespace orvo
