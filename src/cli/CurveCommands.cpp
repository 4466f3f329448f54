#include "cli/CurveCommands.h"

#include <QLocale>
#include <QRegularExpression>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "cli/FileAccess.h"
#include "cli/PlotCommands.h"
#include "files/CurveFile.h"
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
    KurvenMeldungen(Messages& weiter, bool ja) : weiter_(weiter), ja_(ja) {}
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override {
        if ((!FehlerPrefix.isEmpty() && text.startsWith(FehlerPrefix)) ||
            icon == MessageIcon::Error)
            fehler = true;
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
        auto eigene = std::make_unique<KurvenMeldungen>(messages(), ja);
        meldungen_ = eigene.get();
        vorher_ = installMessages(std::move(eigene));
    }
    ~MeldungenFuerKurve() { installMessages(std::move(vorher_)); }
    MeldungenFuerKurve(const MeldungenFuerKurve&) = delete;
    MeldungenFuerKurve& operator=(const MeldungenFuerKurve&) = delete;
    bool fehler() const { return meldungen_->fehler; }

  private:
    KurvenMeldungen* meldungen_;
    std::unique_ptr<Messages> vorher_;
};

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

RtTabelle kopieTabelle(const RtKopie& kopie) {
    RtTabelle t;
    for (int i = 0; i < kopie.LinRtAnzahl; ++i)
        t.push_back({WiderstandText(kopie.LinRtWiderstand[static_cast<std::size_t>(i)]),
                     TemperaturText(kopie.LinRtTemperatur[static_cast<std::size_t>(i)])});
    return t;
}

int lesen(Kontext& k, int adresse, const QString& datei) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        RtKurve kurve(g);
        QString anzahl;
        if (!kurve.Lesen([](int, int) {}, anzahl) || kurve.LeseVerloren) return Exit::Failed;
        const RtTabelle t = kopieTabelle(kurve.kopie);
        k.out << "points:\t" << anzahl << '\n';
        if (kurve.kopie.letzteAenderung)
            k.out << "last change:\t"
                  << QLocale().toString(*kurve.kopie.letzteAenderung, QLocale::ShortFormat) << '\n';
        return dateiSchreiben(k, datei, {t, {}});
    });
}

int schreiben(Kontext& k, int adresse, const QString& name, bool ja, bool loeschen) {
    const auto datei = dateiLesen(name);
    if (!datei) return Exit::Failed;
    if (!ja) {
        k.err << "orvocli: overwriting the instrument's curve needs --yes\n";
        return Exit::Refused;
    }
    return MitGeraet(k, adresse, [&](Geraet& g) {
        const MeldungenFuerKurve meldungen(loeschen);
        RtKurve kurve(g);
        const RtPruefung pruefung = RtTabellePruefen(datei->punkte);
        const RtKurve::Freigabe freigabe = kurve.SchreibenPruefen(datei->punkte, pruefung);
        if (meldungen.fehler()) return Exit::Failed;
        if (freigabe == RtKurve::Freigabe::LoggerDaten || freigabe == RtKurve::Freigabe::Korrektur)
            return Exit::Refused;
        if (freigabe != RtKurve::Freigabe::Ja) return Exit::Failed;
        if (!kurve.Schreiben(datei->punkte, [](int) {})) return Exit::Failed;
        k.out << "written:\t" << RtPunktzahl << " points\n";
        return Exit::Ok;
    });
}

int umschalten(Kontext& k, int adresse, bool user) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        RtKurve kurve(g);
        g.CheckLoggerDaten();
        if (!kurve.UserAktivLesen()) return Exit::Failed;
        switch (kurve.Umschalten(user)) {
            case RtKurve::Umschaltung::LoggerDaten:
                return Exit::Refused;
            case RtKurve::Umschaltung::Fehler:
                return Exit::Failed;
            default:
                k.out << "curve:\t" << (user ? "user" : "standard") << '\n';
                return Exit::Ok;
        }
    });
}

int messen(Kontext& k, int adresse, bool loeschen) {
    return MitGeraet(k, adresse, [&](Geraet& g) {
        const MeldungenFuerKurve meldungen(loeschen);
        RtKurve kurve(g);
        const RtKurve::Messung m = kurve.WiderstandMessen([](float s) { Warten(s); });
        if (!m.ok) return meldungen.fehler() ? Exit::Failed : Exit::Refused;
        k.out << "resistance:\t"
              << (m.widerstand ? ErgebnisText(*m.widerstand) : QStringLiteral("---")) << '\n';
        return Exit::Ok;
    });
}

