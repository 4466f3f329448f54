// orvocli's first commands, run in-process as a script would call them.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "CliRun.h"
#include "TestSupport.h"
#include "base/Einstellungen.h"
#include "bus/sim/BusDescription.h"
#include "cli/Arguments.h"

using namespace orvo;

namespace {

using test::Lauf;

// Runs orvocli with exactly the given arguments: unlike the bus fixture, it adds no --sim, --lang
// or --trace.
Lauf orvocli(const QStringList& argumente) {
    return test::orvocliAusfuehren(argumente);
}

// On failure, ASSERT_TRUE in a void helper returns from the helper only. The test goes on with a
// fatal failure recorded.
void schreiben(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class Cli : public ::testing::Test {
  protected:
    test::ServiceFixture services;
};

}  // namespace

// The language comes from --lang when it is given, otherwise from the stored setting, and is
// English when nothing is stored. Storing CZH through Einstellungen changes the language of the
// next run without any option.
TEST_F(Cli, TextByOffsetInTheChosenOrStoredLanguage) {
    EXPECT_EQ(orvocli({"--lang", "DEU", "text", "714"}).out,
              QStringLiteral("Falsche Zahleneingabe!\n"));
    EXPECT_EQ(orvocli({"text", "714"}).out, QStringLiteral("Invalid number!\n"))
        << "English when none is stored";
    EXPECT_EQ(orvocli({"text", "994"}).out, QStringLiteral("hand-held series Pamo && Kelt\n"));
    Einstellungen::SpracheSchreiben(QStringLiteral("CZH"));
    EXPECT_EQ(orvocli({"text", "702"}).out, QStringLiteral("Chyba\n"));
    EXPECT_EQ(orvocli({"text", "--id", "1799"}).out,
              QStringLiteral("Bitte wählen Sie die Sprache:\n"));
}

TEST_F(Cli, TextListsEveryOffsetAscending) {
    const Lauf lauf = orvocli({"--lang", "ENG", "text"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok);
    const QStringList zeilen = lauf.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Offsets run from 0 to 994, but only 330 of them hold a text, and each of those gets one
    // line.
    ASSERT_EQ(zeilen.size(), 330);
    EXPECT_EQ(zeilen.first(), QStringLiteral("0\tOrvoKonfig"));
    EXPECT_EQ(zeilen.last(), QStringLiteral("994\thand-held series Pamo && Kelt"));
    // Starting at -1 lets offset 0 pass the first check. Each following offset must be strictly
    // greater, so the list is ascending and has no duplicates.
    int vorher = -1;
    for (const QString& zeile : zeilen) {
        // section takes the part before the first tab. A line without a number there gives 0,
        // which then fails the check.
        const int offset = zeile.section(QLatin1Char('\t'), 0, 0).toInt();
        EXPECT_GT(offset, vorher);
        vorher = offset;
    }
}

// A usage error names the argument and the value that does not fit (in `nennt`, in this
// order), then gives a one-line hint, not the whole usage.
TEST_F(Cli, UsageErrorsAndMissingTexts) {
    // Each case gives the arguments, the expected exit code and the fragments the first error line
    // must contain. The instrument-dependent ranges follow from the demo bus: 13 materials give
    // indexes 0 to 12, and 2 user curves give curves 1 to 2. The last two cases are well-formed
    // but find no text, so they exit Failed rather than Usage.
    const struct {
        QStringList argumente;
        int code;
        QStringList nennt;
    } faelle[] = {
        {{}, cli::Exit::Usage, {"COMMAND", "missing"}},
        {{"bogus"}, cli::Exit::Usage, {"\"bogus\"", "unknown command"}},
        {{"--bogus", "text"}, cli::Exit::Usage, {"--bogus", "unknown option"}},
        {{"--lang", "FRA", "text", "1"}, cli::Exit::Usage, {"--lang", "DEU, ENG or CZH", "FRA"}},
        {{"--port", "0", "ports"}, cli::Exit::Usage, {"--port", "1 to 255", "\"0\""}},
        {{"ports", "--port", "256"}, cli::Exit::Usage, {"--port", "1 to 255", "\"256\""}},
        {{"text", "abc"}, cli::Exit::Usage, {"OFFSET", "abc"}},
        {{"text", "--id"}, cli::Exit::Usage, {"--id", "missing value"}},
        {{"text", "3", "--id", "4"}, cli::Exit::Usage, {"--id", "OFFSET"}},
        {{"--sim-save", "version"}, cli::Exit::Usage, {"--sim-save", "--sim FILE"}},
        {{"version", "extra"}, cli::Exit::Usage, {"\"extra\"", "too many"}},
        {{"scan", "--version"}, cli::Exit::Usage, {"scan: --version", "without a command"}},
        {{"text", "-1"}, cli::Exit::Usage, {"OFFSET", "0 to 994", "\"-1\""}},
        {{"text", "995"}, cli::Exit::Usage, {"OFFSET", "0 to 994", "\"995\""}},
        {{"text", "1000"}, cli::Exit::Usage, {"OFFSET", "1000"}},
        {{"--lang", "DEU", "text", "1714"}, cli::Exit::Usage, {"OFFSET", "1714"}},
        {{"text", "5000"}, cli::Exit::Usage, {"OFFSET", "5000"}},
        {{"alarm", "7", "2", "--horn", "maybe"},
         cli::Exit::Usage,
         {"--horn", "on or off", "maybe"}},
        {{"alarm", "7", "--min"}, cli::Exit::Usage, {"--min", "missing value"}},
        {{"alarm", "7", "--min", "10"}, cli::Exit::Usage, {"--min", "CHANNEL"}},
        {{"alarm", "7", "0"}, cli::Exit::Usage, {"CHANNEL", "1 or more", "\"0\""}},
        {{"alarm", "7", "2", "--on", "--off"}, cli::Exit::Usage, {"--off", "--on"}},
        {{"corrections", "1", "--scale", "2"}, cli::Exit::Usage, {"--scale", "CHANNEL"}},
        {{"info"}, cli::Exit::Usage, {"ADDRESS", "missing", "0 to 32767"}},
        {{"info", "32768"}, cli::Exit::Usage, {"ADDRESS", "0 to 32767", "32768"}},
        {{"info", "1", "2"}, cli::Exit::Usage, {"\"2\"", "too many"}},
        {{"moisture", "read", "3", "7"}, cli::Exit::Usage, {"CURVE", "1 to 4", "\"7\""}},
        {{"moisture", "read", "3", "1"}, cli::Exit::Usage, {"FILE", "missing"}},
        {{"moisture", "read", "3", "1", "f.lin", "--yes"}, cli::Exit::Usage, {"--yes", "unknown"}},
        {{"moisture"}, cli::Exit::Usage, {"moisture: COMMAND", "missing", "read, write"}},
        {{"curve", "bend", "1"}, cli::Exit::Usage, {"curve: COMMAND", "plot", "bend"}},
        {{"curve", "use", "9", "both"}, cli::Exit::Usage, {"CURVE", "user or standard", "both"}},
        {{"curve", "adjust", "a.lin"}, cli::Exit::Usage, {"--ref", "missing", "TSET:OHM"}},
        {{"curve", "adjust", "a.lin", "--ref", "100"}, cli::Exit::Usage, {"--ref", "\"100\""}},
        {{"curve", "plot", "a.lin", "b.jpg"}, cli::Exit::Usage, {"OUT", ".png or .svg", "b.jpg"}},
        {{"material", "3", "--favourites", "0,x"}, cli::Exit::Usage, {"--favourites", "0,x"}},
        {{"material", "3", "--favourites", "1,2,3,4,5,6,7,8,9"},
         cli::Exit::Usage,
         {"--favourites", "1 to 8"}},
        // Known only once the instrument told its materials and curves (the demo bus's
        // MF 328 at address 3 has 13 materials and 2 user curves).
        {{"material", "3", "--favourites", "0,99"},
         cli::Exit::Usage,
         {"--favourites", "0 to 12", "0,99"}},
        {{"moisture", "read", "3", "3", "f.lin"}, cli::Exit::Usage, {"CURVE", "1 to 2", "\"3\""}},
        {{"material", "3", "--free", "--favourites", "1"}, cli::Exit::Usage, {"--favourites"}},
        {{"pressure", "tare", "4", "maybe"}, cli::Exit::Usage, {"ACTION", "set or reset", "maybe"}},
        {{"ph", "print", "5", "h.pdf", "--from", "yesterday"},
         cli::Exit::Usage,
         {"--from", "ISO date", "yesterday"}},
        {{"ph", "print", "5", "h.pdf", "--margins", "5,5"}, cli::Exit::Usage, {"--margins", "5,5"}},
        {{"restore", "1", "b.json", "--force"}, cli::Exit::Usage, {"--force", "unknown"}},
        {{"text", "10"}, cli::Exit::Failed, {"no text at offset 10"}},
        {{"text", "--id", "4"}, cli::Exit::Failed, {"no text with id 4"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.argumente.join(' ').toStdString());
        const Lauf lauf = orvocli(fall.argumente);
        EXPECT_EQ(lauf.code, fall.code) << lauf.err.toStdString();
        // An error run prints nothing on stdout; everything goes to stderr.
        EXPECT_TRUE(lauf.out.isEmpty());
        const QStringList zeilen = lauf.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_TRUE(zeilen.first().startsWith(QStringLiteral("orvocli: ")));
        // Each fragment is searched from where the previous one was found, so the fragments must
        // appear in the order listed.
        qsizetype ab = 0;
        for (const QString& teil : fall.nennt) {
            ab = zeilen.first().indexOf(teil, ab);
            EXPECT_GE(ab, 0) << teil.toStdString() << " in " << zeilen.first().toStdString();
        }
        // Only usage errors are held to exactly two lines: the message, then the hint naming the
        // command's --help. The Failed cases are checked on their first line only.
        if (fall.code == cli::Exit::Usage) {
            ASSERT_EQ(zeilen.size(), 2) << "one line of hint, not the usage";
            EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("orvocli: see orvocli ")));
            EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral(" --help")));
        }
    }
}

