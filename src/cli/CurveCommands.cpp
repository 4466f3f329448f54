/*
 * Implements the resistance-thermometer curve commands. Instrument work goes through MitGeraet,
 * which hands each lambda an opened Geraet; the file-only commands declare Bedarf::Nichts and
 * touch no bus. Curve files are read through dateiLesen and written through dateiSchreiben, on top
 * of DateiOeffnen and DateiSpeichern, and every failure is told through Meldung. Writing and
 * measuring wrap their work in MeldungenFuerKurve. That installs KurvenMeldungen for the scope, so
 * RtKurve's questions get the answer chosen on the command line, and errors told along the way
 * decide between Failed and Refused.
 */
#include "cli/CurveCommands.h"

#include <QLocale>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "cli/FileAccess.h"
#include "cli/PlotCommands.h"
#include "pages/rtcurve/CurveFile.h"
#include "pages/rtcurve/RtAdjust.h"
#include "pages/rtcurve/RtCurve.h"
#include "pages/rtcurve/RtPlot.h"

namespace orvo::cli {
namespace {

// Messages of a curve command: on to stderr; questions answered Yes when the user said so
// beforehand (--clear-corrections), else No; whether a failure was told (a bus error, or an
// error such as a correction the instrument would not clear).
class KurvenMeldungen : public Messages {
  public:
    // weiter is the sink that was installed before. MeldungenFuerKurve keeps that sink alive in
    // vorher_ for as long as this object is installed.
    KurvenMeldungen(Messages& weiter, bool ja) : weiter_(weiter), ja_(ja) {}
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override {
        // The empty-prefix test matters because every text starts with an empty string; without
        // it, every message would count as a failure.
        if ((!FehlerPrefix.isEmpty() && text.startsWith(FehlerPrefix)) ||
            icon == MessageIcon::Error)
            fehler = true;
        // With ja, a question is answered Yes without being shown at all. Without it, the question
        // and its answer are left to the outer sink.
        if (icon == MessageIcon::Question && ja_) return MessageAnswer::Yes;
        return weiter_.show(text, icon, title, buttons);
    }
    bool fehler = false;

  private:
    Messages& weiter_;
    bool ja_;
};

// Installs KurvenMeldungen for its lifetime.
class MeldungenFuerKurve {
  public:
    explicit MeldungenFuerKurve(bool ja) {
        // The outer sink is fetched before installing, so the new sink forwards to the old one
        // rather than to itself.
        auto eigene = std::make_unique<KurvenMeldungen>(messages(), ja);
        meldungen_ = eigene.get();
        vorher_ = installMessages(std::move(eigene));
    }
    // Restores the previous sink when the scope ends, on every return path of the lambdas. Copying
    // is deleted because two copies would restore twice.
    ~MeldungenFuerKurve() { installMessages(std::move(vorher_)); }
    MeldungenFuerKurve(const MeldungenFuerKurve&) = delete;
    MeldungenFuerKurve& operator=(const MeldungenFuerKurve&) = delete;
    bool fehler() const { return meldungen_->fehler; }

