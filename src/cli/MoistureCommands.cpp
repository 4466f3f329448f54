/*
 * Runs the moisture-curve and material commands on the page objects of tabs 2 and 3. The curve
 * commands read every curve into an array of McEditor, then change one editor from a file or reset
 * all of them to factory settings. They then write the whole array back through the page's checks;
 * read instead saves one editor to a file. The plot command needs no instrument: it loads a curve
 * file into a fresh editor and renders it. material reads the choice, optionally changes the mode
 * or the favourites, and then prints what the page object holds.
 */
#include "cli/MoistureCommands.h"

#include "base/Clock.h"
#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "base/RuntimeError.h"
#include "cli/FileAccess.h"
#include "cli/PlotCommands.h"
#include "pages/moisture/Material.h"
#include "pages/moisture/McPlot.h"
#include "pages/moisture/Moisture.h"
#include "pages/moisture/MoistureCurveFile.h"

namespace orvo::cli {
namespace {

int verweigert(Kontext& k, const QString& warum) {
    k.err << "orvocli: " << warum << '\n';
    return Exit::Refused;
}

// Reads every curve as the read button does; the editors as the read fills them.
bool kurvenLesen(FeuchteKurven& kurven, std::array<McEditor, McKurvenMax>& editoren) {
    // When the unit check fails nothing is read and the editors stay as constructed. Otherwise
    // every one of the McKurvenMax editors is filled from its curve slot, and success is the
    // page's LinMcGelesen flag.
    if (!kurven.LinMcEinheitPruefen()) return false;
    kurven.LinMcLesen();
    for (std::size_t i = 0; i < McKurvenMax; ++i) editoren[i] = McEditorVon(kurven.kurven[i]);
    return kurven.LinMcGelesen;
}

// The checks, the guards and the write of the write button; the editors as the user left them.
int kurvenSchreiben(Kontext& k, FeuchteKurven& kurven,
                    const std::array<McEditor, McKurvenMax>& editoren) {
    // Only Geschrieben succeeds; Gesperrt gives Refused, and every other outcome gives Failed.
    switch (kurven.PruefenUndSchreiben(editoren)) {
        case FeuchteKurven::Ausgang::Geschrieben:
            break;
        case FeuchteKurven::Ausgang::Gesperrt:
            return Exit::Refused;
        default:
            return Exit::Failed;
    }
    // The count printed is LinMcAnzahl, all of the instrument's curves, not just the one changed.
    k.out << "written:\t" << kurven.LinMcAnzahl << " curves\n";
    return Exit::Ok;
}

// A moisture curve file as the page loads it; nothing after the message.
std::optional<McDateiDaten> dateiLesen(const QString& pfad) {
    const auto bytes = DateiOeffnen(pfad);
    if (!bytes) return std::nullopt;
    McDateiDaten daten = McDateiLesen(*bytes);
    // A file of unknown format gets the page's warning with the path in its title; that and a
    // failed open both yield nullopt.
    if (!daten.unbekanntesFormat) return daten;
    Meldung(DateiUnverstandenMeldung(daten.fremdeSeite, 2), MessageIcon::Warning,
            Text(639) + QStringLiteral(": ") + pfad);
    return std::nullopt;
}

int dateiSpeichern(const QString& pfad, int seite, const McEditor& editor) {
    try {
        // The text is built from the product name, the current time and the zero-based curve
        // index. A Laufzeitfehler is reported as an error with the path, and both that and a false
        // return give Failed.
        return DateiSpeichern(pfad, McDateiText(ProduktName(), clock().now(), seite, editor, {}))
                   ? Exit::Ok
                   : Exit::Failed;
    } catch (const Laufzeitfehler& fehler) {
        Meldung(fehler.meldung(), MessageIcon::Error, Text(6) + QStringLiteral(": ") + pfad);
        return Exit::Failed;
    }
}

// plot FILE OUT.png|OUT.svg: the file's points and pairs; without an instrument no point
// is marked.
int plotten(Kontext& k, const Eingabe& e) {
    const auto daten = dateiLesen(e.text("FILE"));
    if (!daten) return Exit::Failed;
    McEditor editor;
    McDateiEinsetzen(*daten, editor);
    // Reference pairs the file lacks are drawn as an empty list.
    return PlotSchreiben(k, McPlot(editor, {}, daten->paare.value_or(std::vector<McPaar>{})),
                         e.text(PlotZiel));
}

// read, write and factory: the curves as tab 2 reads them, the file or the factory settings
// put in, all curves written with the page's checks and guards.
int kurven(Kontext& k, const Eingabe& e, const QString& was) {
    // factory has no CURVE, so the default 1 only gives a valid editor index; every curve is reset
    // anyway.
    const int kurve = e.hat("CURVE") ? e.zahl("CURVE") : 1;
    // The program asks before it overwrites the instrument's curves.
    if (was != QLatin1String("read") && !e.hat("--yes"))
        return verweigert(k, QStringLiteral("overwriting the instrument's curves needs --yes"));
    // A missing --yes is refused before MitGeraet, so the port is never opened for it.
    return MitGeraet(k, e.zahl("ADDRESS"), [&](Geraet& g) {
        FeuchteKurven kurven(g);
        std::array<McEditor, McKurvenMax> editoren;
        // A meter set to another measuring kind is refused as the page refuses it.
        if (!kurvenLesen(kurven, editoren))
            return g.kanal(1).KanalMessart == 16 ? Exit::Failed : Exit::Refused;
        // The parser bounds CURVE only by McKurvenMax, but this instrument may have fewer. With
        // LinMcAnzahl 3, a CURVE of 4 is an argument error naming 1 to 3.
        if (e.hat("CURVE") && kurve > kurven.LinMcAnzahl)
            return k.argumentFehler(Erwartet(
                "CURVE",
                QStringLiteral("a user curve of this instrument, 1 to %1").arg(kurven.LinMcAnzahl),
                e.text("CURVE")));
        // CURVE is one-based and the array zero-based: curve 2 edits editoren[1].
        McEditor& editor = editoren[static_cast<std::size_t>(kurve - 1)];
        // read ends here: the chosen editor is saved to FILE and nothing is sent to the
        // instrument.
        if (was == QLatin1String("read")) return dateiSpeichern(e.text("FILE"), kurve - 1, editor);
        if (was == QLatin1String("write")) {
            const auto daten = dateiLesen(e.text("FILE"));
            if (!daten) return Exit::Failed;
            // Only the chosen editor takes the file; the others keep what was read, and all are
            // written together.
            McDateiEinsetzen(*daten, editor);
        } else {
            // factory resets every editor slot before the single write of all curves.
            for (int i = 0; i < McKurvenMax; ++i) McWerkseinstellung(editoren, i);
        }
        return kurvenSchreiben(k, kurven, editoren);
    });
}

int material(Kontext& k, const Eingabe& e) {
    // Options are parsed before the port opens; --favourites 2,7 becomes the numbers 2 and 7.
    const bool frei = e.hat("--free");
    const bool favoriten = e.hat("--favourites");
    std::vector<int> nummern;
    for (const QString& n : e.text("--favourites").split(QLatin1Char(','), Qt::SkipEmptyParts))
        nummern.push_back(n.toInt());
    return MitGeraet(k, e.zahl("ADDRESS"), [&](Geraet& g) {
        Materialwahl wahl(g);
        if (!wahl.Lesen()) return Exit::Failed;
        using A = Materialwahl::Aenderung;
        // Verweigert from the page maps to Refused; any other unwritten outcome maps to Failed.
        const auto ergebnis = [](A a) { return a == A::Verweigert ? Exit::Refused : Exit::Failed; };
        if (frei) {
            if (const A a = wahl.ModusSchreiben(false); a != A::Geschrieben) return ergebnis(a);
        } else if (favoriten) {
            // Every number is checked against this instrument's material count before any write,
            // so a bad list changes nothing. With 12 materials, 12 is rejected and the message
            // names 0 to 11.
            for (int n : nummern)
                if (n >= wahl.MaterialAnzahl())
                    return k.argumentFehler(
                        Erwartet("--favourites",
                                 QStringLiteral("material numbers of this instrument, 0 to %1")
                                     .arg(wahl.MaterialAnzahl() - 1),
                                 e.text("--favourites")));
            // The count is written first, then each favourite at its zero-based slot; the first
            // write that does not succeed ends the command.
            if (const A a = wahl.FavoritenzahlSchreiben(static_cast<int>(nummern.size()));
                a != A::Geschrieben)
                return ergebnis(a);
            for (std::size_t i = 0; i < nummern.size(); ++i)
                if (const A a = wahl.FavoritSchreiben(static_cast<int>(i), nummern[i]);
                    a != A::Geschrieben)
                    return ergebnis(a);
        }
        // The output shows the page object's state after the read or the writes; with no favourite
        // count known, nothing is printed and the command fails.
        if (!wahl.favoritenzahl) return Exit::Failed;
        const int anzahl = *wahl.favoritenzahl;
        // A count below 1 is printed as free mode.
        k.out << "mode:\t" << (anzahl < 1 ? "free" : "favourites") << '\n';
        // At most eight slots are printed, the same limit the option's validator allows. A slot
        // with no number prints Text(739) in its place.
        for (int i = 0; i < anzahl && i < 8; ++i) {
            const auto& nummer = wahl.favoriten[static_cast<std::size_t>(i)];
            k.out << "favourite:\t" << i + 1 << '\t'
                  << (nummer ? QString::number(*nummer) + QLatin1Char('\t') + wahl.name(*nummer)
                             : Text(739))
                  << '\n';
        }
        // The full material list follows, numbered from 0 as --favourites expects.
        for (int a = 0; a < wahl.MaterialAnzahl(); ++a)
            k.out << "material:\t" << a << '\t' << wahl.name(a) << '\n';
        return Exit::Ok;
    });
}

}  // namespace

std::vector<Befehl> FeuchteBefehle() {
    // The parser bounds CURVE only by McKurvenMax; kurven checks it against the instrument's own
    // count.
    const Positional kurve{"CURVE", "the user curve", Ganzzahl(1, McKurvenMax)};
    const Positional datei = DateiArgument("FILE", "the moisture curve file");
    const Option ja = JaOption("the instrument's curves are overwritten");
    // mit binds the action name into a handler, so the three curve commands share kurven.
    const auto mit = [](const char* was) {
        return [was](Kontext& k, const Eingabe& e) { return kurven(k, e, QLatin1String(was)); };
    };
    // At most eight comma-separated parts are accepted, each a whole number of 0 or more. An empty
    // part fails toInt, so "1,,2" or a trailing comma is rejected.
    const Wertart liste{"1 to 8 material numbers separated by commas", [](const QString& t) {
                            const QStringList n = t.split(QLatin1Char(','));
                            return n.size() <= 8 && std::all_of(n.begin(), n.end(), [](auto& z) {
                                       bool ok = false;
                                       return z.toInt(&ok) >= 0 && ok;
                                   });
                        }};
    return {
        {"moisture read",
         "save a user curve of the moisture meter to a curve file",
         {AdressArgument(), kurve, datei},
         {},
         mit("read")},
        {"moisture write",
         "load a curve file into a user curve and write all curves",
         {AdressArgument(), kurve, datei},
         {ja},
         mit("write")},
        {"moisture factory",
         "write the factory settings into every user curve",
         {AdressArgument()},
         {ja},
         mit("factory")},
        {"moisture plot",
         "a moisture curve file drawn with its reference pairs",
         {datei, PlotZielArgument()},
         {},
         plotten,
         Bedarf::Nichts,
         Anwendung::Widgets},
        {"material",
         "material choice: mode, favourites and the list of materials; or change the choice",
         {AdressArgument()},
         {{"free", {}, "free choice of every material"},
          {"favourites", "M1,M2,...", "a preselection of these material numbers", liste}},
         material,
         Bedarf::Geraet,
         Anwendung::Kern,
         [](const Eingabe& e) { return NichtBeide(e, "--free", "--favourites"); }},
    };
}

}  // namespace orvo::cli
