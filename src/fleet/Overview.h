#pragma once
// The bus overview: one row per instrument with what tells it apart and what a technician
// checks before a season (clock, logger, pages), and the rows as a table file.
#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fleet/Fleet.h"
#include "instrument/Poll.h"

namespace orvo {

struct UebersichtZeile {
    FlottenGeraet geraet;
    bool gelesen = false;     // false: not read yet
    bool erkannt = false;     // identified: the columns after the serial number hold values
    std::int16_t status = 0;  // of the request that failed; 0 when read in full
    double version = 0;       // firmware version × 10
    std::int16_t uhrStatus = 0;
    std::optional<qint64> uhrAbweichung;  // the instrument's clock minus the computer's, seconds
    Loggerdaten logger;
    std::array<bool, 9> seiten{};
};

// Reads a row: identification, clock, logger state and record count, as the instrument
// window and `orvocli info` read them. Shows no message, so it may run on the bus thread.
UebersichtZeile ZeileLesen(const FlottenGeraet& g);

// The columns, and a row's values in them: numbers as numbers (so that a table sorts them as
// such), everything else as text in the program's language.
QStringList UebersichtSpalten();
QVariantList ZeilenWerte(const UebersichtZeile& z);

// A table as a CSV file: a head line, fields separated by ";" (the separator that opens in a
// spreadsheet of every locale of this program) and quoted where they need it, lines ended by
// CR LF, in UTF-8 with a byte order mark.
QByteArray CsvText(const QStringList& kopf, const std::vector<QStringList>& zeilen);

}  // namespace orvo
