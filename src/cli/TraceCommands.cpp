/*
 * Implements the log command, which filters the change log held by journal() by serial number and
 * day range. It then either prints the entries as tab-separated lines under a header or writes
 * them to a CSV file.
 */
#include "cli/TraceCommands.h"

#include "cli/Cli.h"
#include "cli/FileAccess.h"
#include "journal/JournalQuery.h"

namespace orvo::cli {
namespace {

std::optional<QDate> isoTag(const QString& text) {
    const QDate tag = QDate::fromString(text, Qt::ISODate);
    // Empty text and malformed text both give no date.
    return tag.isValid() ? std::optional(tag) : std::nullopt;
}

int log(Kontext& k, const Eingabe& e) {
    JournalFilter filter;
    // The serial goes into the filter upper-cased, so "ab12" is passed as "AB12".
    if (e.hat(QStringLiteral("--serial"))) filter.serie = e.text(QStringLiteral("--serial")).toUpper();
    // An absent or unreadable bound becomes a null QDate.
    filter.seit = isoTag(e.text(QStringLiteral("--since"))).value_or(QDate());
    filter.bis = isoTag(e.text(QStringLiteral("--until"))).value_or(QDate());
    const std::vector<JournalEintrag> eintraege = JournalFiltern(journal().eintraege(), filter);
    // With --csv, only the file name is printed, not the entries.
    if (e.hat(QStringLiteral("--csv"))) {
        const QString datei = e.text(QStringLiteral("--csv"));
        if (!DateiSpeichern(datei, JournalCsv(eintraege))) return Exit::Failed;
        k.out << datei << '\n';
        return Exit::Ok;
    }
    // A header line from JournalSpalten comes first, then one line per entry in the same column
    // order.
    k.out << JournalSpalten().join(QLatin1Char('\t')) << '\n';
    for (const JournalEintrag& eintrag : eintraege)
        k.out << JournalFelder(eintrag).join(QLatin1Char('\t')) << '\n';
    return Exit::Ok;
}

}  // namespace

std::vector<Befehl> NachweisBefehle() {
    // The option's check is isoTag itself, so every accepted value gives a date when log reads it.
    const Wertart tag{"an ISO date such as 2026-01-31",
                      [](const QString& t) { return isoTag(t).has_value(); }};
    return {
        {"log",
         "the change log: every write to an instrument with its values before and after",
         {},
         {{"serial", "S", "only the instrument with this serial number (as scan --long shows it)",
           Beliebig("a serial number such as 00123")},
          {"since", "DATE", "only changes on or after this day", tag},
          {"until", "DATE", "only changes on or before this day", tag},
          {"csv", "FILE", "write the changes into a CSV file instead", Beliebig("a file name")}},
         log,
         Bedarf::Nichts,
         Anwendung::Kern,
         {},
         "One line per change, tab-separated: time, user, program version, instrument, serial "
         "number, address, part, item, before, sent, outcome, value kept"},
    };
}

}  // namespace orvo::cli
