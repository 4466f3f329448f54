/*
 * Selects journal entries by serial, type and date, turns them into the texts of the journal's
 * table columns, and writes them as CSV with a header row, CRLF line ends and UTF-8 text.
 */
#include "journal/JournalQuery.h"

#include "base/OwnTexts.h"

namespace orvo {
namespace {

QString csvFeld(QString feld) {
    // A spreadsheet would take a text from an instrument or a file that starts like a formula
    // as one: such a field starts with an apostrophe.
    if (feld.startsWith(QLatin1Char('=')) || feld.startsWith(QLatin1Char('+')) ||
        feld.startsWith(QLatin1Char('@')))
        feld.prepend(QLatin1Char('\''));
    // A field is quoted only when a comma, a quote or a line break is inside, with its quotes
    // doubled, so a,"b becomes "a,""b".
    if (!feld.contains(QLatin1Char(',')) && !feld.contains(QLatin1Char('"')) &&
        !feld.contains(QLatin1Char('\n')) && !feld.contains(QLatin1Char('\r')))
        return feld;
    QString innen = feld;
    innen.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + innen + QLatin1Char('"');
}

QByteArray csvZeile(const QStringList& felder) {
    QStringList zeile;
    for (const QString& f : felder) zeile << csvFeld(f);
    // CRLF ends every row, the header included.
    return zeile.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

}  // namespace

std::vector<JournalEintrag> JournalFiltern(const std::vector<JournalEintrag>& eintraege,
                                           const JournalFilter& filter) {
    std::vector<JournalEintrag> liste;
    for (const JournalEintrag& e : eintraege) {
        // Dates compare in local time; both bounds are inclusive, and an invalid date leaves that
        // side open.
        const QDate tag = e.zeit.toLocalTime().date();
        // A set serial filter must match exactly, even when it is empty; an empty typId filter
        // matches every entry.
        if (filter.serie && e.serie != *filter.serie) continue;
        if (!filter.typId.isEmpty() && e.typId != filter.typId) continue;
        if (filter.seit.isValid() && tag < filter.seit) continue;
        if (filter.bis.isValid() && tag > filter.bis) continue;
        liste.push_back(e);
    }
    return liste;
}

QString AusgangText(Ausgang ausgang) {
    switch (ausgang) {
        case Ausgang::Bestaetigt:
            return EigenerTextVon(EigenerText::AusgangBestaetigt);
        case Ausgang::Verweigert:
            return EigenerTextVon(EigenerText::AusgangVerweigert);
        case Ausgang::Gescheitert:
            break;
    }
    // Gescheitert, and any value outside the enum, give the failed text.
    return EigenerTextVon(EigenerText::AusgangGescheitert);
}

QStringList JournalSpalten() {
    QStringList spalten;
    // Relies on the column texts being consecutive in EigenerText from time to kept, in the order
    // JournalFelder returns its fields.
    for (int t = static_cast<int>(EigenerText::JournalSpalteZeit);
         t <= static_cast<int>(EigenerText::JournalSpalteBehalten); ++t)
        spalten << EigenerTextVon(static_cast<EigenerText>(t));
    return spalten;
}

QStringList JournalFelder(const JournalEintrag& e) {
    // Seconds only, unlike the millisecond time in the file, with the offset kept.
    return {e.zeit.toOffsetFromUtc(e.zeit.offsetFromUtc()).toString(Qt::ISODate),
            e.benutzer,
            e.version,
            e.typ + QStringLiteral(" (") + e.typId + QLatin1Char(')'),
            e.serie,
            QString::number(e.adresse),
            e.teil,
            e.schluessel,
            e.vorher,
            e.gesendet,
            AusgangText(e.ausgang),
            e.behalten};
}

QByteArray JournalCsv(const std::vector<JournalEintrag>& eintraege) {
    // An empty list still gives the header row.
    QByteArray csv = csvZeile(JournalSpalten());
    for (const JournalEintrag& e : eintraege) csv += csvZeile(JournalFelder(e));
    return csv;
}

}  // namespace orvo