// --ref TSET:OHM ... [--no-limit] [--base FILE] FILE
int abgleichen(Kontext& k, const QStringList& args) {
    RtReferenzen refs;
    bool begrenzt = true;
    QString ziel;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--ref") && i + 1 < args.size()) {
            const QStringList teile = args.at(++i).split(QLatin1Char(':'));
            bool ok1 = false, ok2 = false;
            const double soll = teile.value(0).toDouble(&ok1);
            const double ohm = teile.value(1).toDouble(&ok2);
            if (teile.size() != 2 || !ok1 || !ok2)
                return k.falscheArgumente(QStringLiteral("curve"));
            // A reference the file cannot hold would be saved as nonsense.
            for (const auto& [wert, stellen] : {std::pair{soll, 3}, std::pair{ohm, 5}})
                if (!FestkommaText(wert, stellen)) {
                    Meldung(EigenerTextVon(EigenerText::ZahlZuGross).arg(args.at(i)),
                            MessageIcon::Warning, QString());
                    return Exit::Usage;
                }
            refs.push_back({{}, ZahlText(ohm, 5), ZahlText(soll, 3)});
        } else if (a == QLatin1String("--no-limit")) {
            begrenzt = false;
        } else if (a == QLatin1String("--base") && i + 1 < args.size()) {
            const auto basis = dateiLesen(args.at(++i));
            if (!basis) return Exit::Failed;
            refs.insert(refs.end(), basis->referenzen.begin(), basis->referenzen.end());
        } else if (!a.startsWith(QLatin1String("--")) && ziel.isEmpty()) {
            ziel = a;
        } else {
            return k.falscheArgumente(QStringLiteral("curve"));
        }
    }
    if (ziel.isEmpty() || refs.empty()) return k.falscheArgumente(QStringLiteral("curve"));
    // The most the references allow: shift, stretch, or a polynomial up to order 4.
    const auto n = static_cast<int>(refs.size());
    const RtAbgleich a = n == 1   ? Abgleich1Punkt(refs)
                         : n == 2 ? Abgleich2Punkt(refs)
                                  : Regression(std::min(n - 1, 4), refs, begrenzt);
    if (!a.tabelle) {
        Meldung(a.meldung, a.icon, QString());
        return Exit::Failed;
    }
    return dateiSchreiben(k, ziel, {*a.tabelle, refs});
}

// plot FILE.lin OUT.png|OUT.svg: without an instrument no point is marked.
int plotten(Kontext& k, const QStringList& args) {
    const auto dateien = PlotArgumente(k, QStringLiteral("curve"), args);
    if (!dateien) return Exit::Usage;
    const auto datei = dateiLesen(dateien->first);
    if (!datei) return Exit::Failed;
    return PlotSchreiben(k, RtPlot(datei->punkte, {}, datei->referenzen), dateien->second);
}

}  // namespace

bool KurveOhneGeraet(const QStringList& args) {
    const QString befehl = args.value(0);
    return befehl == QLatin1String("pt100") || befehl == QLatin1String("ni100") ||
           befehl == QLatin1String("adjust") || befehl == QLatin1String("plot");
}

int Kurve(Kontext& k, const QStringList& args) {
    const QString befehl = args.value(0);
    const QStringList rest = args.mid(1);
    const auto falsch = [&k] { return k.falscheArgumente(QStringLiteral("curve")); };
    if (befehl == QLatin1String("pt100") || befehl == QLatin1String("ni100")) {
        if (rest.size() != 1) return falsch();
        return dateiSchreiben(
            k, rest.at(0),
            {befehl == QLatin1String("pt100") ? Pt100Tabelle() : Ni100Tabelle(), {}});
    }
    if (befehl == QLatin1String("adjust")) return abgleichen(k, rest);
    if (befehl == QLatin1String("plot")) return plotten(k, rest);
    const auto adresse = rest.isEmpty() ? std::nullopt : AdresseLesen(rest.at(0));
    if (!adresse) return falsch();
    const QStringList optionen = rest.mid(1);
    if (befehl == QLatin1String("read") && optionen.size() == 1)
        return lesen(k, *adresse, optionen.at(0));
    if (befehl == QLatin1String("use") && optionen.size() == 1 &&
        (optionen.at(0) == QLatin1String("user") || optionen.at(0) == QLatin1String("standard")))
        return umschalten(k, *adresse, optionen.at(0) == QLatin1String("user"));
    const bool loeschen = optionen.contains(QStringLiteral("--clear-corrections"));
    if (befehl == QLatin1String("measure") && optionen.size() == (loeschen ? 1 : 0))
        return messen(k, *adresse, loeschen);
    if (befehl == QLatin1String("write")) {
        const bool ja = optionen.contains(QStringLiteral("--yes"));
        const QStringList dateien = optionen.filter(QRegularExpression(QStringLiteral("^[^-]")));
        if (dateien.size() == 1 && optionen.size() == 1 + ja + loeschen)
            return schreiben(k, *adresse, dateien.at(0), ja, loeschen);
    }
    return falsch();
}

}  // namespace orvo::cli
