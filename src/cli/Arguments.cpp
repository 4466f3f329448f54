/*
 * Turns a command line into a checked command and its arguments, and writes the help, both from
 * the table of Befehl entries. Lesen parses twice. The first parse uses every option of every
 * command, only to find the command among the positionals. The second uses just the global options
 * and that command's own, so another command's option is refused as unknown. pruefen then checks
 * each value against its Wertart and fills an Eingabe. Negative numbers are marked before parsing
 * and unmarked in positionaleVon, so both parses must get the same marked list.
 */
#include "cli/Arguments.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include "cli/Cli.h"

namespace orvo::cli {
namespace {

// Width of the help text: umbrechen starts a new line before any word that would end past this
// column.
constexpr int Breite = 80;
constexpr int Spalte = 20;  // where the descriptions of a list begin

// The parser reads "-5" as an option; where no option wants it as its value, it is a
// positional number. Such arguments carry this mark through the parser.
const QChar Zahlmarke(0xFDD0);

// Puts Zahlmarke in front of each argument that starts like a negative number, except the value
// right after a "--NAME" whose option takes one, and anything after a bare "--". The previous
// element is looked up in the marked list, so a marked value never passes for an option name.
// Example: with mitWert {"port"}, {"--port","-5","-7"} becomes {"--port","-5", mark+"-7"}: "-5"
// follows a value option, while "-7" follows "-5".
QStringList zahlenMarkieren(const QStringList& argumente, const QStringList& mitWert) {
    // A dash, an optional dot, then a digit: "-5", "-.5" and "-3x" match, "--5" and "-x" do not.
    static const QRegularExpression negativ(QStringLiteral("^-\\.?\\d"));
    QStringList markiert;
    bool nurPositionale = false;
    for (const QString& a : argumente) {
        const bool wertVorher = !markiert.isEmpty() && !nurPositionale &&
                                markiert.last().startsWith(QLatin1String("--")) &&
                                mitWert.contains(markiert.last().mid(2));
        markiert << (!nurPositionale && !wertVorher && negativ.match(a).hasMatch() ? Zahlmarke + a
                                                                                   : a);
        // The "--" itself is not marked, since the pattern does not match it; only the arguments
        // after it are left alone.
        if (a == QLatin1String("--")) nurPositionale = true;
    }
    return markiert;
}

// Gives the positionals as they were typed; the mark is removed only at the front, where
// zahlenMarkieren put it.
QStringList positionaleVon(const QCommandLineParser& p) {
    QStringList liste = p.positionalArguments();
    for (QString& a : liste)
        if (a.startsWith(Zahlmarke)) a.remove(0, 1);
    return liste;
}

// Reads the command line with these options; false after an error.
bool parsen(QCommandLineParser& p, const std::vector<const Option*>& optionen,
            const QStringList& markiert) {
    // In this mode "-port 3" is read like "--port 3", so one or two dashes both name a long
    // option.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option* o : optionen)
        p.addOption(QCommandLineOption(o->name, o->hilfe, o->wertName));
    // QCommandLineParser::parse treats the first element as the program name, so one is put in
    // front.
    return p.parse(QStringList{QStringLiteral("orvocli")} + markiert);
}

// Pointers into the static global list and into `weitere`; they are valid only while `weitere`
// lives.
std::vector<const Option*> globaleUnd(const std::vector<Option>& weitere) {
    std::vector<const Option*> liste;
    for (const Option& o : GlobaleOptionen()) liste.push_back(&o);
    for (const Option& o : weitere) liste.push_back(&o);
    return liste;
}

// Every option of every command once, to find the command among the arguments.
std::vector<const Option*> alleOptionen(const std::vector<Befehl>& befehle) {
    // The first option of a name wins. A later option of the same name is not added again, so the
    // parser sees each name once, and that first entry decides whether it takes a value.
    std::vector<const Option*> liste = globaleUnd({});
    for (const Befehl& b : befehle)
        for (const Option& o : b.optionen)
            if (std::none_of(liste.begin(), liste.end(),
                             [&o](const Option* da) { return da->name == o.name; }))
                liste.push_back(&o);
    return liste;
}

// Names of the options that take a value, so that zahlenMarkieren leaves their negative values
// unmarked.
QStringList wertOptionen(const std::vector<const Option*>& optionen) {
    QStringList namen;
    for (const Option* o : optionen)
        if (!o->schalter()) namen << o->name;
    return namen;
}

// The command the positionals begin with, and how many words its name takes; of the forms
// of one name the one whose option is given, else the one without.
std::pair<const Befehl*, int> suchen(const std::vector<Befehl>& befehle,
                                     const QStringList& positionale, const QCommandLineParser& p) {
    // Two-word names ("curve write") are tried before one-word ones, so "curve write 5" finds the
    // sub-command rather than a command named just "curve".
    for (int woerter = 2; woerter >= 1; --woerter) {
        const QString name = positionale.mid(0, woerter).join(QLatin1Char(' '));
        // With a single positional the two-word name would equal the one-word name, so that round
        // is skipped.
        if (positionale.size() < woerter) continue;
        const Befehl* ohneForm = nullptr;
        for (const Befehl& b : befehle) {
            if (b.name != name) continue;
            // Among the entries of one name, the first whose form option is set is returned at
            // once. The first entry without a form is kept as the fallback and is used only when
            // no form option is set.
            if (b.form.isEmpty())
                ohneForm = ohneForm ? ohneForm : &b;
            else if (p.isSet(b.form))
                return {&b, woerter};
        }
        if (ohneForm) return {ohneForm, woerter};
    }
    // No name matched at either length; Lesen then writes help or tells a missing or unknown
    // command.
    return {nullptr, 0};
}

// The sub-commands of a group ("curve": read, write, ...); empty for no group.
QStringList unterbefehle(const std::vector<Befehl>& befehle, const QString& gruppe) {
    QStringList namen;
    for (const Befehl& b : befehle)
        if (b.name.startsWith(gruppe + QLatin1Char(' '))) namen << b.name.section(' ', 1);
    return namen;
}

QString oderListe(const QStringList& woerter) {
    // Example: {"DEU","ENG","CZH"} gives "DEU, ENG or CZH"; one word stands alone, and no words
    // give an empty string.
    if (woerter.size() < 2) return woerter.join(QString());
    return woerter.mid(0, woerter.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           woerter.last();
}

// Words wrapped to the width; the first line goes on from `ersterEinzug`, the others are
// indented by `einzug`.
void umbrechen(QTextStream& out, const QStringList& woerter, int einzug, int ersterEinzug) {
    // `spalte` is the column after the last character written. A word stays on the line while one
    // space plus the word still fits within Breite. Example: at column 70 a 10-letter word needs
    // 81 columns and moves to the next line.
    int spalte = ersterEinzug;
    bool zeilenanfang = true;
    for (const QString& wort : woerter) {
        // A line never breaks before its first word, so a word wider than the space overflows
        // rather than leaving an empty line.
        if (!zeilenanfang && spalte + 1 + wort.size() > Breite) {
            out << '\n' << QString(einzug, QLatin1Char(' '));
            spalte = einzug;
            zeilenanfang = true;
        }
        if (!zeilenanfang) {
            out << ' ';
            ++spalte;
        }
        out << wort;
        spalte += static_cast<int>(wort.size());
        zeilenanfang = false;
    }
    // The newline is written even when there are no words.
    out << '\n';
}

void umbrechen(QTextStream& out, const QString& text, int einzug, int ersterEinzug) {
    // SkipEmptyParts drops the empty words, so runs of spaces collapse into one.
    umbrechen(out, text.split(QLatin1Char(' '), Qt::SkipEmptyParts), einzug, ersterEinzug);
}

// One entry of a list: the name, and its description from the second column on.
void eintrag(QTextStream& out, const QString& links, const QString& rechts) {
    out << "  " << links;
    int spalte = 2 + static_cast<int>(links.size());
    // A name of 18 or more characters would leave no space before the description, so the
    // description starts on its own line at column Spalte. Example: "--sim FILE" (10 characters)
    // ends at column 12 and is padded with 8 spaces; after a break, 20 spaces are written.
    if (spalte + 1 > Spalte) {
        out << '\n';
        spalte = 0;
    }
    out << QString(Spalte - spalte, QLatin1Char(' '));
    umbrechen(out, rechts, Spalte, Spalte);
}

QString beschreibung(const QString& hilfe, const Wertart& art) {
    // Example: a port option gets its help followed by ": a whole number from 1 to 255"; a Wertart
    // without an expected text adds nothing.
    return art.erwartet.isEmpty() ? hilfe : hilfe + QStringLiteral(": ") + art.erwartet;
}

QString optionText(const Option& o) {
    // A switch shows as "--help", an option with a value as "--port N".
    return QStringLiteral("--") + o.name +
           (o.schalter() ? QString() : QLatin1Char(' ') + o.wertName);
}

// Written at the end of both the general help and each command's help.
void exitCodes(QTextStream& out) {
    out << "exit codes:\n";
    eintrag(out, QStringLiteral("0"), QStringLiteral("done"));
    eintrag(out, QStringLiteral("1"), QStringLiteral("failed: bus, instrument or file"));
    eintrag(out, QStringLiteral("2"), QStringLiteral("usage: wrong arguments"));
    eintrag(out, QStringLiteral("3"), QStringLiteral("refused by a guard, as the page refuses"));
}

// The name as the list of commands shows it, with the option of its form.
QString befehlsName(const Befehl& b) {
    // When `form` names none of the command's options, the bare name is shown.
    for (const Option& o : b.optionen)
        if (o.name == b.form) return b.name + QLatin1Char(' ') + optionText(o);
    return b.name;
}

// The form's option is already part of the name, so it is left out of the bracketed options;
// optional positionals are bracketed too.
QString aufrufZeile(const Befehl& b) {
    QString zeile = QStringLiteral("usage: orvocli ") + befehlsName(b);
    for (const Positional& p : b.positionale)
        zeile +=
            QLatin1Char(' ') + (p.optional ? QLatin1Char('[') + p.name + QLatin1Char(']') : p.name);
    for (const Option& o : b.optionen)
        if (o.name != b.form) zeile += QStringLiteral(" [") + optionText(o) + ']';
    return zeile;
}

// An empty group lists every command; otherwise only those whose name starts with the group and a
// space.
void befehlsListe(QTextStream& out, const std::vector<Befehl>& befehle, const QString& gruppe) {
    for (const Befehl& b : befehle)
        if (gruppe.isEmpty() || b.name.startsWith(gruppe + QLatin1Char(' ')))
            eintrag(out, befehlsName(b), b.kurz);
}

void optionsListe(QTextStream& out, const std::vector<Option>& optionen) {
    for (const Option& o : optionen) eintrag(out, optionText(o), beschreibung(o.hilfe, o.art));
}

void hilfe(QTextStream& out, const std::vector<Befehl>& befehle) {
    out << "usage: orvocli [options] COMMAND [arguments] [options]\n\n";
    umbrechen(out,
              QStringLiteral("Reads and changes the settings of instruments on the bus, as the "
                             "program's pages do, and works on their files."),
              0, 0);
    out << "\ncommands:\n";
    befehlsListe(out, befehle, {});
    out << "\noptions, before or after the command:\n";
    optionsListe(out, GlobaleOptionen());
    out << '\n';
    exitCodes(out);
    out << "\norvocli COMMAND --help tells the arguments and options of a command.\n";
}

void gruppenHilfe(QTextStream& out, const std::vector<Befehl>& befehle, const QString& gruppe) {
    out << "usage: orvocli " << gruppe << " COMMAND [arguments] [options]\n\ncommands:\n";
    befehlsListe(out, befehle, gruppe);
    out << "\norvocli " << gruppe << " COMMAND --help tells the arguments and options of one.\n";
}

void befehlsHilfe(QTextStream& out, const Befehl& b) {
    // Long usage lines wrap, with the following lines indented by 8.
    umbrechen(out, aufrufZeile(b), 8, 0);
    out << '\n';
    // kurz and mehr become one sentence with a capital first letter and a final period: "every
    // setting of an instrument into one file" becomes "Every setting of an instrument into one
    // file.".
    const QString text = b.kurz + (b.mehr.isEmpty() ? QString() : QStringLiteral(". ") + b.mehr);
    const QString satz = text.left(1).toUpper() + text.mid(1);
    umbrechen(out, satz.endsWith(QLatin1Char('.')) ? satz : satz + QLatin1Char('.'), 0, 0);
    if (!b.positionale.empty()) {
        out << "\narguments:\n";
        for (const Positional& p : b.positionale)
            eintrag(out, p.name,
                    beschreibung(p.hilfe, p.art) +
                        (p.optional ? QStringLiteral(" (may be left out)") : QString()));
    }
    if (!b.optionen.empty()) {
        out << "\noptions:\n";
        optionsListe(out, b.optionen);
    }
    // The global options are written as one comma-separated wrapped list; the list is never empty,
    // so chopping the comma off the last entry is fine.
    QStringList globale;
    for (const Option& o : GlobaleOptionen()) globale << optionText(o) + QLatin1Char(',');
    globale.last().chop(1);
    out << "\nglobal options (orvocli --help):\n  ";
    // The two spaces were written just before, so the first line starts at column 2 like the lines
    // that follow.
    umbrechen(out, globale, 2, 2);
    out << '\n';
    exitCodes(out);
}

// Writes two lines on `err`: the error, with the command's name in front when there is one, and a
// pointer to the help of `hinweis`, or to the general help when it is empty. The return value is
// always the usage exit code, so callers return it directly.
int fehler(QTextStream& err, const QString& befehl, const ArgumentFehler& f,
           const QString& hinweis) {
    err << "orvocli: " << (befehl.isEmpty() ? QString() : befehl + QStringLiteral(": "))
        << f.argument << ": " << f.text << '\n'
        << "orvocli: see orvocli " << (hinweis.isEmpty() ? QString() : hinweis + QLatin1Char(' '))
        << "--help\n";
    return Exit::Usage;
}

// The checks of the table, in the order of the command line's parts.
std::optional<ArgumentFehler> pruefen(const Befehl& b, const QCommandLineParser& p,
                                      const QStringList& positionale, Eingabe& eingabe) {
    // Global options are checked along with the command's own. Every value of a repeated option
    // must pass, and all of them are stored under "--NAME". A set switch is stored with no values,
    // so Eingabe::hat still tells that it was given.
    for (const Option* o : globaleUnd(b.optionen)) {
        if (!p.isSet(o->name)) continue;
        const QStringList werte = o->schalter() ? QStringList() : p.values(o->name);
        for (const QString& wert : werte)
            if (o->art.passt && !o->art.passt(wert))
                return Erwartet(QStringLiteral("--") + o->name, o->art.erwartet, wert);
        eingabe.setzen(QStringLiteral("--") + o->name, werte);
    }
    // With too many positionals the first extra one is named: a command with two positionals given
    // three names the third.
    if (positionale.size() > static_cast<qsizetype>(b.positionale.size()))
        return ArgumentFehler{QLatin1Char('"') + positionale.at(b.positionale.size()) + '"',
                              QStringLiteral("one argument too many")};
    for (std::size_t i = 0; i < b.positionale.size(); ++i) {
        const Positional& soll = b.positionale[i];
        if (static_cast<qsizetype>(i) >= positionale.size()) {
            // Positionals are filled in order; a missing optional one ends the loop without error,
            // and every positional after it stays unset.
            if (soll.optional) break;
            return ArgumentFehler{
                soll.name, QStringLiteral("missing; expected ") +
                               (soll.art.erwartet.isEmpty() ? soll.hilfe : soll.art.erwartet)};
        }
        const QString& wert = positionale.at(static_cast<qsizetype>(i));
        if (soll.art.passt && !soll.art.passt(wert))
            return Erwartet(soll.name, soll.art.erwartet, wert);
        eingabe.setzen(soll.name, {wert});
    }
    // Holds for every command: --sim-save without --sim is a usage error.
    if (p.isSet(QStringLiteral("sim-save")) && !p.isSet(QStringLiteral("sim")))
        return ArgumentFehler{QStringLiteral("--sim-save"), QStringLiteral("needs --sim FILE")};
    // The command's own check runs last, on the filled Eingabe.
    if (b.pruefen) return b.pruefen(eingabe);
    return std::nullopt;
}

// What the parser refused: an unknown option, or one without its value.
ArgumentFehler parserFehler(const QCommandLineParser& p, const Befehl& b,
                            const QStringList& argumente) {
    // An unknown option is reported first, by the first unknown name.
    if (!p.unknownOptionNames().isEmpty())
        return {QStringLiteral("--") + p.unknownOptionNames().first(),
                QStringLiteral("unknown option")};
    // Otherwise a value option standing as the very last argument is taken to be the one without
    // its value. Any other refusal gets the parser's own text.
    for (const Option* o : globaleUnd(b.optionen))
        if (!o->schalter() && argumente.last() == QStringLiteral("--") + o->name)
            return {argumente.last(),
                    QStringLiteral("missing value; expected ") +
                        (o->art.erwartet.isEmpty() ? o->wertName : o->art.erwartet)};
    return {QStringLiteral("arguments"), p.errorText()};
}

}  // namespace

Wertart Beliebig(const QString& erwartet) {
    // There is no test, so any text passes; only the expected text is kept, for the help and
    // errors.
    return {erwartet, {}};
}

// A whole number from `von`, and up to `bis` when given. Example: Ganzzahl(1, 255) accepts "255"
// but refuses "256", "0", "1.5" and empty text, since toInt fails on the last two.
Wertart Ganzzahl(int von, std::optional<int> bis) {
    const QString erwartet = bis ? QStringLiteral("a whole number from %1 to %2").arg(von).arg(*bis)
                                 : QStringLiteral("a whole number, %1 or more").arg(von);
    return {erwartet, [von, bis](const QString& text) {
                bool ok = false;
                const int n = text.toInt(&ok);
                return ok && n >= von && (!bis || n <= *bis);
            }};
}

Wertart Wahl(const QStringList& woerter) {
    // The match is exact and case-sensitive: "deu" does not pass Wahl({"DEU","ENG","CZH"}).
    return {oderListe(woerter), [woerter](const QString& text) { return woerter.contains(text); }};
}

Wertart AdressArt() {
    return Ganzzahl(0, 32767);
}

ArgumentFehler Erwartet(const QString& argument, const QString& erwartet, const QString& wert) {
    // Example: ("--port", "a whole number from 1 to 255", "x") gives: expected a whole number from
    // 1 to 255, got "x".
    return {argument, QStringLiteral("expected %1, got \"%2\"").arg(erwartet, wert)};
}

std::optional<ArgumentFehler> NichtBeide(const Eingabe& e, const QString& a, const QString& b) {
    // The error is reported against `b`; with only one of the two given, or none, there is no
    // error.
    if (!e.hat(a) || !e.hat(b)) return std::nullopt;
    return ArgumentFehler{b, QStringLiteral("expected either %1 or %2, not both").arg(a, b)};
}

int Kontext::argumentFehler(const ArgumentFehler& f) const {
    // The command's name serves both as the prefix of the error and as the help it points to.
    return fehler(err, befehl, f, befehl);
}

const std::vector<Option>& GlobaleOptionen() {
    // Built once on the first call and kept for the rest of the program, so the pointers that
    // globaleUnd takes into it stay valid.
    static const std::vector<Option> optionen{
        {"sim", "FILE", "bus description for the simulator (default: the demo bus)"},
        {"sim-save", {}, "write the simulator's state back to the --sim FILE at the end"},
        {"library", "PATH", "absolute path of the vendor's bus library"},
        {"port", "N", "COM port (default: the stored port, else the description's)",
         Ganzzahl(1, 255)},
        {"lang", "DEU|ENG|CZH", "language of texts and messages (default: the stored one)",
         Wahl({"DEU", "ENG", "CZH"})},
        {"trace", "FILE", "append every bus request to FILE"},
        {"help", {}, "this help; after a command, the help of the command"},
        {"version", {}, "the program and bus library version, as the version command"},
    };
    return optionen;
}

// The same first parse as in Lesen, with no errors told and no special case for --version; it
// gives null when no command is named.
const Befehl* BefehlVon(const std::vector<Befehl>& befehle, const QStringList& argumente) {
    const auto optionen = alleOptionen(befehle);
    QCommandLineParser p;
    parsen(p, optionen, zahlenMarkieren(argumente, wertOptionen(optionen)));
    return suchen(befehle, positionaleVon(p), p).first;
}

std::variant<Gelesen, int> Lesen(const std::vector<Befehl>& befehle, const QStringList& argumente,
                                 QTextStream& out, QTextStream& err) {
    const auto alle = alleOptionen(befehle);
    const QStringList markiert = zahlenMarkieren(argumente, wertOptionen(alle));
    QCommandLineParser suche;
    // This parse only looks for the command; its result is ignored, and errors show up in the
    // second parse.
    parsen(suche, alle, markiert);
    const QStringList positionale = positionaleVon(suche);
    const bool hilfeGefragt = suche.isSet(QStringLiteral("help"));
    const bool versionGefragt = suche.isSet(QStringLiteral("version"));
    // "orvocli --version" is the version command.
    const auto [befehl, woerter] = positionale.isEmpty() && versionGefragt && !hilfeGefragt
                                       ? suchen(befehle, {QStringLiteral("version")}, suche)
                                       : suchen(befehle, positionale, suche);
    // No command found: writes the help for "orvocli --help" or "orvocli GROUP --help", else an
    // error. Example: "orvocli curve" says COMMAND is missing and lists the sub-commands; "orvocli
    // curve foo" says it expected one of them and got "foo".
    if (!befehl) {
        const QString erstes = positionale.value(0);
        const QStringList unter = unterbefehle(befehle, erstes);
        // The group help is written only when the group is the sole positional, so "orvocli curve
        // foo --help" is an error.
        if (hilfeGefragt && (erstes.isEmpty() || (!unter.isEmpty() && positionale.size() == 1))) {
            if (erstes.isEmpty())
                hilfe(out, befehle);
            else
                gruppenHilfe(out, befehle, erstes);
            return Exit::Ok;
        }
        if (erstes.isEmpty())
            return fehler(err, {}, {QStringLiteral("COMMAND"), QStringLiteral("missing")}, {});
        if (unter.isEmpty())
            return fehler(err, {}, {'"' + erstes + '"', QStringLiteral("unknown command")}, {});
        const QString zweites = positionale.value(1);
        return fehler(err, erstes,
                      zweites.isEmpty()
                          ? ArgumentFehler{QStringLiteral("COMMAND"),
                                           QStringLiteral("missing; expected ") + oderListe(unter)}
                          : Erwartet(QStringLiteral("COMMAND"), oderListe(unter), zweites),
                      erstes);
    }
    // --version together with any command other than version is refused.
    if (versionGefragt && befehl->name != QLatin1String("version"))
        return fehler(err, befehl->name,
                      {QStringLiteral("--version"), QStringLiteral("stands without a command")},
                      befehl->name);
    QCommandLineParser p;
    // The second parse uses only the global options and this command's own, on the same marked
    // list, so another command's option is now unknown.
    if (!parsen(p, globaleUnd(befehl->optionen), markiert))
        return fehler(err, befehl->name, parserFehler(p, *befehl, argumente), befehl->name);
    if (p.isSet(QStringLiteral("help"))) {
        // Every form of the name, so that one help tells them all.
        bool erste = true;
        for (const Befehl& b : befehle) {
            if (b.name != befehl->name) continue;
            if (!erste) out << '\n';
            befehlsHilfe(out, b);
            erste = false;
        }
        return Exit::Ok;
    }
    Gelesen gelesen{befehl, {}};
    // The command's name words are dropped before the check: "curve write 5 x" leaves {"5","x"}.
    if (const auto f = pruefen(*befehl, p, positionaleVon(p).mid(woerter), gelesen.eingabe))
        return fehler(err, befehl->name, *f, befehl->name);
    return gelesen;
}

}  // namespace orvo::cli