// Every command and group of commands answers --help, wherever it stands, with exit 0 and
// lines that fit 80 columns, naming every argument and option of the command's table.
TEST_F(Cli, EveryCommandAnswersHelp) {
    // Collects the first word of each multi-word command once, so that each group's own help can
    // be checked below.
    QStringList gruppen;
    for (const cli::Befehl& b : cli::Befehle()) {
        SCOPED_TRACE(b.name.toStdString());
        const QStringList woerter = b.name.split(QLatin1Char(' '));
        if (woerter.size() > 1 && !gruppen.contains(woerter.first())) gruppen << woerter.first();
        // Here --help comes after the command's words and before any argument.
        const Lauf lauf = orvocli(woerter + QStringList{"--help"});
        EXPECT_EQ(lauf.code, cli::Exit::Ok);
        EXPECT_TRUE(lauf.err.isEmpty()) << lauf.err.toStdString();
        const QString aufruf = QStringLiteral("usage: orvocli ") + b.name;
        // The name must be followed by a space or a line end. Otherwise the help of a command
        // whose name merely begins with b.name would also count.
        EXPECT_TRUE(lauf.out.startsWith(aufruf + ' ') || lauf.out.startsWith(aufruf + '\n'))
            << lauf.out.toStdString();
        // Each positional argument must head an indented line, two spaces then its name and a
        // space. Each option must head an indented line starting with -- and its name.
        for (const cli::Positional& p : b.positionale)
            EXPECT_TRUE(lauf.out.contains(QStringLiteral("\n  ") + p.name + ' '))
                << p.name.toStdString();
        for (const cli::Option& o : b.optionen)
            EXPECT_TRUE(lauf.out.contains(QStringLiteral("\n  --") + o.name))
                << o.name.toStdString();
        EXPECT_TRUE(lauf.out.contains(QStringLiteral("\nexit codes:\n")));
        // The dummy arguments "1" and "x" need not fit the command. Identical text shows that
        // --help is answered before the arguments are checked, and from either side of the
        // command.
        EXPECT_EQ(orvocli(QStringList{"--help"} + woerter + QStringList{"1", "x"}).out, lauf.out)
            << "the same help before the command and among its arguments";
    }
    // The comparison runs both ways: a group's help lists every command under that group and none
    // outside it.
    for (const QString& gruppe : gruppen) {
        const Lauf lauf = orvocli({gruppe, "--help"});
        EXPECT_EQ(lauf.code, cli::Exit::Ok) << gruppe.toStdString();
        for (const cli::Befehl& b : cli::Befehle())
            EXPECT_EQ(lauf.out.contains(QStringLiteral("\n  ") + b.name + ' '),
                      b.name.startsWith(gruppe + ' '))
                << gruppe.toStdString() << ": " << b.name.toStdString();
    }
    // Help without a command lists every command and the exit codes 0 to 3, each on an indented
    // line.
    const Lauf alles = orvocli({"--help"});
    EXPECT_EQ(alles.code, cli::Exit::Ok);
    for (const cli::Befehl& b : cli::Befehle())
        EXPECT_TRUE(alles.out.contains(QStringLiteral("\n  ") + b.name + ' '))
            << b.name.toStdString();
    for (const char* code : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 "})
        EXPECT_TRUE(alles.out.contains(QLatin1String(code))) << "exit code" << code;
    // Splitting on newlines leaves a trailing empty string, which passes the 80-column check.
    QStringList hilfen{alles.out};
    for (const cli::Befehl& b : cli::Befehle())
        hilfen << orvocli(b.name.split(' ') + QStringList{"--help"}).out;
    for (const QString& hilfe : hilfen)
        for (const QString& zeile : hilfe.split(QLatin1Char('\n')))
            EXPECT_LE(zeile.size(), 80) << zeile.toStdString();
}

// Options, global or the command's, stand before, among or after the command's words.
TEST_F(Cli, OptionsBeforeAndAfterTheCommand) {
    // Every order, the --lang=DEU form included, must give the same German text for offset 714.
    const QStringList reihenfolgen[] = {
        {"--lang", "DEU", "text", "714"},
        {"text", "714", "--lang", "DEU"},
        {"text", "--lang", "DEU", "714"},
        {"text", "--lang=DEU", "714"},
    };
    for (const QStringList& argumente : reihenfolgen) {
        const Lauf lauf = orvocli(argumente);
        EXPECT_EQ(lauf.code, cli::Exit::Ok) << argumente.join(' ').toStdString();
        EXPECT_EQ(lauf.out, QStringLiteral("Falsche Zahleneingabe!\n"))
            << argumente.join(' ').toStdString();
    }
    // A command's own option may also stand before the command word.
    EXPECT_EQ(orvocli({"--id", "1799", "text"}).out,
              QStringLiteral("Bitte wählen Sie die Sprache:\n"));
    // A negative number is an option's value where an option wants one, else an argument.
    EXPECT_TRUE(orvocli({"text", "--id", "-3"})
                    .err.startsWith(QStringLiteral(
                        "orvocli: text: --id: expected a whole number, 0 or more, got \"-3\"")));
    // Without --id in front of it, "-3" is taken as the OFFSET argument and fails that range
    // check; it is not read as an unknown option.
    EXPECT_TRUE(
        orvocli({"text", "-3"})
            .err.startsWith(QStringLiteral(
                "orvocli: text: OFFSET: expected a whole number from 0 to 994, got \"-3\"")));
}

// Port 2 gets a stored name; the other ports show the default name text.
TEST_F(Cli, PortsWithTheirStoredNames) {
    Einstellungen::PortNameSchreiben(2, QStringLiteral("Lab bench"));
    const Lauf lauf = orvocli({"ports"});
    EXPECT_EQ(lauf.code, cli::Exit::Ok);
    EXPECT_EQ(lauf.out,
              QStringLiteral("COM1: Enter New Name\nCOM2: Lab bench\nCOM3: Enter New Name\n"));
    EXPECT_TRUE(
        orvocli({"--lang", "DEU", "ports"}).out.startsWith(QStringLiteral("COM1: Neuen Namen")))
        << "the default name is text 8 in the chosen language";
}

TEST_F(Cli, VersionNamesProgramLibraryAndBus) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("alt.json"));
    schreiben(datei, R"({"port": 1, "libraryVersion": "0x0180", "instruments": []})");
    // The description carries libraryVersion 0x0180, which the library line shows as V1.80; the
    // third line names the simulator as the bus.
    const Lauf lauf = orvocli({"--sim", datei, "version"});
    EXPECT_EQ(lauf.code, cli::Exit::Ok);
    const QStringList zeilen = lauf.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("OrvoKonfig V")));
    EXPECT_EQ(zeilen[1], QStringLiteral("KORAL32e.DLL V1.80"));
    EXPECT_EQ(zeilen[2], QStringLiteral("bus: Simulator"));
    // --version without a command is the version command, wherever the options stand.
    EXPECT_EQ(orvocli({"--sim", datei, "--version"}).out, lauf.out);
    EXPECT_EQ(orvocli({"--version", "--sim", datei}).code, cli::Exit::Ok);
}

