#include "cli/PageCommands.h"

#include <QMap>

#include "app/Localisation.h"
#include "app/Messages.h"
#include "cli/Cli.h"
#include "pages/alarm/Alarm.h"
#include "pages/corrections/Corrections.h"

namespace orvo::cli {
namespace {

// "--name value" and "--flag" options after the positional arguments; nothing when an
// option is unknown or lacks its value.
std::optional<QMap<QString, QString>> optionenLesen(const QStringList& args,
                                                    const QStringList& mitWert,
                                                    const QStringList& ohneWert) {
    QMap<QString, QString> optionen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (ohneWert.contains(a)) {
            optionen.insert(a, QString());
        } else if (mitWert.contains(a) && i + 1 < args.size()) {
            optionen.insert(a, args.at(++i));
        } else {
            return std::nullopt;
        }
    }
    return optionen;
}

QString aenderbar(bool ja) {
    return ja ? QStringLiteral("changeable") : QStringLiteral("fixed");
}

// What the alarm page would show of a write: the value the instrument kept.
class AusgabeAnzeige : public AlarmAnzeige {
  public:
    explicit AusgabeAnzeige(QTextStream& out) : out_(out) {}
    void wertZeigen(int, AlarmFeld feld, const QString& text) override {
        const char* name = feld == AlarmFeld::Min   ? "min"
                           : feld == AlarmFeld::Max ? "max"
                                                    : "delay";
        out_ << name << " kept by the instrument:\t" << text << '\n';
    }
    void fokus(int, AlarmFeld) override {}

  private:
    QTextStream& out_;
};

void alarmZeigen(QTextStream& out, const AlarmSeite& seite) {
    for (int r = 1; r <= seite.AlarmAnzahl(); ++r) {
        const AlarmZeile& z = seite.zeile(r);
        if (!z.gezeigt) continue;
        out << "row:\t" << r << '\t' << seite.titel(r) << '\n';
        out << "channel:\t" << z.kanal << '\n' << "address:\t" << seite.adresse(r) << '\n';
        if (z.schalter.da)
            out << "alarm:\t" << (z.schalter.wert == 1 ? "on" : "off") << '\t'
                << aenderbar(z.schalter.aenderbar) << '\n';
        if (z.min.da)
            out << "min:\t" << seite.grenzText(r, z.min.wert) << ' ' << seite.einheit(r) << '\t'
                << aenderbar(z.min.aenderbar) << '\n';
        if (z.max.da)
            out << "max:\t" << seite.grenzText(r, z.max.wert) << ' ' << seite.einheit(r) << '\t'
                << aenderbar(z.max.aenderbar) << '\n';
        if (z.delay.da)
            out << "delay:\t" << z.delay.wert << " min\t" << aenderbar(z.delay.aenderbar) << '\n';
        if (z.hupe.da)
            out << "horn:\t" << (z.hupe.wert == 1 ? "on" : "off") << '\t'
                << aenderbar(z.hupe.aenderbar) << '\n';
    }
}

}  // namespace

int Alarm(Kontext& k, const QStringList& args) {
    const auto adresse = args.size() >= 1 ? AdresseLesen(args.first()) : std::nullopt;
    bool kanalOk = args.size() >= 2;
    const int kanal = kanalOk ? args.at(1).toInt(&kanalOk) : 0;
    const auto optionen = optionenLesen(args.mid(2),
                                        {QStringLiteral("--min"), QStringLiteral("--max"),
                                         QStringLiteral("--delay"), QStringLiteral("--horn")},
                                        {QStringLiteral("--on"), QStringLiteral("--off")});
    const bool hupeOk = !optionen || !optionen->contains(QStringLiteral("--horn")) ||
                        QStringList{QStringLiteral("on"), QStringLiteral("off")}.contains(
                            optionen->value(QStringLiteral("--horn")));
    if (!adresse || (args.size() >= 2 && !kanalOk) || !optionen || !hupeOk ||
        (optionen->contains(QStringLiteral("--on")) && optionen->contains(QStringLiteral("--off"))))
        return k.falscheArgumente(QStringLiteral("alarm"));

    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    const auto geraet = GeraetOeffnen(*adresse);
    if (!geraet) return Exit::Failed;
    AlarmSeite seite(*geraet);
    const bool gefunden = seite.Aufbauen();
    if (args.size() < 2) {
        if (!gefunden) {
            Meldung(Text(732) + Text(733), MessageIcon::Information, geraet->Titel);
            return Exit::Failed;
        }
        alarmZeigen(k.out, seite);
        return Exit::Ok;
    }
    int r = 0;
    for (int i = 1; i <= seite.AlarmAnzahl(); ++i)
        if (seite.zeile(i).kanal == kanal && seite.zeile(i).gezeigt) r = i;
    if (r == 0) {
        Meldung(Text(732) + Text(733), MessageIcon::Information, geraet->Titel);
        return Exit::Failed;
    }
    // What the page would not let the user change is refused, not sent.
    const AlarmZeile& z = seite.zeile(r);
    const std::tuple<bool, bool, const char*> wuensche[] = {
        {optionen->contains(QStringLiteral("--on")) || optionen->contains(QStringLiteral("--off")),
         z.schalter.da && z.schalter.aenderbar, "the alarm switch"},
        {optionen->contains(QStringLiteral("--min")) || optionen->contains(QStringLiteral("--max")),
         z.min.da && z.min.aenderbar && z.max.da && z.max.aenderbar, "the limits"},
        {optionen->contains(QStringLiteral("--delay")), z.delay.da && z.delay.aenderbar,
         "the delay"},
        {optionen->contains(QStringLiteral("--horn")), z.hupe.da && z.hupe.aenderbar, "the horn"}};
    for (const auto& [gewuenscht, moeglich, was] : wuensche) {
        if (gewuenscht && !moeglich) {
            k.err << "orvocli: " << was << " of this channel cannot be changed\n";
            return Exit::Refused;
        }
    }
    // The page's order: the switch, the limits as a pair, the delay, the horn.
    AusgabeAnzeige anzeige(k.out);
    bool ok = true;
    if (optionen->contains(QStringLiteral("--on")) || optionen->contains(QStringLiteral("--off")))
        ok = seite.SchalterSchreiben(r, optionen->contains(QStringLiteral("--on"))) && ok;
    if (optionen->contains(QStringLiteral("--min")) ||
        optionen->contains(QStringLiteral("--max"))) {
        ok = seite.GrenzenSchreiben(
                 r, optionen->value(QStringLiteral("--min"), seite.grenzText(r, z.min.wert)),
                 optionen->value(QStringLiteral("--max"), seite.grenzText(r, z.max.wert)),
                 anzeige) &&
             ok;
    }
    if (optionen->contains(QStringLiteral("--delay")))
        ok = seite.DelaySchreiben(r, optionen->value(QStringLiteral("--delay")), anzeige) && ok;
    if (optionen->contains(QStringLiteral("--horn")))
        ok = seite.HupeSchreiben(
                 r, optionen->value(QStringLiteral("--horn")) == QLatin1String("on")) &&
             ok;
    return ok ? Exit::Ok : Exit::Failed;
}