  private:
    // Owned by the installed sink; valid until the destructor reinstalls vorher_.
    KurvenMeldungen* meldungen_;
    std::unique_ptr<Messages> vorher_;
};

// The writer reports through zeile which value it could not hold. zeile 7 gives "point 7 holds no
// number…", while 0 blames a reference; in either case nothing reaches the disk. Save errors are
// told inside DateiSpeichern.
int dateiSchreiben(Kontext& k, const QString& name, const RtKurvenDatei& d) {
    int zeile = 0;
    const auto inhalt = RtKurvenDateiSchreiben(d, ProduktName(), clock().now(), &zeile);
    if (!inhalt) {
        k.err << "orvocli: " << (zeile > 0 ? QStringLiteral("point %1").arg(zeile) : "a reference")
              << " holds no number a curve file can hold; nothing written\n";
        return Exit::Failed;
    }
    return DateiSpeichern(name, *inhalt) ? Exit::Ok : Exit::Failed;
}

// A missing or unreadable file was already told by DateiOeffnen. A format error is told here as a
// warning, whose title names the file.
std::optional<RtKurvenDatei> dateiLesen(const QString& name) {
    const auto bytes = DateiOeffnen(name);
    if (!bytes) return std::nullopt;
    const RtDateiInhalt inhalt = RtKurvenDateiLesen(*bytes);
    if (inhalt.formatFehler) {
        Meldung(DateiUnverstandenMeldung(inhalt.fremdeSeite, 1), MessageIcon::Warning,
                Text(639) + QStringLiteral(": ") + name);
        return std::nullopt;
    }
    return inhalt.datei;
}

// Takes only the first LinRtAnzahl entries of the copy's arrays, as display text; a count of 0
// gives an empty table.
RtTabelle kopieTabelle(const RtKopie& kopie) {
    RtTabelle t;
    for (int i = 0; i < kopie.LinRtAnzahl; ++i)
        t.push_back({WiderstandText(kopie.LinRtWiderstand[static_cast<std::size_t>(i)]),
                     TemperaturText(kopie.LinRtTemperatur[static_cast<std::size_t>(i)])});
    return t;
}

// The progress callback is ignored. A read that reports success but sets LeseVerloren still fails,
// and no file is written.
int lesen(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        RtKurve kurve(g);
        QString anzahl;
        if (!kurve.Lesen([](int, int) {}, anzahl) || kurve.LeseVerloren) return Exit::Failed;
        const RtTabelle t = kopieTabelle(kurve.kopie);
        k.out << "points:\t" << anzahl << '\n';
        // The date of the last change is printed only when the instrument gave one.
        if (kurve.kopie.letzteAenderung)
            k.out << "last change:\t"
                  << QLocale().toString(*kurve.kopie.letzteAenderung, QLocale::ShortFormat) << '\n';
        // A file read from the instrument carries no references.
        return dateiSchreiben(k, datei, {t, {}});
    });
}

// The file is read and checked before --yes, so a bad file fails even without --yes. The refusal
// comes before the instrument is opened.
int schreiben(Kontext& k, int adresse, const QString& name, bool ja, bool loeschen) {
    const auto datei = dateiLesen(name);
    if (!datei) return Exit::Failed;
    if (!ja) {
        k.err << "orvocli: overwriting the instrument's curve needs --yes\n";
        return Exit::Refused;
    }
    return MitGeraet(k, adresse, [&](Geraet& g) {
        // Installed inside the lambda, so it covers both the checks and the write.
        const MeldungenFuerKurve meldungen(loeschen);
        RtKurve kurve(g);
        const RtPruefung pruefung = RtTabellePruefen(datei->punkte);
        const RtKurve::Freigabe freigabe = kurve.SchreibenPruefen(datei->punkte, pruefung);
        // An error told during the checks wins over any Freigabe value.
        if (meldungen.fehler()) return Exit::Failed;
        // Logger data and active corrections are the cases the page asks about, so here they end
        // as Refused. Every other value except Ja is a failure.
        if (freigabe == RtKurve::Freigabe::LoggerDaten || freigabe == RtKurve::Freigabe::Korrektur)
            return Exit::Refused;
        if (freigabe != RtKurve::Freigabe::Ja) return Exit::Failed;
        if (!kurve.Schreiben(datei->punkte, [](int) {})) return Exit::Failed;
        // Prints the fixed point count RtPunktzahl, not a count taken from the file.
        k.out << "written:\t" << RtPunktzahl << " points\n";
        return Exit::Ok;
    });
}

int umschalten(Kontext& k, int adresse, bool user) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        RtKurve kurve(g);
        // The logger data is checked before the active curve is read, so Umschalten can report
        // LoggerDaten.
        g.CheckLoggerDaten();
        if (!kurve.UserAktivLesen()) return Exit::Failed;
        switch (kurve.Umschalten(user)) {
            case RtKurve::Umschaltung::LoggerDaten:
                return Exit::Refused;
            case RtKurve::Umschaltung::Fehler:
                return Exit::Failed;
            default:
                // Every other outcome counts as switched; the line names the curve that was asked
                // for.
                k.out << "curve:\t" << (user ? "user" : "standard") << '\n';
                return Exit::Ok;
        }
    });
}

