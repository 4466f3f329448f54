/*
 * Runs the logger-ID and pH commands through the same page objects the window uses. Each command
 * goes through MitGeraet, which opens the port and identifies the instrument. It then builds a
 * LoggerIdSeite or PhHistorie on that instrument and turns the page's results into exit codes. The
 * lid commands always read the instrument's list before any file is saved or loaded.
 * LoggerPhBefehle collects the commands into the table the command line dispatches on; ph print
 * comes from PhDruckBefehl.
 */
#include "cli/LoggerPhCommands.h"

#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/RuntimeError.h"
#include "cli/PrintCommand.h"
#include "pages/loggerids/LoggerIds.h"
#include "pages/phhistory/PhHistory.h"

namespace orvo::cli {
namespace {

// A file the page could not write, told as the page tells it.
int dateiFehler(int fehler) {
    // The page's nonzero error number becomes its runtime-error message, shown as an error, so
    // every failed save ends with Exit::Failed.
    Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, Text(6));
    return Exit::Failed;
}

int lidLesen(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        LoggerIdSeite seite(g);
        if (!seite.Lesen()) return Exit::Failed;
        for (const QString& e : seite.eintraege()) k.out << e << '\n';
        // Zero means the file was saved; any other number goes to dateiFehler. The IDs are already
        // on stdout at this point, so a failed save still shows them.
        const int fehler = seite.DateiSpeichern(datei);
        return fehler == 0 ? Exit::Ok : dateiFehler(fehler);
    });
}

int lidSchreiben(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        // The file must fit the instrument's count and length, as on the page.
        LoggerIdSeite seite(g);
        // Reading first gives the page the instrument's count and length of IDs, which DateiLaden
        // checks the file against; any result other than Geladen ends the command as Failed.
        if (!seite.Lesen()) return Exit::Failed;
        if (seite.DateiLaden(datei) != LidDateiErgebnis::Geladen) return Exit::Failed;
        // The logger guard is asked only after the file has loaded, so a file that does not fit
        // fails before any guard question. Through LoggerSperreAusgang, Daten gives Refused and
        // any other non-Frei answer gives Failed.
        if (const auto ausgang = LoggerSperreAusgang(seite.LoggerSperre(g.Titel))) return *ausgang;
        if (!seite.Schreiben({})) return Exit::Failed;
        // These are the entries the page holds after the successful write.
        for (const QString& e : seite.eintraege()) k.out << e << '\n';
        return Exit::Ok;
    });
}

int phLesen(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        orvo::PhHistorie seite(g);
        if (!seite.Lesen({})) return Exit::Failed;
        // With a file name the history is only saved and nothing is printed; with empty FILE.txt
        // text it goes to stdout.
        if (!datei.isEmpty()) {
            const int fehler = seite.DateiSpeichern(datei);
            return fehler == 0 ? Exit::Ok : dateiFehler(fehler);
        }
        k.out << "interval:\t" << *seite.KalIntervall << '\n';
        // The range from 0 to the last row index covers every row. Carriage returns from the copy
        // text are removed so stdout gets newline-ended lines.
        k.out << seite.KopierText(0, static_cast<int>(seite.zeilen().size()) - 1)
                     .remove(QLatin1Char('\r'));
        return Exit::Ok;
    });
}

int phIntervall(Kontext& k, int adresse, const QString& tageText) {
    std::optional<int> tage;
    // Validation happens before MitGeraet, so a bad DAYS value never opens the port; for example
    // 400 is refused with the 0 to 366 message.
    if (!tageText.isEmpty()) {
        tage = IntervallPruefen(tageText);
        // The page keeps its write button disabled for such a box.
        if (!tage) {
            k.err << "orvocli: " << tageText << " is no interval of 0 to 366 days\n";
            return Exit::Refused;
        }
    }
    return MitGeraet(k, adresse, [&](Geraet& g) {
        orvo::PhHistorie seite(g);
        // Empty DAYS text reads the interval, otherwise it is written. Either way the printed
        // value is the one the page reports back, and no value means Failed.
        const auto gehalten = tage ? seite.IntervallSchreiben(*tage) : seite.IntervallLesen();
        if (!gehalten) return Exit::Failed;
        k.out << "interval:\t" << *gehalten << '\n';
        return Exit::Ok;
    });
}

int lidLesenBefehl(Kontext& k, const Eingabe& e) {
    return lidLesen(k, e.zahl("ADDRESS"), e.text("FILE.lid"));
}

int lidSchreibenBefehl(Kontext& k, const Eingabe& e) {
    // Nobody answers the page's question here: only --yes says yes to it.
    if (!e.hat("--yes")) {
        // Without --yes the page's question is shown under the title "lid write", and the command
        // refuses before the port is opened.
        Meldung(Text(771), MessageIcon::Question, QStringLiteral("lid write"));
        return Exit::Refused;
    }
    return lidSchreiben(k, e.zahl("ADDRESS"), e.text("FILE.lid"));
}

}  // namespace

std::vector<Befehl> LoggerPhBefehle() {
    // The same FILE.lid argument serves both lid commands.
    const Positional lid = DateiArgument("FILE.lid", "the file of logger IDs");
    return {
        {"lid read",
         "read the logger IDs, print them and save them to a .lid file",
         {AdressArgument(), lid},
         {},
         lidLesenBefehl},
        {"lid write",
         "write the logger IDs of a .lid file; it must fit the instrument's number and length "
         "of IDs",
         {AdressArgument(), lid},
         {JaOption("the IDs are overwritten")},
         lidSchreibenBefehl},
        {"ph read",
         "the interval and calibration history, or the history saved to a text file",
         {AdressArgument(), DateiArgument("FILE.txt", "the text file for the history", true)},
         {},
         [](Kontext& k, const Eingabe& e) {
             return phLesen(k, e.zahl("ADDRESS"), e.text("FILE.txt"));
         }},
        {"ph interval",
         "show or set the calibration interval",
         {AdressArgument(),
          {"DAYS", "the new interval in days", Beliebig("a whole number from 0 to 366"), true}},
         {},
         [](Kontext& k, const Eingabe& e) {
             // phIntervall treats empty DAYS text as a read, not a write.
             return phIntervall(k, e.zahl("ADDRESS"), e.text("DAYS"));
         }},
        PhDruckBefehl(),
    };
}

}  // namespace orvo::cli
