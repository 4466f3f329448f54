#include "cli/BackupCommands.h"

#include "backup/Backup.h"
#include "backup/BackupTransfer.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"

namespace orvo::cli {
namespace {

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

}  // namespace

int Sichern(Kontext& k, const QStringList& args) {
    const auto adresse = args.size() == 2 ? AdresseLesen(args.first()) : std::nullopt;
    if (!adresse) return k.falscheArgumente(QStringLiteral("backup"));
    return MitGeraet(k, *adresse, [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto s = geraetLesen(arbeit, g);
        if (!s) return Exit::Failed;
        if (const QString fehler = SicherungSpeichern(*s, args.at(1)); !fehler.isEmpty()) {
            k.err << "orvocli: " << args.at(1) << ": " << fehler << '\n';
            return Exit::Failed;
        }
        for (const Teil t : AlleTeile)
            if (s->teil(t)) k.out << "saved:\t" << TeilName(t) << '\n';
        return Exit::Ok;
    });
}

bool DiffOhneGeraet(const QStringList& args) {
    return args.size() == 2 && !AdresseLesen(args.first());
}

int Diff(Kontext& k, const QStringList& args) {
    if (args.size() != 2) return k.falscheArgumente(QStringLiteral("diff"));
    const auto rechts = dateiLaden(args.at(1));
    if (!rechts) return Exit::Failed;
    if (DiffOhneGeraet(args)) {
        const auto links = dateiLaden(args.at(0));
        if (!links) return Exit::Failed;
        unterschiedeZeigen(k, Vergleichen(*links, *rechts));
        return Exit::Ok;
    }
    return MitGeraet(k, *AdresseLesen(args.first()), [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto links = geraetLesen(arbeit, g);
        if (!links) return Exit::Failed;
        unterschiedeZeigen(k, Vergleichen(*links, *rechts));
        return Exit::Ok;
    });
}

int Wiederherstellen(Kontext& k, const QStringList& args) {
    QStringList rest = args;
    const bool ja = rest.removeAll(QStringLiteral("--yes")) > 0;
    const bool fremd = rest.removeAll(QStringLiteral("--force-family")) > 0;
    const auto adresse = rest.size() == 2 ? AdresseLesen(rest.first()) : std::nullopt;
    if (!adresse) return k.falscheArgumente(QStringLiteral("restore"));
    const auto datei = dateiLaden(rest.at(1));
    if (!datei) return Exit::Failed;
    if (!ja) {
        k.err << "orvocli: overwriting the instrument's settings needs --yes\n";
        return Exit::Refused;
    }
    return MitGeraet(k, *adresse, [&](Geraet& g) {
        SicherungsArbeit arbeit(g);
        const auto geraet = geraetLesen(arbeit, g);
        if (!geraet) return Exit::Failed;
        if (!fremd && PassungVon(*geraet, *datei) == Passung::AndereFamilie) {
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
            if (e.art == TeilErgebnis::Art::Verweigert && code == Exit::Ok) code = Exit::Refused;
            if (e.art == TeilErgebnis::Art::Gescheitert || e.art == TeilErgebnis::Art::Ungueltig)
                code = Exit::Failed;
        }
        k.out.flush();
        if (const QString abbruch = AbbruchText(ergebnisse); !abbruch.isEmpty())
            Meldung(abbruch, MessageIcon::Error, g.Titel);
        return code;
    });
}

}  // namespace orvo::cli