TEST_F(Cli, NamedFilesThatCannotBeUsedFail) {
    QTemporaryDir dir;
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.json"));
    schreiben(kaputt, "{ not json");
    // Each case names a file that cannot be used: a description that is not JSON, a missing
    // description, a library path with no file behind it, and a trace path that is a directory.
    const QStringList faelle[] = {
        {"--sim", kaputt, "ports"},
        {"--sim", dir.filePath(QStringLiteral("fehlt.json")), "ports"},
        {"--library", dir.filePath(QStringLiteral("libkoral32e.so")), "version"},
        {"--trace", dir.path(), "ports"},
    };
    for (const QStringList& argumente : faelle) {
        const Lauf lauf = orvocli(argumente);
        EXPECT_EQ(lauf.code, cli::Exit::Failed) << argumente.join(' ').toStdString();
        EXPECT_TRUE(lauf.err.startsWith(QStringLiteral("orvocli: "))) << lauf.err.toStdString();
        EXPECT_TRUE(lauf.out.isEmpty()) << "nothing done on the wrong bus";
    }
    // services.messages records message boxes, and this run must show none there.
    EXPECT_TRUE(services.messages->shown.empty()) << "messages go to stderr, not to message boxes";
}

TEST_F(Cli, TraceAndSimSaveWriteTheirFiles) {
    QTemporaryDir dir;
    const QString beschreibung = dir.filePath(QStringLiteral("bus.json"));
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    schreiben(
        beschreibung,
        R"({"port": 3, "instruments": [{"address": 1, "typeId": "32500001", "clock": true}]})");

    // With --sim-save, the description file is written back with the simulator's state after the
    // run.
    const Lauf lauf = orvocli({"--sim", beschreibung, "--sim-save", "--trace", trace, "ports"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    EXPECT_EQ(lauf.out, QStringLiteral("COM3: Enter New Name\n"));

    QFile t(trace);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // Listing the ports is the only bus call of this run, so the trace holds one tab-separated
    // line.
    EXPECT_EQ(t.readAll(), QByteArray("SearchForComPorts\t1\t3\n"));

    QFile f(beschreibung);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString fehler;
    const auto gespeichert = sim::BeschreibungLesen(f.readAll(), &fehler);
    ASSERT_TRUE(gespeichert) << fehler.toStdString();
    ASSERT_EQ(gespeichert->instruments.size(), 1u);
    // The instrument's extra "clock" key survives the save, and the saved port list comes from the
    // description's "port": 3.
    EXPECT_TRUE(gespeichert->instruments[0].json.value(QStringLiteral("clock")).toBool());
    EXPECT_EQ(gespeichert->ports, std::vector<int>{3});
}