int messen(Kontext& k, int adresse, bool loeschen) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        const MeldungenFuerKurve meldungen(loeschen);
        RtKurve kurve(g);
        // Warten is handed in as the way to wait during the measurement.
        const RtKurve::Messung m = kurve.WiderstandMessen([](float s) { Warten(s); });
        // A failure with an error told is Failed. A failure without one, such as a declined
        // question about corrections, is Refused.
        if (!m.ok) return meldungen.fehler() ? Exit::Failed : Exit::Refused;
        k.out << "resistance:\t"
              << (m.widerstand ? ErgebnisText(*m.widerstand) : QStringLiteral("---")) << '\n';
        return Exit::Ok;
    });
}

// The references of --ref TSET:OHM, then those of the --base file.
int abgleichen(Kontext& k, const Eingabe& e) {
    RtReferenzen refs;
    for (const QString& ref : e.werte("--ref")) {
        // "100:138.5" gives set temperature 100 and 138.5 ohm. section(':', 1) takes everything
        // after the first colon; the option's check has already required exactly two numbers.
        const double soll = ref.section(':', 0, 0).toDouble();
        const double ohm = ref.section(':', 1).toDouble();
        // A reference the file cannot hold would be saved as nonsense.
        for (const auto& [wert, stellen] : {std::pair{soll, 3}, std::pair{ohm, 5}})
            if (!FestkommaText(wert, stellen)) {
                Meldung(EigenerTextVon(EigenerText::ZahlZuGross).arg(ref), MessageIcon::Warning,
                        QString());
                return Exit::Usage;
            }
        // Stored as resistance text, then set temperature text, with an empty first field.
        refs.push_back({{}, ZahlText(ohm, 5), ZahlText(soll, 3)});
    }
    if (e.hat("--base")) {
        const auto basis = dateiLesen(e.text("--base"));
        if (!basis) return Exit::Failed;
        // The file's references come after those from --ref.
        refs.insert(refs.end(), basis->referenzen.begin(), basis->referenzen.end());
    }
    // Reached when --base names a file that holds no references and no --ref was given.
    if (refs.empty())
        return k.argumentFehler(
            Erwartet("--base", "a curve file that holds references, or --ref", e.text("--base")));
    const bool begrenzt = !e.hat("--no-limit");
    // The most the references allow: shift, stretch, or a polynomial up to order 4.
    const auto n = static_cast<int>(refs.size());
    // The reference count picks the method. One reference shifts the curve, two stretch it, and
    // three fit order 2. Four fit order 3, and five or more fit order 4. Only Regression receives
    // begrenzt, so --no-limit changes nothing with one or two references.
    const RtAbgleich a = n == 1   ? Abgleich1Punkt(refs)
                         : n == 2 ? Abgleich2Punkt(refs)
                                  : Regression(std::min(n - 1, 4), refs, begrenzt);
    // Without a table, the adjustment's own message and icon are shown, and the command fails.
    if (!a.tabelle) {
        Meldung(a.meldung, a.icon, QString());
        return Exit::Failed;
    }
    return dateiSchreiben(k, e.text("FILE.lin"), {*a.tabelle, refs});
}

// plot FILE.lin OUT.png|OUT.svg: without an instrument no point is marked.
int plotten(Kontext& k, const Eingabe& e) {
    const auto datei = dateiLesen(e.text("FILE.lin"));
    if (!datei) return Exit::Failed;
    // The second argument is empty because no instrument is involved, so no current point is
    // marked.
    return PlotSchreiben(k, RtPlot(datei->punkte, {}, datei->referenzen), e.text(PlotZiel));
}

int standardkurve(Kontext& k, const QString& datei, const RtTabelle& tabelle) {
    return dateiSchreiben(k, datei, {tabelle, {}});
}

}  // namespace

