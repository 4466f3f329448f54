/*
 * Runs the alarm, corrections and poweroff commands by driving AlarmSeite and KorrekturSeite on an
 * identified instrument. Without CHANNEL, alarm and corrections print the page's state as
 * tab-separated lines. With CHANNEL they refuse any requested value the page marks as fixed before
 * sending anything, then write in the page's order. Results come back through AusgabeAnzeige or
 * KorrekturErgebnis, which print the value the instrument holds afterwards. A value kept instead
 * of the typed one becomes a warning and Exit::Refused. The option rules built by kanalFuer are
 * attached to the command table.
 */
#include "cli/PageCommands.h"

#include <QMap>

#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/BusTexts.h"
#include "cli/Cli.h"
#include "pages/alarm/Alarm.h"
#include "pages/corrections/Corrections.h"

namespace orvo::cli {
namespace {

// The options that change a channel need its number.
std::function<std::optional<ArgumentFehler>(const Eingabe&)> kanalFuer(const QStringList& optionen,
                                                                       bool einSchalter = false) {
    // When asked, the check first rejects --on together with --off. It then requires CHANNEL for
    // any listed option, so "alarm 5 --min 3" with no channel fails on --min.
    return [optionen, einSchalter](const Eingabe& e) -> std::optional<ArgumentFehler> {
        if (einSchalter) {
            if (auto beide = NichtBeide(e, "--on", "--off")) return beide;
        }
        for (const QString& o : optionen)
            if (e.hat(o) && !e.hat("CHANNEL"))
                return ArgumentFehler{o, "needs the CHANNEL it changes"};
        return std::nullopt;
    };
}

Positional kanalArgument(const QString& was) {
    // CHANNEL is optional and the parser only bounds it below by 1; the upper limit is settled
    // once the instrument is known.
    return {"CHANNEL", "the channel whose " + was + " to change", Ganzzahl(1), true};
}

QString aenderbar(bool ja) {
    return ja ? QStringLiteral("changeable") : QStringLiteral("fixed");
}

int verweigert(Kontext& k, const char* was) {
    k.err << "orvocli: " << was << " cannot be changed on this instrument\n";
    return Exit::Refused;
}

// A value the instrument refused or replaced: what it kept is told, the command is refused.
int behalten(const Geraet& g, const QString& was, const QString& gehalten) {
    // The page's own warning text is filled with the value's name and the kept value, under the
    // instrument's title.
    Meldung(EigenerTextVon(EigenerText::WertBehalten).arg(was, gehalten), MessageIcon::Warning,
            g.Titel);
    return Exit::Refused;
}

// A read of the page that the instrument did not answer: reported once, as the page would.
int busFehler(const Geraet& g, std::int16_t status) {
    Meldung(BusFehlerText(status), MessageIcon::Warning, g.Titel);
    return Exit::Failed;
}

const char* feldName(AlarmFeld feld) {
    // Any field other than Min and Max is named delay.
    return feld == AlarmFeld::Min ? "min" : feld == AlarmFeld::Max ? "max" : "delay";
}

// What the alarm page would show of a write: the value the instrument holds afterwards
// (for a limit, only when the instrument changed it; its message says so on stderr). The
// page puts the focus on a box whose value the instrument did not take as typed.
class AusgabeAnzeige : public AlarmAnzeige {
  public:
    explicit AusgabeAnzeige(QTextStream& out) : out_(out) {}
    // Each shown value is printed and remembered by field, so behalten() can return the text that
    // was kept.
    void wertZeigen(int, AlarmFeld feld, const QString& text) override {
        out_ << feldName(feld) << ":\t" << text << '\n';
        gezeigt_[static_cast<int>(feld)] = text;
    }
    // Nothing is printed for an unwritten field; the failure reaches alarmAendern through the
    // boolean result of the write.
    void nichtGeschrieben(int, AlarmFeld) override {}
    // A focus request marks the field the instrument did not take as typed; a later request
    // replaces an earlier one.
    void fokus(int, AlarmFeld feld) override { behalten_ = feld; }
    // The field whose value the instrument refused or replaced, with what it kept.
    std::optional<std::pair<AlarmFeld, QString>> behalten() const {
        if (!behalten_) return std::nullopt;
        return std::pair{*behalten_, gezeigt_[static_cast<int>(*behalten_)]};
    }

