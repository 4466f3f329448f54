/*
 * Builds orvocli's command table and runs one command line against it. Ausfuehren installs a
 * CliMeldungen sink for the whole run, reads the arguments against Befehle(), and passes a read
 * command to ausfuehren. ausfuehren applies the language and decides whether the command needs a
 * bus; commands that do run inside mitBus. mitBus installs the chosen bus, picks the port and puts
 * the previous bus back afterwards. A run that would end Ok ends Failed once any warning or error
 * was shown.
 */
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
#include "cli/Arguments.h"
#include "cli/BackupCommands.h"
#include "cli/CurveCommands.h"
#include "cli/FleetCommands.h"
#include "cli/InstrumentCommands.h"
#include "cli/LoggerPhCommands.h"
#include "cli/MoistureCommands.h"
#include "cli/PageCommands.h"
#include "cli/PressureCommands.h"
#include "cli/TraceCommands.h"
#include "cli/WatchCommand.h"

namespace orvo::cli {
namespace {

// Messages the GUI would show go to stderr, after the program's name as every line orvocli
// writes there; nobody answers questions here. Remembers a warning or error, after which
// the command cannot end as done.
class CliMeldungen : public StreamMessages {
  public:
    using StreamMessages::StreamMessages;
    // Sets the flag before forwarding. The title gets the program's name in front: an empty title
    // becomes "orvocli", and "Bus" becomes "orvocli: Bus".
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override {
        if (icon == MessageIcon::Warning || icon == MessageIcon::Error) fehler = true;
        return StreamMessages::show(
            text, icon,
            title.isEmpty() ? QStringLiteral("orvocli") : QStringLiteral("orvocli: ") + title,
            buttons);
    }
    // Once set it stays set; Information and Question messages never set it. Ausfuehren reads it
    // when the command has ended.
    bool fehler = false;
};

// With neither OFFSET nor --id, lists every offset of the base language block with its text.
// OFFSET is counted from SprachBasis, while --id is absolute: if SprachBasis were 1000, offset 5
// would look up id 1005. The command's check keeps the two from being given together.
int text(Kontext& k, const Eingabe& e) {
    const bool absolut = e.hat(QStringLiteral("--id"));
    if (!absolut && !e.hat(QStringLiteral("OFFSET"))) {
        for (int offset : texts::offsets(SprachBasis))
            k.out << offset << '\t' << Text(offset) << '\n';
        return Exit::Ok;
    }
    const int nummer = absolut ? e.zahl(QStringLiteral("--id")) : e.zahl(QStringLiteral("OFFSET"));
    const auto gefunden = texts::lookup(absolut ? nummer : SprachBasis + nummer);
    if (!gefunden) {
        k.err << "orvocli: no text " << (absolut ? "with id " : "at offset ") << nummer << '\n';
        return Exit::Failed;
    }
    k.out << *gefunden << '\n';
    return Exit::Ok;
}

// Needs Bedarf::Bus, so bus() here is the one mitBus installed from the options, not necessarily
// the default.
int version(Kontext& k, const Eingabe&) {
    k.out << ProduktName() << ' ' << ProgrammVersionText() << '\n'
          << DllVersionText() << '\n'
          << "bus: " << bus().name() << '\n';
    return Exit::Ok;
}

int ports(Kontext& k, const Eingabe&) {
    for (const PortEintrag& eintrag : PortListe()) k.out << eintrag.text << '\n';
    return Exit::Ok;
}

// The program's own commands come first, then each group's commands in the order listed, so the
// table keeps that order. Each group function returns a fresh vector, so its elements can be moved
// out.
std::vector<Befehl> programmBefehle() {
    std::vector<Befehl> befehle{
        {"version", "program version and bus library version", {}, {}, version, Bedarf::Bus},
        {"ports", "the COM ports with their stored names", {}, {}, ports, Bedarf::Bus},
        {"text",
         "one text of the program's text table, or all of them (offset, tab, text)",
         // Past the block an offset would reach into the next language's texts.
         {{"OFFSET", "the text's offset in the language's block", Ganzzahl(0, texts::HighestOffset),
           true}},
         {{"id", "ID", "the text with this absolute id instead", Ganzzahl(0)}},
         text,
         Bedarf::Nichts,
         Anwendung::Kern,
         [](const Eingabe& e) { return NichtBeide(e, "OFFSET", "--id"); }},
    };
    for (auto teil : {InstrumentBefehle, SeitenBefehle, LoggerPhBefehle, KurvenBefehle,
                      FeuchteBefehle, DruckBefehle, SicherungsBefehle, FlottenBefehle,
                      WatchBefehle, NachweisBefehle})
        for (Befehl& b : teil()) befehle.push_back(std::move(b));
    return befehle;
}

BusOptionen busOptionen(const Eingabe& e) {
    BusOptionen bus;
    bus.simulatorDatei = e.text(QStringLiteral("--sim"));
    bus.bibliothek = e.text(QStringLiteral("--library"));
    bus.traceDatei = e.text(QStringLiteral("--trace"));
    return bus;
}

// Runs the command on the bus the options choose; the port as given, else the stored one,
// else the one the simulated bus hangs on.
int mitBus(const Eingabe& e, QTextStream& err, const std::function<int(int port)>& befehl) {
    const BusOptionen optionen = busOptionen(e);
    BusWahl wahl = BusErstellen(optionen);
    if (!wahl.ok) return Exit::Failed;
    // Port precedence is --port, then the stored setting. Only when that is 0 and a simulator was
    // built does the simulator's own port replace it.
    int port =
        e.hat(QStringLiteral("--port")) ? e.zahl(QStringLiteral("--port")) : Einstellungen::Port();
    if (port == 0 && wahl.simulator) port = wahl.simulator->beschreibung().port;
    // installBus hands back the bus that was installed before; it is reinstalled after the
    // command, so nothing after this call keeps using the command's bus.
    auto vorher = installBus(std::move(wahl.bus));
    int ergebnis = befehl(port);
    // Saved after the command, so the file holds the state the command left. A failed save turns
    // even a successful command into Failed.
    if (e.hat(QStringLiteral("--sim-save")) && wahl.simulator) {
        QString fehler;
        if (!wahl.simulator->speichern(optionen.simulatorDatei, &fehler)) {
            err << "orvocli: " << optionen.simulatorDatei << ": " << fehler << '\n';
            ergebnis = Exit::Failed;
        }
    }
    installBus(std::move(vorher));
    return ergebnis;
}

int ausfuehren(const Gelesen& gelesen, QTextStream& out, QTextStream& err) {
    const Befehl& b = *gelesen.befehl;
    const Eingabe& e = gelesen.eingabe;
    const QString sprache = e.text(QStringLiteral("--lang"));
    // --lang, when given, overrides the stored language for this run only.
    SpracheAnwenden(SprachBasisVonKuerzel(sprache.isEmpty() ? Einstellungen::Sprache() : sprache));
    Bedarf bedarf = b.bedarf;
    // Here the first positional argument decides: text that passes as an address means the command
    // needs an instrument on a port. Any other text, such as a file name, runs the command without
    // any bus.
    if (bedarf == Bedarf::GeraetBeiAdresse)
        bedarf =
            AdressArt().passt(e.text(b.positionale.front().name)) ? Bedarf::Geraet : Bedarf::Nichts;
    if (bedarf == Bedarf::Nichts) {
        // Without a bus the context carries port 0.
        Kontext k{out, err, 0, b.name};
        return b.ausfuehren(k, e);
    }
    return mitBus(e, err, [&](int port) {
        // Only Geraet commands need a port; Bus commands such as version and ports run even with
        // port 0.
        if (bedarf == Bedarf::Geraet && port == 0) {
            err << "orvocli: no COM port configured; give --port N\n";
            return Exit::Usage;
        }
        Kontext k{out, err, port, b.name};
        return b.ausfuehren(k, e);
    });
}

}  // namespace

const std::vector<Befehl>& Befehle() {
    // Built once, on the first call; later calls return the same vector, so references into it
    // stay valid.
    static const std::vector<Befehl> befehle = programmBefehle();
    return befehle;
}

int Ausfuehren(const QStringList& argumente, QTextStream& out, QTextStream& err) {
    auto eigene = std::make_unique<CliMeldungen>(err);
    // A reference is kept before ownership moves into installMessages; it stays valid until the
    // old sink is reinstalled.
    const CliMeldungen& meldungen = *eigene;
    auto vorher = installMessages(std::move(eigene));
    const auto gelesen = Lesen(Befehle(), argumente, out, err);
    // Lesen yields an exit code when reading the arguments already ended the run; otherwise it
    // yields the parsed command.
    const int code = std::holds_alternative<int>(gelesen)
                         ? std::get<int>(gelesen)
                         : ausfuehren(std::get<Gelesen>(gelesen), out, err);
    // One rule for every command: a warning or error told is never followed by success.
    const bool fehler = meldungen.fehler;
    installMessages(std::move(vorher));
    // Only Ok is changed; Usage, Refused and Failed pass through unchanged.
    return code == Exit::Ok && fehler ? Exit::Failed : code;
}

}  // namespace orvo::cli
