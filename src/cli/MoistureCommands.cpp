#include "cli/MoistureCommands.h"

#include "base/Clock.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "base/RuntimeError.h"
#include "cli/FileAccess.h"
#include "cli/PlotCommands.h"
#include "files/FileFormat.h"
#include "files/MoistureCurveFile.h"
#include "pages/moisture/Material.h"
#include "pages/moisture/McPlot.h"
#include "pages/moisture/Moisture.h"

namespace orvo::cli {
namespace {

int verweigert(Kontext& k, const QString& warum) {
    k.err << "orvocli: " << warum << '\n';
    return Exit::Refused;
}

// Reads every curve as the read button does; the editors as the read fills them.
bool kurvenLesen(FeuchteKurven& kurven, std::array<McEditor, McKurvenMax>& editoren) {
    if (!kurven.LinMcEinheitPruefen()) return false;
    kurven.LinMcLesen();
    for (std::size_t i = 0; i < McKurvenMax; ++i) editoren[i] = McEditorVon(kurven.kurven[i]);
    return kurven.LinMcGelesen;
}

// The checks, the guards and the write of the write button; the editors as the user left them.
int kurvenSchreiben(Kontext& k, FeuchteKurven& kurven,
                    const std::array<McEditor, McKurvenMax>& editoren) {
    switch (kurven.PruefenUndSchreiben(editoren)) {
        case FeuchteKurven::Ausgang::Geschrieben:
            break;
        case FeuchteKurven::Ausgang::Gesperrt:
            return Exit::Refused;
        default:
            return Exit::Failed;
    }
    k.out << "written:\t" << kurven.LinMcAnzahl << " curves\n";
    return Exit::Ok;
}

// A moisture curve file as the page loads it; nothing after the message.
std::optional<McDateiDaten> dateiLesen(const QString& pfad) {
    const auto bytes = DateiOeffnen(pfad);
    if (!bytes) return std::nullopt;
    McDateiDaten daten = McDateiLesen(*bytes);
    if (!daten.unbekanntesFormat) return daten;
    Meldung(DateiUnverstandenMeldung(daten.fremdeSeite, 2), MessageIcon::Warning,
            Text(639) + QStringLiteral(": ") + pfad);
    return std::nullopt;
}

int dateiSpeichern(const QString& pfad, int seite, const McEditor& editor) {
    try {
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
int plotten(Kontext& k, const QStringList& args) {
    const auto dateien = PlotArgumente(k, QStringLiteral("moisture"), args);
    if (!dateien) return Exit::Usage;
    const auto daten = dateiLesen(dateien->first);
    if (!daten) return Exit::Failed;
    McEditor editor;
    McDateiEinsetzen(*daten, editor);
    return PlotSchreiben(k, McPlot(editor, {}, daten->paare.value_or(std::vector<McPaar>{})),
                         dateien->second);
}

}  // namespace

bool FeuchteOhneGeraet(const QStringList& args) {
    return args.value(0) == QLatin1String("plot");
}

int Feuchte(Kontext& k, const QStringList& args) {
    const QString was = args.value(0);
    if (was == QLatin1String("plot")) return plotten(k, args.mid(1));
    const bool ja = args.contains(QStringLiteral("--yes"));
    QStringList rest = args.mid(1);
    rest.removeAll(QStringLiteral("--yes"));
    const auto adresse = rest.isEmpty() ? std::nullopt : AdresseLesen(rest.first());
    bool ok = false;
    const int kurve = rest.value(1).toInt(&ok);
    const bool mitDatei = was == QLatin1String("read") || was == QLatin1String("write");
    const bool richtig =
        adresse && (mitDatei ? rest.size() == 3 && ok && kurve >= 1 && kurve <= McKurvenMax
                             : was == QLatin1String("factory") && rest.size() == 1);
    if (!richtig || (was == QLatin1String("read") && ja))
        return k.falscheArgumente(QStringLiteral("moisture"));
    // The program asks before it overwrites the instrument's curves.
    if (was != QLatin1String("read") && !ja)
        return verweigert(k, QStringLiteral("overwriting the instrument's curves needs --yes"));
    return MitGeraet(k, *adresse, [&](Geraet& g) {
        FeuchteKurven kurven(g);
        std::array<McEditor, McKurvenMax> editoren;
        // A meter set to another measuring kind is refused as the page refuses it.
        if (!kurvenLesen(kurven, editoren))
            return g.kanal(1).KanalMessart == 16 ? Exit::Failed : Exit::Refused;
        if (mitDatei && kurve > kurven.LinMcAnzahl) {
            k.err << "orvocli: the instrument has " << kurven.LinMcAnzahl << " user curves\n";
            return Exit::Usage;
        }
        McEditor& editor = editoren[static_cast<std::size_t>(std::max(kurve, 1) - 1)];
        if (was == QLatin1String("read")) return dateiSpeichern(rest.at(2), kurve - 1, editor);
        if (was == QLatin1String("write")) {
            const auto daten = dateiLesen(rest.at(2));
            if (!daten) return Exit::Failed;
            McDateiEinsetzen(*daten, editor);
        } else {
            for (int i = 0; i < McKurvenMax; ++i) McWerkseinstellung(editoren, i);
        }
        return kurvenSchreiben(k, kurven, editoren);
    });
}

int Material(Kontext& k, const QStringList& args) {
    const auto adresse = args.isEmpty() ? std::nullopt : AdresseLesen(args.first());
    const bool frei = args.size() == 2 && args.at(1) == QLatin1String("--free");
    const bool favoriten = args.size() == 3 && args.at(1) == QLatin1String("--favourites");
    if (!adresse || (args.size() > 1 && !frei && !favoriten))
        return k.falscheArgumente(QStringLiteral("material"));
    std::vector<int> nummern;
    for (const QString& n : favoriten ? args.at(2).split(QLatin1Char(',')) : QStringList()) {
        bool ok = false;
        nummern.push_back(n.toInt(&ok));
        if (!ok || nummern.back() < 0) return k.falscheArgumente(QStringLiteral("material"));
    }
    if (favoriten && (nummern.empty() || nummern.size() > 8))
        return k.falscheArgumente(QStringLiteral("material"));
    return MitGeraet(k, *adresse, [&](Geraet& g) {
        Materialwahl wahl(g);
        if (!wahl.Lesen()) return Exit::Failed;
        using A = Materialwahl::Aenderung;
        const auto ergebnis = [](A a) { return a == A::Verweigert ? Exit::Refused : Exit::Failed; };
        if (frei) {
            if (const A a = wahl.ModusSchreiben(false); a != A::Geschrieben) return ergebnis(a);
        } else if (favoriten) {
            for (int n : nummern)
                if (n >= wahl.MaterialAnzahl())
                    return k.falscheArgumente(QStringLiteral("material"));
            if (const A a = wahl.FavoritenzahlSchreiben(static_cast<int>(nummern.size()));
                a != A::Geschrieben)
                return ergebnis(a);
            for (std::size_t i = 0; i < nummern.size(); ++i)
                if (const A a = wahl.FavoritSchreiben(static_cast<int>(i), nummern[i]);
                    a != A::Geschrieben)
                    return ergebnis(a);
        }
        if (!wahl.favoritenzahl) return Exit::Failed;
        const int anzahl = *wahl.favoritenzahl;
        k.out << "mode:\t" << (anzahl < 1 ? "free" : "favourites") << '\n';
        for (int i = 0; i < anzahl && i < 8; ++i) {
            const auto& nummer = wahl.favoriten[static_cast<std::size_t>(i)];
            k.out << "favourite:\t" << i + 1 << '\t'
                  << (nummer ? QString::number(*nummer) + QLatin1Char('\t') + wahl.name(*nummer)
                             : Text(739))
                  << '\n';
        }
        for (int a = 0; a < wahl.MaterialAnzahl(); ++a)
            k.out << "material:\t" << a << '\t' << wahl.name(a) << '\n';
        return Exit::Ok;
    });
}

}  // namespace orvo::cli
