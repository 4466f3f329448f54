/*
 * Defines the backup, diff, restore and report commands and their table of arguments. Each command
 * reads its checked Eingabe by the positional names in the table. Backup files are loaded through
 * dateiLaden, and the instrument is read through MitGeraet and a SicherungsArbeit; failures are
 * told through Meldung and end with the failed exit code. diff and report take either an address
 * or a file as their first argument, told apart by whether it passes AdressArt's test.
 */
#include "cli/BackupCommands.h"

#include "backup/Backup.h"
#include "backup/BackupTransfer.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "report/ConfigReport.h"
#include "report/ConfigReportPdf.h"

namespace orvo::cli {
namespace {

// The names of the positionals that hold an address or a file; the commands read Eingabe under
// these same names, so the table and the lookups must agree.
const QString DiffErstes = QStringLiteral("ADDRESS|FILE1");
const QString BerichtQuelle = QStringLiteral("ADDRESS|FILE");

// Gives the backup file, or nothing after a warning with the path and the reason SicherungLaden
// gave.
std::optional<Sicherung> dateiLaden(const QString& pfad) {
    QString fehler;
    auto s = SicherungLaden(pfad, &fehler);
    if (!s)
        Meldung(EigenerTextVon(EigenerText::SicherungUnlesbar).arg(pfad, fehler),
                MessageIcon::Warning, {});
    return s;
}

// Reads the whole instrument; nothing after telling why not. What a page would not read is
// told on stderr.
std::optional<Sicherung> geraetLesen(SicherungsArbeit& arbeit, const Geraet& g) {
    // The notes are told even when the read succeeds; an error is told only when there is no
    // backup.
    SicherungGelesen gelesen = arbeit.Lesen();
    for (const QString& hinweis : gelesen.hinweise)
        Meldung(hinweis, MessageIcon::Information, g.Titel);
    if (!gelesen.sicherung) Meldung(gelesen.fehler, MessageIcon::Error, g.Titel);
    return gelesen.sicherung;
}

void unterschiedeZeigen(Kontext& k, const std::vector<Unterschied>& liste) {
    for (const Unterschied& u : liste)
        k.out << u.teil << '\t' << u.eintrag << '\t' << u.links << '\t' << u.rechts << '\n';
}

// Writes the file only after a successful read, then lists each part the backup holds, in the
// order of AlleTeile.
int sichern(Kontext& k, const Eingabe& e) {
    const QString datei = e.text("FILE.json");
    return MitGeraet(k, e.zahl("ADDRESS"), [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto s = geraetLesen(arbeit, g);
        if (!s) return Exit::Failed;
        if (const QString fehler = SicherungSpeichern(*s, datei); !fehler.isEmpty()) {
            k.err << "orvocli: " << datei << ": " << fehler << '\n';
            return Exit::Failed;
        }
        for (const Teil t : AlleTeile)
            if (s->teil(t)) k.out << "saved:\t" << TeilName(t) << '\n';
        return Exit::Ok;
    });
}

// ADDRESS FILE, or FILE1 FILE2 without a bus.
int diff(Kontext& k, const Eingabe& e) {
    const QString erstes = e.text(DiffErstes);
    // The second file is loaded first, so a bad FILE2 fails before the instrument is read.
    const auto rechts = dateiLaden(e.text("FILE2"));
    if (!rechts) return Exit::Failed;
    // A first argument that is not a whole number from 0 to 32767 is taken as a path: "12" reads
    // the instrument at address 12, "a.json" compares two files.
    if (!AdressArt().passt(erstes)) {
        const auto links = dateiLaden(erstes);
        if (!links) return Exit::Failed;
        unterschiedeZeigen(k, Vergleichen(*links, *rechts));
        return Exit::Ok;
    }
    return MitGeraet(k, erstes.toInt(), [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto links = geraetLesen(arbeit, g);
        if (!links) return Exit::Failed;
        unterschiedeZeigen(k, Vergleichen(*links, *rechts));
        return Exit::Ok;
    });
}

// The configuration report of an instrument or a backup file, saved whole or not at all.
int bericht(Kontext& k, const Eingabe& e) {
    const QString ziel = e.text("FILE.pdf");
    // A nonzero code from BerichtSpeichern is told as a runtime error and gives the failed exit;
    // the path is printed only on success.
    const auto speichern = [&](const Sicherung& s, const QString& herkunft, int adresse) {
        if (const int fehler = BerichtSpeichern(BerichtErstellen(s, herkunft, adresse), ziel)) {
            Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, ziel);
            return Exit::Failed;
        }
        k.out << ziel << '\n';
        return Exit::Ok;
    };
    const QString quelle = e.text(BerichtQuelle);
    if (!AdressArt().passt(quelle)) {
        const auto s = dateiLaden(quelle);
        // For a file, the path is the origin and the address passed is 0.
        return s ? speichern(*s, quelle, 0) : Exit::Failed;
    }
    return MitGeraet(k, quelle.toInt(), [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto s = geraetLesen(arbeit, g);
        if (!s) return Exit::Failed;
        return speichern(*s, EigenerTextVon(EigenerText::BerichtAdresse).arg(g.Basisadresse),
                         g.Basisadresse);
    });
}

int wiederherstellen(Kontext& k, const Eingabe& a) {
    const auto datei = dateiLaden(a.text("FILE.json"));
    if (!datei) return Exit::Failed;
    // The file and --yes are both checked before the instrument is opened; without --yes the
    // refused exit is returned.
    if (!a.hat("--yes")) {
        k.err << "orvocli: overwriting the instrument's settings needs --yes\n";
        return Exit::Refused;
    }
    return MitGeraet(k, a.zahl("ADDRESS"), [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto geraet = geraetLesen(arbeit, g);
        if (!geraet) return Exit::Failed;
        // The instrument is read first to compare families; a file of another family is refused
        // unless --force-family is given.
        if (!a.hat("--force-family") && PassungVon(*geraet, *datei) == Passung::AndereFamilie) {
            Meldung(FremdeFamilieText(*geraet, *datei), MessageIcon::Warning, g.Titel);
            return Exit::Refused;
        }
        int code = Exit::Ok;
        const std::vector<TeilErgebnis> ergebnisse = arbeit.Schreiben(*datei);
        for (const TeilErgebnis& e : ergebnisse) {
            k.out << TeilName(e.teil) << '\t' << ArtText(e.art);
            if (!e.grund.isEmpty())
                k.out << '\t' << QString(e.grund).replace('\n', QStringLiteral(" / "));
            k.out << '\n';
            // A failed or invalid part always sets Failed, while a refused part sets Refused only
            // if the code is still Ok. So refused then failed gives Failed, and failed then
            // refused stays Failed.
            if (e.art == TeilErgebnis::Art::Verweigert && code == Exit::Ok) code = Exit::Refused;
            if (e.art == TeilErgebnis::Art::Gescheitert || e.art == TeilErgebnis::Art::Ungueltig)
                code = Exit::Failed;
        }
        // The lines for the parts are flushed before any message about an abort.
        k.out.flush();
        if (const QString abbruch = AbbruchText(ergebnisse); !abbruch.isEmpty())
            Meldung(abbruch, MessageIcon::Error, g.Titel);
        return code;
    });
}

}  // namespace

