// orvocli's moisture and material commands, run in-process on a simulated moisture meter.
#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>

#include "CliFixture.h"
#include "base/FileFormat.h"
#include "base/Localisation.h"

using namespace orvo;

namespace {

using test::Lauf;

// Each test gets the curve file path inside the fixture's folder, so the file never outlives the
// test.
class MoistureCommands : public test::CliBusTest {
  protected:
    const QString datei = dir.filePath(QStringLiteral("kurve.lin"));
};

// extra is pasted in before "channels", so it must end with a comma and a space. The meter reports
// two user curves, each with its own fields.
std::string Feuchtemesser(const std::string& extra = {}) {
    return R"({"instruments": [{"address": 1, "typeId": "32800017", "version": 12, )" + extra +
           R"("channels": [{"kind": 16, "unit": 7, "corrections": {"offset": 0, "scale": 0}}],
        "moisture": {"groups": [7, 2, 0, 1], "userCurves": 2, "favouriteCount": 0,
                     "curves": [{"name": "Fichte", "wet": 25, "dry": 9.5, "compensation": -120,
                                 "points": [[-2, -0.5], [-1, 1]]},
                                {"name": "abc", "compensation": "wood"}]}}]})";
}

TEST_F(MoistureCommands, ACurveSavedToAFileIsWrittenIntoAnotherCurve) {
    const std::string bus = Feuchtemesser();
    // Reads curve 1, "Fichte", of the meter at address 1 into the file.
    const Lauf lesen = orvocli(bus.c_str(), {"moisture", "read", "1", "1", datei});
    ASSERT_EQ(lesen.code, cli::Exit::Ok) << lesen.err.toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file uses CRLF line ends, so splitting at '\n' leaves each line's trailing '\r', which
    // the expectations include.
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_GT(zeilen.size(), 7);
    // Line index 3 is the header that names the file's kind. Index 6 is the first point, with the
    // values -2 and -0.5 from the bus description.
    EXPECT_EQ(zeilen[3], "OrvoMc Linearisierungstabelle\r");
    EXPECT_EQ(zeilen[6], "1             -2.00         -0.50\r");

    // Writing the file into curve 2 must copy curve 1's points while keeping curve 2's own other
    // fields.
    const Lauf schreiben = orvocli(bus.c_str(), {"moisture", "write", "1", "2", datei, "--yes"});
    ASSERT_EQ(schreiben.code, cli::Exit::Ok) << schreiben.err.toStdString();
    const auto b = gespeichert();
    const sim::SimFeuchte& m = *b->instruments[0].moisture;
    EXPECT_EQ(m.kurven[1].ref, m.kurven[0].ref);
    // The first stored value is -50 held as an unsigned 16-bit word, that is 65536 - 50 = 65486.
    EXPECT_EQ(m.kurven[1].feuchte[0], 65536 - 50);
    // Curve 2's compensation was "wood" in the description and must come through unchanged.
    EXPECT_EQ(m.kurven[1].komp, 32767) << "the other fields stay";
}

TEST_F(MoistureCommands, GuardsUsageAndFilesGiveTheirExitCodes) {
    const std::string bus = Feuchtemesser();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The point line "1 nothing" has no readable values, so writing this file fails after the
    // header is accepted.
    f.write("OrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n1 nothing\r\n");
    f.close();
    struct Fall {
        QStringList befehl;
        int code;
        std::string bus;
    };
    // The cases are: no --yes is Refused; curves 3 and 5 beyond the two reported user curves are
    // Usage; the unreadable file is Failed; factory without --yes, or with logger records, is
    // Refused; failAt turns a bus failure into Failed; favourite 99 is Usage; --free with logger
    // records is Refused.
    const Fall faelle[] = {
        {{"moisture", "write", "1", "1", datei}, cli::Exit::Refused, bus},
        {{"moisture", "write", "1", "5", datei, "--yes"}, cli::Exit::Usage, bus},
        {{"moisture", "write", "1", "3", datei, "--yes"}, cli::Exit::Usage, bus},
        {{"moisture", "write", "1", "1", datei, "--yes"}, cli::Exit::Failed, bus},
        {{"moisture", "factory", "1"}, cli::Exit::Refused, bus},
        {{"moisture", "factory", "1", "--yes"},
         cli::Exit::Refused,
         Feuchtemesser(R"("logger": {"records": 3, "state": 0}, )")},
        {{"moisture", "read", "1", "1", datei},
         cli::Exit::Failed,
         Feuchtemesser(R"("failAt": [30], )")},
        {{"material", "1", "--favourites", "1,99"}, cli::Exit::Usage, bus},
        // The read-back after the count's write fails: nothing more is written.
        {{"material", "1", "--favourites", "3,11,4"},
         cli::Exit::Failed,
         Feuchtemesser(R"("failAt": [20], )")},
        {{"material", "1", "--free"},
         cli::Exit::Refused,
         Feuchtemesser(R"("logger": {"records": 3, "state": 0}, )")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.befehl.join(' ').toStdString());
        const Lauf lauf = orvocli(fall.bus.c_str(), fall.befehl);
        EXPECT_EQ(lauf.code, fall.code) << lauf.err.toStdString();
        // Every case, refusal or usage error alike, must explain itself on stderr.
        EXPECT_FALSE(lauf.err.isEmpty());
    }
}

