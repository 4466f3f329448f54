/*
 * Command-line commands for the pressure instrument: reading its configuration table into a file,
 * writing a file's table to it, and setting or resetting the tare. Each command goes through
 * mitDruckgeraet, which opens the instrument at ADDRESS through MitGeraet and rejects one without
 * a pressure page before the command's own function runs. lesen reads the table from the
 * instrument, saves it as text and prints it. schreiben works the other way: it reads the file
 * into a table, checks it as the page's boxes would, and sends it only when every check passes.
 * Both end by printing the table through tabelleZeigen.
 */
#include "cli/PressureCommands.h"

#include "base/Clock.h"
#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/RuntimeError.h"
#include "bus/Bus.h"
#include "cli/FileAccess.h"
#include "pages/pressure/Pressure.h"
#include "pages/pressure/PressureFile.h"

namespace orvo::cli {
namespace {

// One line per entry: number, name, what the page's box shows.
void tabelleZeigen(QTextStream& out, const PrKonfigTabelle& t, const PrAnzeige& a) {
    // Entries run from 0 to PrAnzahl - 1, and the displayed box with the same index gives each
    // line its text.
    for (int i = 0; i < PrAnzahl; ++i) {
        const PrBox& b = a.box[static_cast<std::size_t>(i)];
        QString text = b.text;
        // For a list entry, the box's position picks the list text. A negative position has no
        // list text, so a code is shown instead.
        if (PrIstListe(i))
            text = b.position >= 0 ? PrListe(i).at(b.position)
                                   : QStringLiteral("(code %1)").arg(t.PrKonfigWert[3]);
        // Entry 0 is replaced by a fixed text whenever the backlight value is anything other than
        // 1.
        if (i == 0 && a.backlight != 1) text = Text(a.backlight == 0 ? 891 : 890);
        out << i << '\t' << PrLabelText(i) << '\t' << text << '\n';
    }
}

int lesen(Kontext& k, Geraet& g, const QString& datei) {
    PrKonfigTabelle t;
    // A failed read is reported by PrLeseFehlerMelden, and nothing is saved or printed.
    const PrLeseErgebnis e = PrKonfigLesen(g, t);
    if (!e.ok()) {
        PrLeseFehlerMelden(g, e);
        return Exit::Failed;
    }
    // The file is saved before the table is printed, so a failed save ends the command with no
    // output on out.
    if (!DateiSpeichern(datei, PrKonfigDateiText(t, clock().now(), ProduktName())))
        return Exit::Failed;
    tabelleZeigen(k.out, t, *PrAnzeigeVon(t));
    return Exit::Ok;
}

int schreiben(Kontext& k, Geraet& g, const QString& datei) {
    PrKonfigTabelle t;
    // The fixed columns are filled first, so the file only has to supply the values.
    t.FesteSpaltenFuellen();
    const auto bytes = DateiOeffnen(datei);
    if (!bytes) return Exit::Failed;
    PrDateiBefund befund;
    try {
        // A file that cannot be understood gives a warning and a failure. A Laufzeitfehler thrown
        // while reading is shown as an error instead. In neither case is the instrument touched.
        if (!PrKonfigDateiLesen(*bytes, t, &befund)) {
            Meldung(DateiUnverstandenMeldung(befund.fremdeSeite, 7), MessageIcon::Warning, datei);
            return Exit::Failed;
        }
    } catch (const Laufzeitfehler& f) {
        Meldung(f.meldung(), MessageIcon::Error, datei);
        return Exit::Failed;
    }
    // Without a page behind it, an entry the file leaves out has no value to send.
    if (!befund.fehlend.isEmpty()) {
        QStringList nummern;
        // For example, entries 4 and 9 missing from the file give the list "4, 9" in the warning.
        for (int i : befund.fehlend) nummern << QString::number(i);
        Meldung(
            EigenerTextVon(EigenerText::DruckDateiLuecken).arg(nummern.join(QStringLiteral(", "))),
            MessageIcon::Warning, datei);
        return Exit::Failed;
    }
    // As the page shows the file and the user writes what it shows.
    const auto anzeige = PrAnzeigeVon(t);
    if (!anzeige) {
        Meldung(Laufzeitfehler(Fehlernummer::UngueltigerWert).meldung(), MessageIcon::Warning,
                datei);
        return Exit::Failed;
    }
    // When the logger lock check yields an exit code, the command ends with that code before
    // anything is sent.
    if (const auto ausgang = LoggerSperreAusgang(g.LoggerSperrePruefen(772, g.Titel)))
        return *ausgang;
    PrEingaben eingaben = PrEingabenVon(*anzeige);
    // A nonzero result from the input check refuses the write, and the number reported is that
    // result less 2.
    if (const int fehler = PrEingabenPruefen(eingaben, t)) {
        PrEingabeFehlerMelden(g.Titel, fehler - 2);
        return Exit::Refused;
    }
    // A nonzero result from the write is a failure and nothing is printed. On success the table is
    // printed from t as it was written.
    if (PrKonfigSchreiben(g, t) != 0) return Exit::Failed;
    tabelleZeigen(k.out, t, *PrAnzeigeVon(t));
    return Exit::Ok;
}

// Runs `befehl` on the pressure instrument at ADDRESS; another instrument fails.
template <class Befehl>
int mitDruckgeraet(Kontext& k, const Eingabe& e, Befehl befehl) {
    const int adresse = e.zahl("ADDRESS");
    return MitGeraet(k, adresse, [&](Geraet& g) {
        // Only an instrument whose Seiten entry 7 is set counts as a pressure instrument.
        if (!g.Seiten[7]) {
            k.err << "orvocli: the instrument at " << adresse << " is no pressure instrument\n";
            return Exit::Failed;
        }
        return befehl(g);
    });
}

}  // namespace

std::vector<Befehl> DruckBefehle() {
    const Positional datei = DateiArgument("FILE.kdm", "the pressure configuration file");
    return {
        {"pressure read",
         "read a pressure instrument's configuration into a file",
         {AdressArgument(), datei},
         {},
         [](Kontext& k, const Eingabe& e) {
             return mitDruckgeraet(k, e,
                                   [&](Geraet& g) { return lesen(k, g, e.text("FILE.kdm")); });
         }},
        {"pressure write",
         "write a configuration file to the instrument, checked as the pressure page checks "
         "its boxes",
         {AdressArgument(), datei},
         {JaOption("the configuration is overwritten (needed)")},
         [](Kontext& k, const Eingabe& e) {
             return mitDruckgeraet(k, e,
                                   [&](Geraet& g) { return schreiben(k, g, e.text("FILE.kdm")); });
         },
         Bedarf::Geraet,
         Anwendung::Kern,
         [](const Eingabe& e) -> std::optional<ArgumentFehler> {
             // This check runs on the parsed input, so without --yes the write ends as an argument
             // error and never reaches the instrument.
             if (e.hat("--yes")) return std::nullopt;
             return ArgumentFehler{"--yes", "missing; writing a configuration needs it"};
         }},
        {"pressure tare",
         "set or reset the tare",
         {AdressArgument(), {"ACTION", "what to do with the tare", Wahl({"set", "reset"})}},
         {},
         [](Kontext& k, const Eingabe& e) {
             return mitDruckgeraet(k, e, [&](Geraet& g) {
                 // "set" passes true; the only other choice, "reset", passes false.
                 return IstBusFehler(PrTara(g, e.text("ACTION") == QLatin1String("set")))
                            ? Exit::Failed
                            : Exit::Ok;
             });
         }},
    };
}

}  // namespace orvo::cli
