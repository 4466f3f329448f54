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
    Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, Text(6));
    return Exit::Failed;
}

int lidLesen(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        LoggerIdSeite seite(g);
        if (!seite.Lesen()) return Exit::Failed;
        for (const QString& e : seite.eintraege()) k.out << e << '\n';
        const int fehler = seite.DateiSpeichern(datei);
        return fehler == 0 ? Exit::Ok : dateiFehler(fehler);
    });
}

int lidSchreiben(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        // The file must fit the instrument's count and length, as on the page.
        LoggerIdSeite seite(g);
        if (!seite.Lesen()) return Exit::Failed;
        if (seite.DateiLaden(datei) != LidDateiErgebnis::Geladen) return Exit::Failed;
        if (const auto ausgang = LoggerSperreAusgang(seite.LoggerSperre(g.Titel))) return *ausgang;
        if (!seite.Schreiben({})) return Exit::Failed;
        for (const QString& e : seite.eintraege()) k.out << e << '\n';
        return Exit::Ok;
    });
}

int phLesen(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        orvo::PhHistorie seite(g);
        if (!seite.Lesen({})) return Exit::Failed;
        if (!datei.isEmpty()) {
            const int fehler = seite.DateiSpeichern(datei);
            return fehler == 0 ? Exit::Ok : dateiFehler(fehler);
        }
        k.out << "interval:\t" << *seite.KalIntervall << '\n';
        k.out << seite.KopierText(0, static_cast<int>(seite.zeilen().size()) - 1)
                     .remove(QLatin1Char('\r'));
        return Exit::Ok;
    });
}

int phIntervall(Kontext& k, int adresse, const QString& tageText) {
    std::optional<int> tage;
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
        const auto gehalten = tage ? seite.IntervallSchreiben(*tage) : seite.IntervallLesen();
        if (!gehalten) return Exit::Failed;
        k.out << "interval:\t" << *gehalten << '\n';
        return Exit::Ok;
    });
}

}  // namespace

int LoggerIds(Kontext& k, const QStringList& args) {
    const auto adresse = args.size() >= 3 ? AdresseLesen(args.at(1)) : std::nullopt;
    const QString was = args.value(0);
    if (adresse && was == QLatin1String("read") && args.size() == 3)
        return lidLesen(k, *adresse, args.at(2));
    if (adresse && was == QLatin1String("write") && args.size() <= 4) {
        if (args.size() == 4 && args.at(3) != QLatin1String("--yes"))
            return k.falscheArgumente(QStringLiteral("lid"));
        // Nobody answers the page's question here: only --yes says yes to it.
        if (args.size() == 3) {
            Meldung(Text(771), MessageIcon::Question, QStringLiteral("lid write"));
            return Exit::Refused;
        }
        return lidSchreiben(k, *adresse, args.at(2));
    }
    return k.falscheArgumente(QStringLiteral("lid"));
}

int PhKalibrierung(Kontext& k, const QStringList& args) {
    const auto adresse = args.size() >= 2 ? AdresseLesen(args.at(1)) : std::nullopt;
    const QString was = args.value(0);
    if (was == QLatin1String("print")) return PhDrucken(k, args);
    if (adresse && args.size() <= 3) {
        if (was == QLatin1String("read")) return phLesen(k, *adresse, args.value(2));
        if (was == QLatin1String("interval")) return phIntervall(k, *adresse, args.value(2));
    }
    return k.falscheArgumente(QStringLiteral("ph"));
}

}  // namespace orvo::cli
