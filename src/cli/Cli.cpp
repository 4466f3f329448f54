#include "cli/Cli.h"

#include <functional>
#include <optional>

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "bus/BusSetup.h"
#include "bus/BusTexts.h"
#include "bus/PortConfig.h"
#include "bus/sim/Simulator.h"
#include "cli/BackupCommands.h"
#include "cli/CurveCommands.h"
#include "cli/InstrumentCommands.h"
#include "cli/LoggerPhCommands.h"
#include "cli/MoistureCommands.h"
#include "cli/PageCommands.h"
#include "cli/PressureCommands.h"

namespace orvo::cli {
namespace {

// Messages the GUI would show go to stderr; nobody answers questions here. Remembers a
// warning or error, after which the command cannot end as done.
class CliMeldungen : public StreamMessages {
  public:
    using StreamMessages::StreamMessages;
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override {
        if (icon == MessageIcon::Warning || icon == MessageIcon::Error) fehler = true;
        return StreamMessages::show(text, icon, title, buttons);
    }
    bool fehler = false;
};

const char* const nutzung =
    "usage: orvocli [options] COMMAND [arguments]\n"
    "\n"
    "options:\n"
    "  --sim FILE        bus description for the simulator (default: the demo bus)\n"
    "  --sim-save        write the simulator's state back to the --sim FILE at the end\n"
    "  --library PATH    absolute path of the vendor's bus library\n"
    "  --port N          COM port (default: the stored port, else the description's)\n"
    "  --lang DEU|ENG|CZH  language of texts and messages (default: the stored one)\n"
    "  --trace FILE      append every bus request to FILE\n"
    "\n"
    "commands:\n"
    "  version           program version and bus library version\n"
    "  ports             the COM ports with their stored names\n"
    "  text [OFFSET]     one text of the table (OFFSET 0..994), or all of them\n"
    "  text --id ID      a text by absolute id\n"
    "  scan              search the bus: address, type id and type of each instrument\n"
    "  info ADDRESS      identity, channels and values, clock, logger and pages of one instrument\n"
    "  alarm ADDRESS     the alarm rows of an instrument\n"
    "  alarm ADDRESS CHANNEL [--on|--off] [--min X --max Y] [--delay N] [--horn on|off]\n"
    "                    change the alarm of a channel, as the alarm page does\n"
    "  corrections ADDRESS  power-off time and the corrections of every channel\n"
    "  corrections ADDRESS CHANNEL [--offset X] [--scale Y]\n"
    "                    change the corrections of a channel\n"
    "  poweroff ADDRESS MINUTES  set the auto power-off time\n"
    "  lid read ADDRESS FILE.lid  read the logger IDs and save them to a .lid file\n"
    "  lid write ADDRESS FILE.lid --yes  write the logger IDs of a .lid file\n"
    "  ph read ADDRESS [FILE.txt]  the calibration history, or save it to a text file\n"
    "  ph interval ADDRESS [DAYS]  show or set the calibration interval (0..366 days)\n"
    "  ph print ADDRESS FILE.pdf [--from DATE] [--to DATE] [--landscape] [--margins T,B,L,R]\n"
    "                              the calibration history as a printed table in a PDF file;\n"
    "                              dates as 2026-01-31 or 2026-01-31T14:30\n"
    "  curve read ADDRESS FILE.lin   read the user curve of a resistance thermometer\n"
    "  curve write ADDRESS FILE.lin --yes [--clear-corrections]\n"
    "                    write a curve file's 50 points to the instrument\n"
    "  curve use ADDRESS user|standard  switch between user and standard curve\n"
    "  curve pt100 FILE.lin | curve ni100 FILE.lin  a curve file of a standard curve\n"
    "  curve adjust --ref TSET:OHM ... [--no-limit] [--base FILE.lin] FILE.lin\n"
    "                    a curve adjusted to reference points (with a base file's references)\n"
    "  curve measure ADDRESS [--clear-corrections]  the resistance the instrument measures\n"
    "  curve plot FILE.lin OUT.png|OUT.svg  a curve file drawn against Pt100 with its reference\n"
    "                    points, and its deviation from Pt100 in kelvin\n"
    "  moisture read ADDRESS CURVE FILE   save user curve CURVE (1..4) to a curve file\n"
    "  moisture write ADDRESS CURVE FILE --yes  load a curve file into CURVE and write all curves\n"
    "  moisture factory ADDRESS --yes     write the factory settings into every user curve\n"
    "  moisture plot FILE OUT.png|OUT.svg  a moisture curve file drawn with its reference pairs\n"
    "  material ADDRESS  material choice: mode, favourites and the list of materials\n"
    "  material ADDRESS --free | --favourites M1,M2,...  free choice, or these favourites\n"
    "  pressure read ADDRESS FILE.kdm   read a pressure instrument's configuration into a file\n"
    "  pressure write ADDRESS FILE.kdm --yes  write a configuration file to the instrument,\n"
    "                    checked as the pressure page checks its boxes\n"
    "  pressure tare ADDRESS set|reset  set or reset the tare\n"
    "  backup ADDRESS FILE.json  every setting of an instrument into one file\n"
    "  diff ADDRESS FILE.json | diff FILE1.json FILE2.json\n"
    "                    one line per differing value: part, item, instrument (or first file),\n"
    "                    file\n"
    "  restore ADDRESS FILE.json --yes [--force-family]\n"
    "                    write every part that differs from the file, through the pages' checks\n";

struct Optionen {
    BusOptionen bus;
    bool simSave = false;
    std::optional<int> port;
    QString sprache;
    QStringList befehl;
};

struct Aufruf {
    QTextStream& out;
    QTextStream& err;
    Optionen optionen;
    int port = 0;

