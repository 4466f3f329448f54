/*
 * Runs backup, diff, restore and clock over many instruments, plus the bus overview for scan
 * --long. Each command opens the port with OffenerPort, which stays open until that object ends.
 * The instruments come from a bus search in suchen, or from given addresses. ueberAlle then drives
 * a FlottenLauf, printing one tab-separated line per instrument as each step ends, and turns the
 * run's overall result into the exit code.
 */
#include "cli/FleetCommands.h"

#include <QDir>

#include "base/Clock.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "bus/InstrumentSearch.h"
#include "cli/InstrumentCommands.h"
#include "fleet/FleetOperations.h"
#include "fleet/Overview.h"

namespace orvo::cli {
namespace {

// Gescheitert, and any value the switch does not name, fall through to Failed.
int ausgang(FlottenErgebnis::Art art) {
    switch (art) {
        case FlottenErgebnis::Art::Erledigt:
            return Exit::Ok;
        case FlottenErgebnis::Art::Verweigert:
            return Exit::Refused;
        case FlottenErgebnis::Art::Gescheitert:
            break;
    }
    return Exit::Failed;
}

// The instruments of a bus search; nothing after telling why there are none.
std::optional<std::vector<FlottenGeraet>> suchen() {
    // A negative count is a bus error code; BusFehlerText turns it into the message. The search
    // sets AnzahlGefunden, and none found is told as a warning. Both cases yield nothing, and the
    // callers end Failed.
    const int n = BusDurchsuchen();
    if (n < 0) {
        Meldung(BusFehlerText(static_cast<std::int16_t>(n)), MessageIcon::Error, Text(3));
        return std::nullopt;
    }
    if (AnzahlGefunden <= 0) {
        Meldung(Text(710), MessageIcon::Warning, Text(3));
        return std::nullopt;
    }
    return GefundeneFlotte();
}

// One line of an instrument: address, type, serial number, result, what was done or why not;
// a comparison adds the parts that differ and the differing values.
void zeileSchreiben(Kontext& k, const FlottenGeraet& g, const FlottenErgebnis& e) {
    // An instrument given by its address alone was not asked for its type.
    const bool bekannt = g.typId != 0;
    k.out << g.adresse << '\t' << g.typText << '\t' << (bekannt ? g.SerienNummer() : QString())
          << '\t' << ArtText(e.art) << '\t' << e.text;
    if (!e.unterschiede.empty()) {
        QStringList teile, werte;
        for (const Unterschied& u : e.unterschiede) {
            // Each part is listed once, in order of first appearance; each difference adds one
            // value. Part "A" with entry "x" from "1" to "2" gives "A.x: 1 -> 2".
            if (!teile.contains(u.teil)) teile << u.teil;
            werte << u.teil + (u.eintrag.isEmpty() ? QString() : QLatin1Char('.') + u.eintrag) +
                         QStringLiteral(": ") + u.links + QStringLiteral(" -> ") + u.rechts;
        }
        k.out << '\t' << teile.join(QLatin1Char(',')) << '\t' << werte.join(QStringLiteral("; "));
    }
    k.out << '\n';
    // Flushed per line, so each result appears as soon as its instrument is done.
    k.out.flush();
}

// Runs the work on every instrument, one line each as it is done; the exit code of the worst.
int ueberAlle(Kontext& k, std::vector<FlottenGeraet> geraete, FlottenLauf::Arbeit arbeit) {
    FlottenLauf lauf(std::move(geraete), std::move(arbeit));
    // naechstes gives the instrument of the coming Schritt, so the line is written about the
    // instrument that step worked on.
    while (lauf.weiter()) {
        const FlottenGeraet& g = lauf.naechstes();
        zeileSchreiben(k, g, lauf.Schritt());
    }
    return ausgang(lauf.Gesamt());
}

// On every instrument of a bus search.
int aufDemBus(Kontext& k, FlottenLauf::Arbeit arbeit) {
    // The port is opened before the search and stays open through every instrument's work.
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    auto geraete = suchen();
    if (!geraete) return Exit::Failed;
    return ueberAlle(k, std::move(*geraete), std::move(arbeit));
}

// A folder that exists; nothing after telling why not.
std::optional<QString> ordner(Kontext& k, const Eingabe& e) {
    const QString pfad = e.text("DIR");
    // Fails both for a path that does not exist and for a path that is a file.
    if (!QFileInfo(pfad).isDir()) {
        k.err << "orvocli: " << pfad << ": no such folder\n";
        return std::nullopt;
    }
    return pfad;
}

int allesSichern(Kontext& k, const Eingabe& e) {
    const auto pfad = ordner(k, e);
    if (!pfad) return Exit::Failed;
    // The date is taken once, so every backup of one run carries the same date.
    const QDate heute = clock().now().date();
    return aufDemBus(k, [&](const FlottenGeraet& g) { return Sichern(g, *pfad, heute); });
}

int allesVergleichen(Kontext& k, const Eingabe& e) {
    const auto pfad = ordner(k, e);
    if (!pfad) return Exit::Failed;
    // The backup folder is read once, before the search, and shared by every comparison.
    const SicherungsOrdner sicherungen(*pfad);
    return aufDemBus(
        k, [&](const FlottenGeraet& g) { return MitSicherungVergleichen(g, sicherungen); });
}

int uhr(Kontext& k, const Eingabe& e) {
    // The command's check ensures that exactly one of ADDRESS and --all was given.
    if (e.hat("--all")) return aufDemBus(k, UhrStellen);
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    // A single instrument runs through the same loop, as an entry with typId 0, so it also gets
    // one result line.
    return ueberAlle(k, {{e.zahl("ADDRESS"), 0, {}}}, UhrStellen);
}

// "1,3,7" as addresses; nothing when one is no address.
std::optional<std::vector<int>> adressen(const QString& liste) {
    std::vector<int> ergebnis;
    for (const QString& teil : liste.split(QLatin1Char(','))) {
        if (!AdressArt().passt(teil.trimmed())) return std::nullopt;
        ergebnis.push_back(teil.trimmed().toInt());
    }
    return ergebnis;
}

int aufMehrereWiederherstellen(Kontext& k, const Eingabe& e) {
    QString fehler;
    // The template is loaded and --yes is checked before the port is opened, so a bad file or a
    // missing --yes never reaches the bus.
    const auto vorlage = SicherungLaden(e.text("FILE.json"), &fehler);
    if (!vorlage) {
        Meldung(EigenerTextVon(EigenerText::SicherungUnlesbar).arg(e.text("FILE.json"), fehler),
                MessageIcon::Warning, {});
        return Exit::Failed;
    }
    if (!e.hat("--yes")) {
        k.err << "orvocli: overwriting the instruments' settings needs --yes\n";
        return Exit::Refused;
    }
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    std::vector<FlottenGeraet> geraete;
    const auto liste = adressen(e.text("--to"));  // checked by the table
    for (const int adresse : *liste) geraete.push_back({adresse, 0, {}});
    // --force-family is passed on to Wiederherstellen for every instrument.
    const bool fremde = e.hat("--force-family");
    return ueberAlle(k, std::move(geraete),
                     [&](const FlottenGeraet& g) { return Wiederherstellen(g, *vorlage, fremde); });
}

}  // namespace

// Every found instrument is printed, even after another one failed. Any status other than Ok makes
// the exit code Failed.
int UebersichtAusgeben(Kontext& k) {
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    auto geraete = suchen();
    if (!geraete) return Exit::Failed;
    int code = Exit::Ok;
    for (const FlottenGeraet& g : *geraete) {
        const UebersichtZeile z = ZeileLesen(g);
        QStringList felder;
        for (const QVariant& wert : ZeilenWerte(z)) felder << wert.toString();
        k.out << felder.join(QLatin1Char('\t')) << '\n';
        if (z.status != BusStatus::Ok) code = Exit::Failed;
    }
    return code;
}

std::vector<Befehl> FlottenBefehle() {
    const Positional dir{"DIR", "the folder of the backups", {}};
    const Option alle{"all", {}, "every instrument the bus search finds"};
    const QString zeilen =
        "One line per instrument: address, type, serial number, result and what was done or why "
        "not. Exit 0 when every instrument succeeded, 1 when any failed (the others are done), 3 "
        "when any refused";
    return {
        {"backup",
         "back up every instrument of the bus into DIR, one file TYPE_SERIAL_DATE.json each",
         {dir},
         {alle},
         allesSichern,
         Bedarf::Geraet,
         Anwendung::Kern,
         {},
         zeilen,
         "all"},
        {"diff",
         "compare every instrument with the newest backup of its serial number in DIR",
         {dir},
         {alle},
         allesVergleichen,
         Bedarf::Geraet,
         Anwendung::Kern,
         {},
         zeilen + ", then the parts that differ and the differing values (instrument -> file)",
         "all"},
        {"restore",
         "write the parts of FILE that differ to several instruments of its family",
         {DateiArgument("FILE.json", "the backup file to take as the template")},
         {{"to",
           "ADDR[,ADDR...]",
           "the instruments' addresses",
           {"addresses separated by commas",
            [](const QString& t) { return adressen(t).has_value(); }}},
          JaOption("the instruments' settings are overwritten"),
          {"force-family", {}, "restore a file of another instrument family"}},
         aufMehrereWiederherstellen,
         Bedarf::Geraet,
         Anwendung::Kern,
         {},
         zeilen,
         "to"},
        {"clock",
         "set the clock of an instrument, or of every one with --all, to the computer's time",
         {{"ADDRESS", "the instrument's address on the bus", AdressArt(), true}},
         {alle},
         uhr,
         Bedarf::Geraet,
         Anwendung::Kern,
         [](const Eingabe& e) -> std::optional<ArgumentFehler> {
             // Both given, or neither, is a usage error.
             if (e.hat("ADDRESS") == e.hat("--all"))
                 return ArgumentFehler{"ADDRESS", "expected either ADDRESS or --all"};
             return std::nullopt;
         },
         zeilen},
    };
}

}  // namespace orvo::cli