std::vector<Befehl> KurvenBefehle() {
    const Positional datei = DateiArgument("FILE.lin", "the curve file");
    const Option loeschen{"clear-corrections",
                          {},
                          "clear active offset and scale corrections first, as the page does on "
                          "Yes"};
    // "100:138.5" passes. "100" fails because it has one part, and "a:1" fails because its first
    // part is not a number. value() on a missing part gives an empty string, which does not parse.
    const Wertart referenz{"TSET:OHM, two numbers such as 100:138.5", [](const QString& t) {
                               const QStringList teile = t.split(QLatin1Char(':'));
                               bool ok1 = false, ok2 = false;
                               teile.value(0).toDouble(&ok1);
                               teile.value(1).toDouble(&ok2);
                               return teile.size() == 2 && ok1 && ok2;
                           }};
    // Entries without a Bedarf take the Befehl default.
    return {
        {"curve read",
         "read the user curve of a resistance thermometer into a curve file",
         {AdressArgument(), datei},
         {},
         [](Kontext& k, const Eingabe& e) {
             return lesen(k, e.zahl("ADDRESS"), e.text("FILE.lin"));
         }},
        {"curve write",
         "write a curve file's 50 points to the instrument, after the page's checks",
         {AdressArgument(), datei},
         {JaOption("the instrument's curve is overwritten"), loeschen},
         [](Kontext& k, const Eingabe& e) {
             return schreiben(k, e.zahl("ADDRESS"), e.text("FILE.lin"), e.hat("--yes"),
                              e.hat("--clear-corrections"));
         }},
        {"curve use",
         "switch between the user and the standard (EN 60751) curve",
         {AdressArgument(), {"CURVE", "the curve to use", Wahl({"user", "standard"})}},
         {},
         [](Kontext& k, const Eingabe& e) {
             return umschalten(k, e.zahl("ADDRESS"), e.text("CURVE") == QLatin1String("user"));
         }},
        {"curve pt100",
         "a curve file of the Pt100 curve (EN 60751)",
         {datei},
         {},
         [](Kontext& k, const Eingabe& e) {
             return standardkurve(k, e.text("FILE.lin"), Pt100Tabelle());
         },
         Bedarf::Nichts},
        {"curve ni100",
         "a curve file of the Ni100 curve",
         {datei},
         {},
         [](Kontext& k, const Eingabe& e) {
             return standardkurve(k, e.text("FILE.lin"), Ni100Tabelle());
         },
         Bedarf::Nichts},
        {"curve adjust",
         "a curve file of the Pt100 curve adjusted to reference points",
         {DateiArgument("FILE.lin", "the curve file to write")},
         {{"ref", "TSET:OHM", "a reference: set temperature and measured resistance; repeat it",
           referenz},
          {"no-limit", {}, "do not hold a polynomial within the adjusted range +-10 %"},
          {"base", "FILE.lin", "add the references saved in this curve file"}},
         abgleichen,
         Bedarf::Nichts,
         Anwendung::Kern,
         [](const Eingabe& e) -> std::optional<ArgumentFehler> {
             // Only the presence of --ref or --base is checked here; a --base file without
             // references is caught in abgleichen.
             if (e.hat("--ref") || e.hat("--base")) return std::nullopt;
             return ArgumentFehler{"--ref", "missing; expected at least one reference TSET:OHM"};
         },
         "One reference shifts the curve, two stretch it, three to five and more fit a "
         "polynomial of order 2 to 4"},
        {"curve measure",
         "the resistance the instrument measures (takes 9 s)",
         {AdressArgument()},
         {loeschen},
         [](Kontext& k, const Eingabe& e) {
             return messen(k, e.zahl("ADDRESS"), e.hat("--clear-corrections"));
         }},
        {"curve plot",
         "a curve file drawn against Pt100 with its reference points, and its deviation from "
         "Pt100 in kelvin",
         {datei, PlotZielArgument()},
         {},
         plotten,
         Bedarf::Nichts,
         Anwendung::Widgets},
    };
}

}  // namespace orvo::cli