    int falscherAufruf(const QString& warum) {
        err << "orvocli: " << warum << "\n" << nutzung;
        return Exit::Usage;
    }

    // Global options come before the command.
    std::optional<int> lesen(const QStringList& argumente) {
        static const QStringList mitWert{QStringLiteral("--sim"), QStringLiteral("--library"),
                                         QStringLiteral("--port"), QStringLiteral("--lang"),
                                         QStringLiteral("--trace")};
        qsizetype i = 0;
        for (; i < argumente.size(); ++i) {
            const QString& a = argumente.at(i);
            if (!a.startsWith(QLatin1String("--"))) break;
            if (a == QLatin1String("--help")) {
                out << nutzung;
                return Exit::Ok;
            }
            if (a == QLatin1String("--sim-save")) {
                optionen.simSave = true;
                continue;
            }
            if (!mitWert.contains(a)) return falscherAufruf(QStringLiteral("unknown option ") + a);
            if (i + 1 >= argumente.size())
                return falscherAufruf(a + QStringLiteral(" needs a value"));
            const QString wert = argumente.at(++i);
            if (a == QLatin1String("--sim"))
                optionen.bus.simulatorDatei = wert;
            else if (a == QLatin1String("--library"))
                optionen.bus.bibliothek = wert;
            else if (a == QLatin1String("--trace"))
                optionen.bus.traceDatei = wert;
            else if (a == QLatin1String("--lang"))
                optionen.sprache = wert;
            else {
                bool ok = false;
                const int nummer = wert.toInt(&ok);
                if (!ok || nummer < 1 || nummer > 255)
                    return falscherAufruf(
                        QStringLiteral("--port needs a port number from 1 to 255"));
                optionen.port = nummer;
            }
        }
        optionen.befehl = argumente.mid(i);
        if (optionen.befehl.isEmpty()) return falscherAufruf(QStringLiteral("no command given"));
        if (optionen.simSave && optionen.bus.simulatorDatei.isEmpty())
            return falscherAufruf(QStringLiteral("--sim-save needs --sim FILE"));
        const QString sprache =
            optionen.sprache.isEmpty() ? Einstellungen::Sprache() : optionen.sprache;
        static const QStringList sprachen{QStringLiteral("DEU"), QStringLiteral("ENG"),
                                          QStringLiteral("CZH")};
        if (!optionen.sprache.isEmpty() && !sprachen.contains(optionen.sprache))
            return falscherAufruf(QStringLiteral("--lang takes DEU, ENG or CZH"));
        SpracheAnwenden(SprachBasisVonKuerzel(sprache));
        return std::nullopt;
    }

    int text(const QStringList& args) {
        if (args.isEmpty()) {
            for (int offset : texts::offsets(SprachBasis))
                out << offset << '\t' << Text(offset) << '\n';
            return Exit::Ok;
        }
        const bool absolut = args.first() == QLatin1String("--id");
        const QStringList rest = absolut ? args.mid(1) : args;
        bool ok = false;
        const int nummer = rest.size() == 1 ? rest.first().toInt(&ok) : 0;
        if (!ok) return falscherAufruf(QStringLiteral("text takes an offset, or --id and an id"));
        // Past the block an offset would reach into the next language's texts.
        if (!absolut && (nummer < 0 || nummer > texts::HighestOffset))
            return falscherAufruf(
                QStringLiteral("text offsets run from 0 to %1; --id takes absolute ids")
                    .arg(texts::HighestOffset));
        const auto gefunden = texts::lookup(absolut ? nummer : SprachBasis + nummer);
        if (!gefunden) {
            err << "orvocli: no text " << (absolut ? "with id " : "at offset ") << nummer << '\n';
            return Exit::Failed;
        }
        out << *gefunden << '\n';
        return Exit::Ok;
    }

