#pragma once
// orvocli's argument layer: every command describes its arguments in one table; the command
// line is checked against that table and the help is written from it, so the two agree.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace orvo::cli {

// What a value must look like, as the help and an error say it ("a whole number from 1 to
// 4"); without a test any text passes here and the command checks it as the page does.
struct Wertart {
    QString erwartet;
    std::function<bool(const QString&)> passt;
};
Wertart Beliebig(const QString& erwartet);
Wertart Ganzzahl(int von, std::optional<int> bis = std::nullopt);
Wertart Wahl(const QStringList& woerter);
// The address of an instrument, 0..32767.
Wertart AdressArt();

struct Positional {
    QString name;  // as the help shows it: "ADDRESS"
    QString hilfe;
    Wertart art;
    bool optional = false;
};

struct Option {
    QString name;      // without the dashes
    QString wertName;  // "X"; empty for a switch
    QString hilfe;
    Wertart art{};  // of the value
    bool schalter() const { return wertName.isEmpty(); }
};

// An argument that does not fit: its name and what was expected.
struct ArgumentFehler {
    QString argument;
    QString text;
};
ArgumentFehler Erwartet(const QString& argument, const QString& erwartet, const QString& wert);

// The checked arguments of one command line: positionals under their name ("ADDRESS"),
// options under their name with the dashes ("--min"), global options among them.
class Eingabe {
  public:
    void setzen(const QString& name, const QStringList& werte) { werte_.insert(name, werte); }
    bool hat(const QString& name) const { return werte_.contains(name); }
    // The value, the last one of a repeated option; empty when absent.
    QString text(const QString& name) const {
        return werte_.value(name).isEmpty() ? QString() : werte_.value(name).last();
    }
    QStringList werte(const QString& name) const { return werte_.value(name); }
    // A whole number the table checked.
    int zahl(const QString& name) const { return text(name).toInt(); }

  private:
    QMap<QString, QStringList> werte_;
};

// Two arguments that exclude each other: the error when both are given.
std::optional<ArgumentFehler> NichtBeide(const Eingabe& e, const QString& a, const QString& b);

// Where a command prints, the port its instrument hangs on and its name for messages.
struct Kontext {
    QTextStream& out;
    QTextStream& err;
    int port;
    QString befehl;
    // Tells an argument that does not fit the instrument or the command; the usage exit.
    int argumentFehler(const ArgumentFehler& fehler) const;
};

// What a command needs before it runs: nothing, the bus, or the port open to an instrument
// (for diff only when its first argument is an address).
enum class Bedarf { Nichts, Bus, Geraet, GeraetBeiAdresse };
// The application a command needs: fonts for printing, widgets for plots.
enum class Anwendung { Kern, Schriften, Widgets };

struct Befehl {
    QString name;  // "curve write"
    QString kurz;  // a line for the list of commands
    std::vector<Positional> positionale;
    std::vector<Option> optionen;
    std::function<int(Kontext&, const Eingabe&)> ausfuehren;
    Bedarf bedarf = Bedarf::Geraet;
    Anwendung anwendung = Anwendung::Kern;
    // What the table cannot say: switches that exclude each other, options that need others.
    std::function<std::optional<ArgumentFehler>(const Eingabe&)> pruefen = {};
    QString mehr = {};  // further help
    // For a form of a name that others share ("backup --all"): the switch or option, without
    // its dashes, that chooses this form; the form without one is chosen otherwise.
    QString form = {};
};

// A checked command line: the command and its arguments.
struct Gelesen {
    const Befehl* befehl;
    Eingabe eingabe;
};

// Options every command takes, before or after it.
const std::vector<Option>& GlobaleOptionen();

// Reads a command line (without the program name) against the commands' table; after help
// or an error (told on `out` or `err`) the exit code instead.
std::variant<Gelesen, int> Lesen(const std::vector<Befehl>& befehle, const QStringList& argumente,
                                 QTextStream& out, QTextStream& err);
// The command a command line names, without checking the rest; for choosing the application.
const Befehl* BefehlVon(const std::vector<Befehl>& befehle, const QStringList& argumente);

}  // namespace orvo::cli
