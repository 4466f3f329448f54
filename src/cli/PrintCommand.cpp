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
    QDateTime d = QDateTime::fromString(text, Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(text, Qt::ISODate).startOfDay();
    if (!d.isValid()) return std::nullopt;
    return TagzahlVonDatum(d);
}

struct Auftrag {
    int adresse = 0;
    QString datei;
    std::optional<double> von;
    std::optional<double> bis;
    bool quer = false;
    std::optional<std::array<QString, 4>> raender;
};

std::optional<Auftrag> lesen(const QStringList& args) {
    const auto adresse = args.size() >= 3 ? AdresseLesen(args.at(1)) : std::nullopt;
    if (!adresse) return std::nullopt;
    Auftrag a;
    a.adresse = *adresse;
    a.datei = args.at(2);
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString& o = args.at(i);
        if (o == QLatin1String("--landscape")) {
            a.quer = true;
            continue;
        }
        if (i + 1 >= args.size()) return std::nullopt;
        const QString& wert = args.at(++i);
        if (o == QLatin1String("--from") || o == QLatin1String("--to")) {
            const auto d = isoDatum(wert);
            if (!d) return std::nullopt;
            (o == QLatin1String("--from") ? a.von : a.bis) = d;
        } else if (o == QLatin1String("--margins")) {
            const QStringList t = wert.split(QLatin1Char(','));
            if (t.size() != 4) return std::nullopt;
            a.raender = std::array<QString, 4>{t.at(0), t.at(1), t.at(2), t.at(3)};
        } else {
            return std::nullopt;
        }
    }
    return a;
}

// Told as the dialog tells it; the command ends with a usage exit.
int abgelehnt(const Abgelehnt& grund, const QString& titel) {
    Meldung(grund.meldung, grund.icon, titel);
    return Exit::Usage;
}

}  // namespace

bool BrauchtSchriften(const QStringList& argumente) {
    const qsizetype ph = argumente.indexOf(QStringLiteral("ph"));
    return ph >= 0 && argumente.value(ph + 1) == QLatin1String("print");
}

int PhDrucken(Kontext& k, const QStringList& args) {
    const auto auftrag = lesen(args);
    if (!auftrag) return k.falscheArgumente(QStringLiteral("ph"));
    const auto e = Einstellungen::DruckeinstellungenLesen();
    const std::array<QString, 4> randTexte =
        auftrag->raender.value_or(std::array<QString, 4>{e.spaceTop, e.spaceBottom, e.spaceLeft,
                                                         e.spaceRight});
    // Drawn in memory and saved whole: a refusal or failure leaves the file as it was.
    PdfDatei pdf(QPageLayout(QPageSize(QPageSize::A4),
                             auftrag->quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    Druckziel ziel(pdf.pdf());
    const auto raender = RaenderPruefen(randTexte, ziel.DruckbarBreite(), ziel.DruckbarHoehe());
    if (const auto* nein = std::get_if<Abgelehnt>(&raender))
        return abgelehnt(*nein, QStringLiteral("ph print"));

    return MitGeraet(k, auftrag->adresse, [&](Geraet& g) {
        PhHistorie seite(g);
        if (!seite.Lesen({})) return Exit::Failed;
        // Without records the instrument window offers nothing to print.
        if (seite.DruckDatensaetze() == 0) {
            Meldung(Text(726), MessageIcon::Warning, g.Titel);
            return Exit::Refused;
        }
        const Druckquelle quelle = seite.Druckdaten(g.Titel, g.TypLabel());
        const double von = auftrag->von.value_or(quelle.LoggerdatenStart());
        const double bis = auftrag->bis.value_or(quelle.LoggerdatenStopp());
        const auto bereich = TabellenBereichPruefen(
            quelle, {DatumBoxText(von), ZeitBoxText(von), DatumBoxText(bis), ZeitBoxText(bis)});
        if (const auto* nein = std::get_if<Abgelehnt>(&bereich)) return abgelehnt(*nein, g.Titel);
        const DruckOptionen optionen{ProduktName() + QLatin1Char(' ') + Text(950),
                                     e.optionPrintdate, e.optionRemark};
        if (!ZeilenPassen(ziel, quelle, std::get<Raender>(raender), optionen))
            return abgelehnt({Text(726), MessageIcon::Warning, RandOben}, g.Titel);
        if (ReportTabelle(ziel, quelle, std::get<Bereich>(bereich), std::get<Raender>(raender),
                          optionen, {}) != DruckErgebnis::Gedruckt ||
            pdf.speichern(auftrag->datei) != 0) {
            Meldung(Text(726), MessageIcon::Warning, g.Titel);
            return Exit::Failed;
        }
        k.out << auftrag->datei << '\n';
        return Exit::Ok;
    });
}

}  // namespace orvo::cli