int Korrekturen(Kontext& k, const QStringList& args) {
    const auto adresse = args.size() >= 1 ? AdresseLesen(args.first()) : std::nullopt;
    bool kanalOk = args.size() >= 2;
    const int kanal = kanalOk ? args.at(1).toInt(&kanalOk) : 0;
    const auto optionen =
        optionenLesen(args.mid(2), {QStringLiteral("--offset"), QStringLiteral("--scale")}, {});
    if (!adresse || (args.size() >= 2 && !kanalOk) || !optionen)
        return k.falscheArgumente(QStringLiteral("corrections"));

    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    const auto geraet = GeraetOeffnen(*adresse);
    if (!geraet) return Exit::Failed;
    KorrekturSeite seite(*geraet);
    seite.Lesen();
    if (args.size() < 2) {
        k.out << "poweroff:\t"
              << (seite.poff.gelesen
                      ? seite.poff.text + QStringLiteral(" min\t") + aenderbar(seite.poff.aenderbar)
                      : Text(739))
              << '\n';
        for (int i = 1; i <= seite.KorrKanalzahl(); ++i) {
            const KorrekturKanal& c = seite.kanaele[static_cast<std::size_t>(i - 1)];
            k.out << "channel:\t" << i << '\t' << geraet->Basisadresse + i - 1 << '\t'
                  << geraet->kanal(i).KanalMessartText << '\n';
            const std::tuple<const char*, const KorrekturWert*, QString> werte[] = {
                {"offset", &c.offset, QLatin1Char(' ') + geraet->kanal(i).KanalEinheitText},
                {"scale", &c.scale, QString()},
                {"surface", &c.surface, QString()}};
            for (const auto& [name, w, einheit] : werte)
                k.out << name << ":\t"
                      << (w->gelesen
                              ? w->text + einheit + QLatin1Char('\t') + aenderbar(w->aenderbar)
                              : Text(739))
                      << '\n';
        }
        return Exit::Ok;
    }
    if (kanal < 1 || kanal > geraet->Kanalzahl)
        return k.falscheArgumente(QStringLiteral("corrections"));
    const KorrekturKanal& c = seite.kanaele[static_cast<std::size_t>(kanal - 1)];
    if ((optionen->contains(QStringLiteral("--offset")) && !c.offset.aenderbar) ||
        (optionen->contains(QStringLiteral("--scale")) && !c.scale.aenderbar)) {
        k.err << "orvocli: this correction of the channel cannot be changed\n";
        return Exit::Refused;
    }
    bool ok = true;
    const auto ohneFokus = [] {};
    if (optionen->contains(QStringLiteral("--offset"))) {
        const auto text =
            seite.OffsetSchreiben(kanal, optionen->value(QStringLiteral("--offset")), ohneFokus);
        if (text) k.out << "offset:\t" << *text << '\n';
        ok = ok && text.has_value();
    }
    if (optionen->contains(QStringLiteral("--scale"))) {
        const auto text =
            seite.ScaleSchreiben(kanal, optionen->value(QStringLiteral("--scale")), ohneFokus);
        if (text) k.out << "scale:\t" << *text << '\n';
        ok = ok && text.has_value();
    }
    return ok ? Exit::Ok : Exit::Failed;
}

int Ausschalten(Kontext& k, const QStringList& args) {
    const auto adresse = args.size() == 2 ? AdresseLesen(args.first()) : std::nullopt;
    if (!adresse) return k.falscheArgumente(QStringLiteral("poweroff"));
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    const auto geraet = GeraetOeffnen(*adresse);
    if (!geraet) return Exit::Failed;
    KorrekturSeite seite(*geraet);
    seite.Lesen();
    if (!seite.poff.aenderbar) {
        k.err << "orvocli: the power-off time of this instrument cannot be changed\n";
        return Exit::Refused;
    }
    const auto text = seite.PoffSchreiben(args.at(1), [] {});
    if (!text) return Exit::Failed;
    k.out << "poweroff:\t" << *text << " min\n";
    return Exit::Ok;
}

}  // namespace orvo::cli