    int mitBus(const std::function<int(Bus&)>& befehl) {
        BusWahl wahl = BusErstellen(optionen.bus);
        if (!wahl.ok) return Exit::Failed;
        Bus& bus = *wahl.bus;
        // The port: as given, else the stored one, else the one the simulated bus hangs on.
        port = optionen.port.value_or(Einstellungen::Port());
        if (port == 0 && wahl.simulator) port = wahl.simulator->beschreibung().port;
        auto vorher = installBus(std::move(wahl.bus));
        const int ergebnis = befehl(bus);
        if (optionen.simSave && wahl.simulator) {
            QString fehler;
            if (!wahl.simulator->speichern(optionen.bus.simulatorDatei, &fehler)) {
                err << "orvocli: " << optionen.bus.simulatorDatei << ": " << fehler << '\n';
                installBus(std::move(vorher));
                return Exit::Failed;
            }
        }
        installBus(std::move(vorher));
        return ergebnis;
    }

    int ausfuehren() {
        const QString name = optionen.befehl.first();
        const QStringList args = optionen.befehl.mid(1);
        if (name == QLatin1String("text")) return text(args);
        if (name == QLatin1String("version")) {
            if (!args.isEmpty())
                return falscherAufruf(QStringLiteral("version takes no arguments"));
            return mitBus([this](Bus& bus) {
                out << ProduktName() << ' ' << ProgrammVersionText() << '\n'
                    << DllVersionText() << '\n'
                    << "bus: " << bus.name() << '\n';
                return Exit::Ok;
            });
        }
        if (name == QLatin1String("ports")) {
            if (!args.isEmpty()) return falscherAufruf(QStringLiteral("ports takes no arguments"));
            return mitBus([this](Bus&) {
                for (const PortEintrag& eintrag : PortListe()) out << eintrag.text << '\n';
                return Exit::Ok;
            });
        }
        if (name == QLatin1String("diff") && DiffOhneGeraet(args)) {
            Kontext k{out, err, 0};
            return Diff(k, args);
        }
        if (name == QLatin1String("curve") && KurveOhneGeraet(args)) {
            Kontext k{out, err, 0};
            return Kurve(k, args);
        }
        if (name == QLatin1String("moisture") && FeuchteOhneGeraet(args)) {
            Kontext k{out, err, 0};
            return Feuchte(k, args);
        }
        // Commands that talk to instruments.
        using GeraeteBefehl = int (*)(Kontext&, const QStringList&);
        static const std::pair<const char*, GeraeteBefehl> geraeteBefehle[] = {
            {"scan", Scan},
            {"info", Info},
            {"alarm", Alarm},
            {"corrections", Korrekturen},
            {"poweroff", Ausschalten},
            {"lid", LoggerIds},
            {"ph", PhKalibrierung},
            {"curve", Kurve},
            {"moisture", Feuchte},
            {"material", Material},
            {"pressure", Druck},
            {"backup", Sichern},
            {"diff", Diff},
            {"restore", Wiederherstellen}};
        for (const auto& [befehlName, befehl] : geraeteBefehle) {
            if (name != QLatin1String(befehlName)) continue;
            return mitBus([this, befehl = befehl, &args](Bus&) {
                if (port == 0) {
                    err << "orvocli: no COM port configured; give --port N\n";
                    return Exit::Usage;
                }
                Kontext k{out, err, port};
                return befehl(k, args);
            });
        }
        return falscherAufruf(QStringLiteral("unknown command ") + name);
    }
};

}  // namespace

int Ausfuehren(const QStringList& argumente, QTextStream& out, QTextStream& err) {
    auto eigene = std::make_unique<CliMeldungen>(err);
    const CliMeldungen& meldungen = *eigene;
    auto vorher = installMessages(std::move(eigene));
    Aufruf aufruf{out, err, {}};
    const auto ende = aufruf.lesen(argumente);
    const int code = ende ? *ende : aufruf.ausfuehren();
    // One rule for every command: a warning or error told is never followed by success.
    const bool fehler = meldungen.fehler;
    installMessages(std::move(vorher));
    return code == Exit::Ok && fehler ? Exit::Failed : code;
}

}  // namespace orvo::cli