  private:
    QTextStream& out_;
    std::optional<AlarmFeld> behalten_;
    // One text per AlarmFeld, indexed by the field's numeric value.
    QString gezeigt_[3];
};

void alarmZeigen(QTextStream& out, const AlarmSeite& seite) {
    // Rows are one-based; rows the page does not show are skipped.
    for (int r = 1; r <= seite.AlarmAnzahl(); ++r) {
        const AlarmZeile& z = seite.zeile(r);
        if (!z.gezeigt) continue;
        out << "row:\t" << r << '\t' << seite.titel(r) << '\n';
        out << "channel:\t" << z.kanal << '\n' << "address:\t" << seite.adresse(r) << '\n';
        const auto schalter = [&](const char* name, const AlarmTeil& t) {
            // A switch prints on only for value 1; any other value prints off.
            if (t.da)
                out << name << ":\t" << (t.wert == 1 ? "on" : "off") << '\t'
                    << aenderbar(t.aenderbar) << '\n';
        };
        const auto grenze = [&](const char* name, const AlarmTeil& t) {
            if (t.da)
                out << name << ":\t" << seite.grenzText(r, t.wert) << ' ' << seite.einheit(r)
                    << '\t' << aenderbar(t.aenderbar) << '\n';
        };
        schalter("alarm", z.schalter);
        grenze("min", z.min);
        grenze("max", z.max);
        if (z.delay.da)
            out << "delay:\t" << z.delay.wert << " min\t" << aenderbar(z.delay.aenderbar) << '\n';
        schalter("horn", z.hupe);
    }
}

int alarmAendern(Kontext& k, AlarmSeite& seite, const Eingabe& a) {
    const int kanal = a.zahl("CHANNEL");
    int r = 0;
    // The last shown row with this channel is used. With none, the same not-found message as in
    // alarm is given.
    for (int i = 1; i <= seite.AlarmAnzahl(); ++i)
        if (seite.zeile(i).kanal == kanal && seite.zeile(i).gezeigt) r = i;
    if (r == 0) {
        Meldung(Text(732) + Text(733), MessageIcon::Information, seite.geraet().Titel);
        return Exit::Failed;
    }
    // What the page would not let the user change is refused, not sent.
    const AlarmZeile& z = seite.zeile(r);
    // All refusals come before any write, so a fixed part means nothing is sent. The limits count
    // as changeable only if both min and max are, because they are written as a pair.
    const bool schalter = a.hat("--on") || a.hat("--off"),
               grenzen = a.hat("--min") || a.hat("--max");
    if (schalter && !z.schalter.aenderbar) return verweigert(k, "the alarm switch");
    if (grenzen && !(z.min.aenderbar && z.max.aenderbar)) return verweigert(k, "the limits");
    if (a.hat("--delay") && !z.delay.aenderbar) return verweigert(k, "the delay");
    if (a.hat("--horn") && !z.hupe.aenderbar) return verweigert(k, "the horn");

    // The page's order: the switch, the limits as a pair, the delay, the horn; the first
    // failure (reported once by the page's work) ends the command.
    AusgabeAnzeige anzeige(k.out);
    const auto geschaltet = [](SchaltErgebnis e) { return e.geschrieben && e.gelesen; };
    // A limit that is not given is filled with the page's text for the value read, so the pair
    // write sends it back unchanged; --max 30 alone sends the current min with 30.
    const QString minText = a.hat("--min") ? a.text("--min") : seite.grenzText(r, z.min.wert);
    const QString maxText = a.hat("--max") ? a.text("--max") : seite.grenzText(r, z.max.wert);
    // The && chain stops at the first failure, so each write runs only if all before it succeeded.
    // A switch counts as done only when it was both written and read back.
    const bool ok = (!schalter || geschaltet(seite.SchalterSchreiben(r, a.hat("--on")))) &&
                    (!grenzen || seite.GrenzenSchreiben(r, minText, maxText, anzeige)) &&
                    (!a.hat("--delay") || seite.DelaySchreiben(r, a.text("--delay"), anzeige)) &&
                    (!a.hat("--horn") ||
                     geschaltet(seite.HupeSchreiben(r, a.text("--horn") == QLatin1String("on"))));
    if (!ok) return Exit::Failed;
    // A kept value is looked at only after every write succeeded, and it turns the result into
    // Refused with the page's warning.
    if (const auto b = anzeige.behalten())
        return behalten(seite.geraet(), QLatin1String(feldName(b->first)), b->second);
    return Exit::Ok;
}

void korrekturenZeigen(QTextStream& out, const KorrekturSeite& seite) {
    const Geraet& g = seite.geraet();
    // A value not read prints Text(739) in place of value, unit and changeability.
    const auto zeile = [&out](const char* name, const KorrekturWert& w, const QString& einheit) {
        out << name << ":\t"
            << (w.gelesen ? w.text + einheit + QLatin1Char('\t') + aenderbar(w.aenderbar)
                          : Text(739))
            << '\n';
    };
    zeile("poweroff", seite.poff, QStringLiteral(" min"));
    for (int i = 1; i <= seite.KorrKanalzahl(); ++i) {
        const KorrekturKanal& c = seite.kanaele[static_cast<std::size_t>(i - 1)];
        // The address printed is Basisadresse + i - 1: with base 10, channel 3 prints 12.
        out << "channel:\t" << i << '\t' << g.Basisadresse + i - 1 << '\t'
            << g.kanal(i).KanalMessartText << '\n';
        zeile("offset", c.offset, QLatin1Char(' ') + g.kanal(i).KanalEinheitText);
        zeile("scale", c.scale, QString());
        zeile("surface", c.surface, QString());
    }
}

int alarm(Kontext& k, const Eingabe& a) {
    return MitGeraet(k, a.zahl("ADDRESS"), [&](Geraet& g) {
        AlarmSeite seite(g);
        std::int16_t fehler = 0;
        // A bus error ends the command before CHANNEL is looked at.
        const bool gefunden = seite.Aufbauen(&fehler);
        if (fehler != 0) return Exit::Failed;  // reported by the read
        // With CHANNEL the change goes ahead even when Aufbauen found nothing; alarmAendern then
        // finds no row and gives the message itself.
        if (a.hat("CHANNEL")) return alarmAendern(k, seite, a);
        if (!gefunden) {
            Meldung(Text(732) + Text(733), MessageIcon::Information, g.Titel);
            return Exit::Failed;
        }
        alarmZeigen(k.out, seite);
        return Exit::Ok;
    });
}

int korrekturen(Kontext& k, const Eingabe& a) {
    const int kanal = a.zahl("CHANNEL");
    return MitGeraet(k, a.zahl("ADDRESS"), [&](Geraet& g) {
        KorrekturSeite seite(g);
        // A nonzero status from Lesen is shown once with its bus text and ends the command as
        // Failed.
        if (const std::int16_t fehler = seite.Lesen()) return busFehler(g, fehler);
        if (!a.hat("CHANNEL")) {
            korrekturenZeigen(k.out, seite);
            return Exit::Ok;
        }
        // Here CHANNEL gets its upper bound from this instrument: 5 on a three-channel meter is an
        // argument error naming 1 to 3.
        if (kanal > g.Kanalzahl)
            return k.argumentFehler(
                Erwartet("CHANNEL", QStringLiteral("a channel from 1 to %1").arg(g.Kanalzahl),
                         a.text("CHANNEL")));
        const KorrekturKanal& c = seite.kanaele[static_cast<std::size_t>(kanal - 1)];
        if (a.hat("--offset") && !c.offset.aenderbar) return verweigert(k, "the offset");
        if (a.hat("--scale") && !c.scale.aenderbar) return verweigert(k, "the scale correction");
        // Prints what the instrument holds after a write; the first failure ends the command,
        // a value it kept refuses it.
        std::optional<std::pair<QString, QString>> gehalten;  // the value's name and what it kept
        // Prints the value after each successful write and keeps only the first value the
        // instrument held on to.
        const auto zeigen = [&](const char* name, const KorrekturErgebnis& e) {
            if (e.ok) k.out << name << ":\t" << *e.text << '\n';
            if (e.behalten && !gehalten) gehalten = std::pair{QString::fromLatin1(name), *e.text};
            return e.ok;
        };
        // The page's focus callback has nothing to focus on a terminal.
        const auto ohneFokus = [] {};
        // Offset is written before scale, and a failed offset write skips the scale write.
        const bool ok =
            (!a.hat("--offset") ||
             zeigen("offset", seite.OffsetSchreiben(kanal, a.text("--offset"), ohneFokus))) &&
            (!a.hat("--scale") ||
             zeigen("scale", seite.ScaleSchreiben(kanal, a.text("--scale"), ohneFokus)));
        if (!ok) return Exit::Failed;
        if (gehalten) return behalten(g, gehalten->first, gehalten->second);
        return Exit::Ok;
    });
}

int ausschalten(Kontext& k, const Eingabe& a) {
    return MitGeraet(k, a.zahl("ADDRESS"), [&](Geraet& g) {
        KorrekturSeite seite(g);
        if (const std::int16_t fehler = seite.Lesen()) return busFehler(g, fehler);
        // A fixed power-off time is refused before anything is written.
        if (!seite.poff.aenderbar) return verweigert(k, "the power-off time");
        const KorrekturErgebnis e = seite.PoffSchreiben(a.text("MINUTES"), [] {});
        if (!e.ok) return Exit::Failed;
        k.out << "poweroff:\t" << *e.text << " min\n";
        // The held value is printed either way; if the instrument kept a different value, the
        // warning follows and the command is Refused.
        return e.behalten ? behalten(g, QStringLiteral("poweroff"), *e.text) : Exit::Ok;
    });
}

}  // namespace

std::vector<Befehl> SeitenBefehle() {
    // The page parses these numbers itself, so the parser accepts any text for them.
    const Wertart zahl = Beliebig("a number, as the page takes it");
    return {
        {"alarm",
         "the alarm rows of an instrument; with CHANNEL, change that channel's alarm as the "
         "alarm page does",
         {AdressArgument(), kanalArgument("alarm")},
         {{"on", {}, "switch the alarm on"},
          {"off", {}, "switch the alarm off"},
          {"min", "X", "lower limit, in the channel's unit", zahl},
          {"max", "Y", "upper limit, in the channel's unit", zahl},
          {"delay", "N", "alarm delay in minutes", zahl},
          {"horn", "on|off", "the horn", Wahl({"on", "off"})}},
         alarm,
         Bedarf::Geraet,
         Anwendung::Kern,
         kanalFuer({"--on", "--off", "--min", "--max", "--delay", "--horn"}, true),
         "The limits are written as a pair; a limit left out keeps its value."},
        {"corrections",
         "power-off time and the corrections of every channel; with CHANNEL, change that "
         "channel's corrections",
         {AdressArgument(), kanalArgument("corrections")},
         {{"offset", "X", "offset correction, in the channel's unit", zahl},
          {"scale", "Y", "scale correction", zahl}},
         korrekturen,
         Bedarf::Geraet,
         Anwendung::Kern,
         kanalFuer({"--offset", "--scale"})},
        {"poweroff",
         "set the auto power-off time",
         {AdressArgument(), {"MINUTES", "the power-off time in minutes", zahl}},
         {},
         ausschalten},
    };
}

}  // namespace orvo::cli