TEST_F(MoistureCommands, AFileOfAnotherKindIsRefusedBeforeAnythingIsSent) {
    const std::string bus = Feuchtemesser();
    // The pt100 curve file is written without touching the bus, and it serves here as a file of
    // the wrong kind.
    const Lauf pt100 = orvocli(bus.c_str(), {"curve", "pt100", datei});
    ASSERT_EQ(pt100.code, cli::Exit::Ok) << pt100.err.toStdString();
    const Lauf lauf = orvocli(bus.c_str(), {"moisture", "write", "1", "2", datei, "--yes"});
    EXPECT_EQ(lauf.code, cli::Exit::Failed);
    // The message names the file as not understood, using the numbers 1 and 2.
    EXPECT_TRUE(lauf.err.contains(DateiUnverstandenMeldung(1, 2))) << lauf.err.toStdString();
    // Among the requests of function 248, the test counts a wertIn of 256 or more as a write, and
    // none may appear.
    const auto anfragen = gesendet({248});
    EXPECT_TRUE(std::none_of(anfragen.begin(), anfragen.end(), [](const test::Gesendet& g) {
        return g.wertIn >= 256;
    })) << "no write request";
    const sim::SimFeuchte& m = *gespeichert()->instruments[0].moisture;
    // Curve 2's name is still "abc", whose first two characters are packed into one word with the
    // second in the high byte.
    EXPECT_EQ(m.kurven[1].name[0], 'a' + 256 * 'b');
    const Lauf plot =
        orvocli(bus.c_str(), {"moisture", "plot", datei, dir.filePath(QStringLiteral("p.svg"))});
    // Plotting needs to understand the file as well, so the same foreign file fails there too.
    EXPECT_EQ(plot.code, cli::Exit::Failed);
}

TEST_F(MoistureCommands, FactoryWritesEveryCurve) {
    const Lauf lauf = orvocli(Feuchtemesser().c_str(), {"moisture", "factory", "1", "--yes"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    const auto gesichert = gespeichert();
    ASSERT_TRUE(gesichert);
    const sim::SimFeuchte& m = *gesichert->instruments[0].moisture;
    // The first word of the first curve's name holds 'U' in the low byte and 'S' in the high byte
    // after the factory reset.
    EXPECT_EQ(m.kurven[0].name[0], 'U' + 256 * 'S');
    EXPECT_EQ(m.kurven[1].ref[3], 450);
    EXPECT_EQ(m.kurven[0].nass, 2000);
    EXPECT_EQ(m.kurven[1].komp, 32767) << "the wood box is left as it is";
    // Only the curves the instrument reports are reset, so curve 3, index 2, keeps its value.
    EXPECT_EQ(m.kurven[2].nass, 2000) << "curves the instrument does not report stay";
}

TEST_F(MoistureCommands, MaterialListsTheChoiceAndSetsFavourites) {
    const std::string bus = Feuchtemesser();
    // Without options, the material command lists the mode and then one numbered material per
    // line.
    const Lauf liste = orvocli(bus.c_str(), {"material", "1"});
    ASSERT_EQ(liste.code, cli::Exit::Ok) << liste.err.toStdString();
    EXPECT_TRUE(liste.out.startsWith(QStringLiteral("mode:\tfree\nmaterial:\t0\th.  A\n")));
    EXPECT_TRUE(
        liste.out.endsWith(QStringLiteral("material:\t10\t.ref\nmaterial:\t11\tusr. 1\n"
                                          "material:\t12\tusr. 2\n")));

    // Setting favourites switches the mode and lists each favourite with its position, its
    // material number and its name.
    const Lauf favoriten = orvocli(bus.c_str(), {"material", "1", "--favourites", "3,11"});
    ASSERT_EQ(favoriten.code, cli::Exit::Ok) << favoriten.err.toStdString();
    EXPECT_TRUE(favoriten.out.startsWith(
        QStringLiteral("mode:\tfavourites\nfavourite:\t1\t3\th.  d\nfavourite:\t2\t11\tusr. 1\n")));
    const auto gesichert = gespeichert();
    ASSERT_TRUE(gesichert);
    const sim::SimFeuchte& m = *gesichert->instruments[0].moisture;
    // The count and the list are stored separately, and both must match the two numbers given.
    EXPECT_EQ(m.favoritenzahl, 2);
    EXPECT_EQ(m.favoriten[1], 11);
}

}  // namespace
