/*
 * Prints a pH instrument's calibration history as a table into an A4 PDF. drucken first settles
 * the margins, either from --margins or from the stored print settings, and checks them against
 * the printable area before connecting to the instrument. Only then does it read the history,
 * settle the date range and check that the rows fit. A refusal ends with a usage exit through
 * abgelehnt, other failures end with Exit::Failed, and the file is written only after the whole
 * table has been drawn.
 */
#include "cli/PrintCommand.h"

#include <QDateTime>

#include "base/Einstellungen.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "pages/phhistory/PhHistory.h"
#include "print/PdfFile.h"
#include "print/Report.h"

namespace orvo::cli {
namespace {

// An ISO 8601 date, with or without the time of day, as a day number; whatever the locale.
std::optional<double> isoDatum(const QString& text) {
    // A date with a time is tried first. Failing that, a date alone is taken at the start of its
    // day. Empty or unreadable text gives no value.
    QDateTime d = QDateTime::fromString(text, Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(text, Qt::ISODate).startOfDay();
    if (!d.isValid()) return std::nullopt;
    return TagzahlVonDatum(d);
}

std::array<QString, 4> raenderVon(const QString& text) {
    // Missing parts become empty strings: "10,10" gives {"10", "10", "", ""}.
    const QStringList t = text.split(QLatin1Char(','));
    return {t.value(0), t.value(1), t.value(2), t.value(3)};
}

// Told as the dialog tells it; the command ends with a usage exit.
int abgelehnt(const Abgelehnt& grund, const QString& titel) {
    Meldung(grund.meldung, grund.icon, titel);
    return Exit::Usage;
}

int drucken(Kontext& k, const Eingabe& auftrag) {
    const auto e = Einstellungen::DruckeinstellungenLesen();
    const std::array<QString, 4> randTexte =
        auftrag.hat("--margins")
            ? raenderVon(auftrag.text("--margins"))
            : std::array<QString, 4>{e.spaceTop, e.spaceBottom, e.spaceLeft, e.spaceRight};
    // Drawn in memory and saved whole: a refusal or failure leaves the file as it was.
    PdfDatei pdf(
        QPageLayout(QPageSize(QPageSize::A4),
                    auftrag.hat("--landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    Druckziel ziel(pdf.pdf());
    // This check comes before MitGeraet, so a refused margin ends the command without talking to
    // the instrument.
    const auto raender = RaenderPruefen(randTexte, ziel.DruckbarBreite(), ziel.DruckbarHoehe());
    if (const auto* nein = std::get_if<Abgelehnt>(&raender))
        return abgelehnt(*nein, QStringLiteral("ph print"));

    return MitGeraet(k, auftrag.zahl("ADDRESS"), [&](Geraet& g) {
        PhHistorie seite(g);
        // The history is read with no options, and a failed read ends the command as a failure.
        if (!seite.Lesen({})) return Exit::Failed;
        // Without records the instrument window offers nothing to print.
        if (seite.DruckDatensaetze() == 0) {
            Meldung(Text(726), MessageIcon::Warning, g.Titel);
            return Exit::Refused;
        }
        const Druckquelle quelle = seite.Druckdaten(g.Titel, g.TypLabel());
        // An absent or unreadable --from or --to falls back to the start or stop of the logger
        // data.
        const double von = isoDatum(auftrag.text("--from")).value_or(quelle.LoggerdatenStart());
        const double bis = isoDatum(auftrag.text("--to")).value_or(quelle.LoggerdatenStopp());
        // The range is passed as the dialog's date and time box texts, so the same check that
        // refuses it in the dialog refuses it here.
        const auto bereich = TabellenBereichPruefen(
            quelle, {DatumBoxText(von), ZeitBoxText(von), DatumBoxText(bis), ZeitBoxText(bis)});
        if (const auto* nein = std::get_if<Abgelehnt>(&bereich)) return abgelehnt(*nein, g.Titel);
        const DruckOptionen optionen{ProduktName() + QLatin1Char(' ') + Text(950),
                                     e.optionPrintdate, e.optionRemark};
        // std::get cannot throw here, because a refused margin has already returned above.
        if (!ZeilenPassen(ziel, quelle, std::get<Raender>(raender), optionen))
            return abgelehnt({Text(726), MessageIcon::Warning, RandOben}, g.Titel);
        // A drawing that does not print and a failed save are both reported with the same warning.
        if (ReportTabelle(ziel, quelle, std::get<Bereich>(bereich), std::get<Raender>(raender),
                          optionen, {}) != DruckErgebnis::Gedruckt ||
            pdf.speichern(auftrag.text("FILE.pdf")) != 0) {
            Meldung(Text(726), MessageIcon::Warning, g.Titel);
            return Exit::Failed;
        }
        // On success only the file name is written to out.
        k.out << auftrag.text("FILE.pdf") << '\n';
        return Exit::Ok;
    });
}

}  // namespace

Befehl PhDruckBefehl() {
    // Validation uses the same parser that drucken uses, so any text the option accepts is one
    // drucken can read.
    const Wertart datum{"an ISO date such as 2026-01-31 or 2026-01-31T14:30",
                        [](const QString& t) { return isoDatum(t).has_value(); }};
    return {"ph print",
            "the calibration history as a printed table in a PDF file",
            {AdressArgument(), DateiArgument("FILE.pdf", "the PDF file to write")},
            {{"from", "DATE", "the first record's time", datum},
             {"to", "DATE", "the last record's time", datum},
             {"landscape", {}, "landscape instead of portrait"},
             {"margins",
              "T,B,L,R",
              "margins in millimetres (default: the stored ones)",
              {"four numbers separated by commas",
               [](const QString& t) { return t.split(QLatin1Char(',')).size() == 4; }}}},
            drucken,
            Bedarf::Geraet,
            Anwendung::Schriften,
            {},
            "A4; margins or a range the print dialog would refuse end the command with its "
            "message and exit 2"};
}

}  // namespace orvo::cli
