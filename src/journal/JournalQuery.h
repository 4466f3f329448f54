#pragma once
// What the change log window and `orvocli log` show of the journal: the entries of one
// instrument or all, within a range of days, as table rows or as a CSV file.
#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "journal/Journal.h"

namespace orvo {

struct JournalFilter {
    std::optional<QString> serie;  // one instrument's serial number; all when absent
    QString typId;             // and its type id; any when empty
    QDate seit;                // first day shown (local time); no limit when null
    QDate bis;                 // last day shown; no limit when null
};

std::vector<JournalEintrag> JournalFiltern(const std::vector<JournalEintrag>& eintraege,
                                           const JournalFilter& filter);

// The columns of the table and the file: time, user, version, instrument, serial number,
// address, part, item, before, sent, outcome, kept value; headings and outcomes in the
// program's language.
QStringList JournalSpalten();
QStringList JournalFelder(const JournalEintrag& e);
// The outcome in the program's language.
QString AusgangText(Ausgang ausgang);

// The entries as CSV: a heading line and one line per entry, fields quoted where they hold a
// separator, quote or line break (inner quotes doubled), a field that starts with "=", "+"
// or "@" after an apostrophe (no formula in a spreadsheet), UTF-8, lines ended by CR LF.
QByteArray JournalCsv(const std::vector<JournalEintrag>& eintraege);

}  // namespace orvo