std::vector<Befehl> SicherungsBefehle() {
    // The same backup-file positional serves backup and restore. diff and report need the
    // instrument only for an address, and report also needs fonts.
    const Positional datei = DateiArgument("FILE.json", "the backup file");
    return {
        {"backup",
         "every setting of an instrument into one file",
         {AdressArgument(), datei},
         {},
         sichern},
        {"diff",
         "one line per differing value: part, item, instrument (or first file), file",
         {{DiffErstes, "the instrument's address, or the first backup file", {}},
          DateiArgument("FILE2", "the backup file to compare with")},
         {},
         diff,
         Bedarf::GeraetBeiAdresse},
        {"restore",
         "write every part that differs from the file, through the pages' checks",
         {AdressArgument(), datei},
         {JaOption("the instrument's settings are overwritten"),
          {"force-family", {}, "restore a file of another instrument family"}},
         wiederherstellen},
        {"report",
         "the configuration report of an instrument or a backup file as a PDF file",
         {{BerichtQuelle, "the instrument's address, or a backup file", {}},
          DateiArgument("FILE.pdf", "the PDF file to write")},
         {},
         bericht,
         Bedarf::GeraetBeiAdresse,
         Anwendung::Schriften,
         {},
         "A4, in the language of --lang; a file that cannot be written whole keeps the "
         "previous one (exit 1)"},
    };
}

}  // namespace orvo::cli
