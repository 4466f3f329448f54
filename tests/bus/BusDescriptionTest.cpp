// Reading bus descriptions: defaults, accepted spellings and malformed files.
#include <gtest/gtest.h>

#include "bus/sim/BusDescription.h"

using namespace orvo::sim;

// The description gives only port, libraryVersion and two instruments, so every other field must
// come from a default. The two typeId spellings, bare hex and 0x-prefixed hex, must read the same
// way.
TEST(BusDescription, DefaultsAndNumberSpellings) {
    QString fehler;
    // BeschreibungLesen takes the JSON text and a pointer to an error string. Its result tests
    // false on failure and dereferences to the description on success. This is why the test prints
    // fehler only when the ASSERT fails.
    const auto b = BeschreibungLesen(R"({"port": 4, "libraryVersion": "0x0213",
        "instruments": [{"address": 3, "typeId": "3250ABCD"}, {"address": 9, "typeId": "0xB0000001"}]})",
                                     &fehler);
    ASSERT_TRUE(b) << fehler.toStdString();
    // With no "ports" key the port list holds just the bus port: port 4 gives {4}.
    EXPECT_EQ(b->ports, std::vector<int>{4}) << "without a list only the bus port exists";
    EXPECT_EQ(b->speed, 4800);
    // The string "0x0213" is read as hex, so the version is 0x0213 (531), not a decimal number.
    EXPECT_EQ(b->libraryVersion, 0x0213);
    EXPECT_EQ(b->requestMs, 0);
    ASSERT_EQ(b->instruments.size(), 2u);
    // "3250ABCD" has no 0x prefix and is still read as hex, giving 0x3250ABCD.
    EXPECT_EQ(b->instruments[0].typeId, 0x3250ABCDu);
    EXPECT_EQ(b->instruments[1].typeId, 0xB0000001u);
    EXPECT_EQ(b->instruments[0].kanalzahl(), 1) << "an instrument has at least one channel";
    EXPECT_FALSE(b->instruments[0].silent);
}

// Each case is wrong in a different way: empty text, a top-level array, truncated JSON, wrong
// value types, out-of-range numbers, a missing address or typeId, and malformed
// "function:selector" status keys. Other cases cover a failAt that is not a list of positive
// integers and bad lid, ph and moisture parts. Port 0 and speed 9600 are refused, while 4800 and
// 3840 are accepted elsewhere.
TEST(BusDescription, MalformedDescriptionsAreRefusedWithAReason) {
    const char* const faelle[] = {
        "",
        "[1, 2]",
        R"({"port": 2,)",
        R"({"port": "two"})",
        R"({"port": 0})",
        R"({"speed": 9600})",
        R"({"ports": "1,2"})",
        R"({"ports": [1, -4]})",
        R"({"libraryVersion": "0xZZ"})",
        R"({"instruments": {}})",
        R"({"instruments": [{"typeId": "32500001"}]})",
        R"({"instruments": [{"address": 1}]})",
        R"({"instruments": [{"address": 1, "typeId": "not hex"}]})",
        R"({"instruments": [{"address": 1.5, "typeId": "1"}]})",
        R"({"instruments": [{"address": 70000, "typeId": "1"}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "silent": "yes"}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "channels": [{"value": "hot"}]}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "channels": [{"decimals": 12}]}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "status": {"x": -38}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "status": {"0": -40000}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "status": {"32:x": -38}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "status": {"32:1:2": -38}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "failAt": 3}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "failAt": [0]}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "failAt": [2.5]}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "failStatus": 40000}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "logger": {"capacity": -1}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "lid": {"count": 2000, "length": 1000}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "ph": {"interval": 400}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "ph": {"history": 3}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "moisture": []}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "moisture": {"curves": [1]}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1",
            "moisture": {"curves": [{"points": [[1]]}]}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1",
            "moisture": {"curves": [{"compensation": "oak"}]}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1",
            "moisture": {"favourites": [1, 2, 3, 4, 5, 6, 7, 8, 9]}}]})",
        // Beyond single precision: it would be written back as infinity, which reads no more.
        R"({"instruments": [{"address": 1, "typeId": "1", "rtCurve": {"resistance": 1.5e44}}]})",
        R"({"instruments": [{"address": 1, "typeId": "1", "rtCurve": {"points": [[1e39, 0]]}}]})",
    };
    // Every case is checked on its own and printed on failure. A refusal must both return nothing
    // and leave a non-empty reason.
    for (const char* json : faelle) {
        QString fehler;
        EXPECT_FALSE(BeschreibungLesen(QByteArray(json), &fehler)) << json;
        EXPECT_FALSE(fehler.isEmpty()) << json;
    }
}

// The demo must have instruments, and BeschreibungLesen must accept the text that
// BeschreibungSchreiben produces from it.
TEST(BusDescription, DemoBusIsValid) {
    const BusBeschreibung demo = DemoBeschreibung();
    EXPECT_FALSE(demo.instruments.empty());
    QString fehler;
    EXPECT_TRUE(BeschreibungLesen(BeschreibungSchreiben(demo), &fehler)) << fehler.toStdString();
}

// The moisture values are stored as scaled integers. Internal -1.5 becomes -150, wet 21.5 becomes
// 2150 and point moisture 2 becomes 200. Negative values are kept as 16-bit two's complement:
// compensation -30 becomes 65506, and point reference -0.49 becomes -49, which is 65487. The name
// "Buche" packs two characters per int32, with the first character in the low byte. Compensation
// "wood" becomes 32767.
TEST(BusDescription, TheMoisturePartSurvivesASave) {
    QString fehler;
    const auto b = BeschreibungLesen(R"({"instruments": [{"address": 1, "typeId": "32800001",
        "moisture": {"groups": [7, 2, 0, 1], "userCurves": 3, "lastChange": 46300.25,
                     "internal": -1.5, "settle": 3, "favourites": [4, 11], "favouriteCount": 1,
                     "curves": [{"name": "Buche", "wet": 21.5, "dry": 8, "compensation": -30,
                                 "points": [[-0.49, -0.5], [1, 2]]},
                                {"compensation": "wood"}]}}]})",
                                     &fehler);
    ASSERT_TRUE(b) << fehler.toStdString();
    // The moisture part is written and read again, so each conversion above must also work
    // backwards.
    const auto wieder = BeschreibungLesen(BeschreibungSchreiben(*b), &fehler);
    ASSERT_TRUE(wieder) << fehler.toStdString();
    // The same expectations run on the first read and on the re-read, so any loss in
    // BeschreibungSchreiben shows up as a failure on the second pass.
    for (const BusBeschreibung* d : {&*b, &*wieder}) {
        const SimFeuchte& f = *d->instruments[0].moisture;
        EXPECT_EQ(f.gruppen, (std::array<std::int32_t, 4>{7, 2, 0, 1}));
        EXPECT_EQ(f.kurvenzahl, 3);
        EXPECT_DOUBLE_EQ(f.letzteAenderung, 46300.25);
        EXPECT_EQ(f.interner, -150);
        EXPECT_EQ(f.beruhigt, 3);
        // favouriteCount is kept apart from the list length: two favourites are listed, the count
        // is 1, and both entries are still stored.
        EXPECT_EQ(f.favoritenzahl, 1);
        EXPECT_EQ(f.favoriten[1], 11);
        EXPECT_EQ(f.kurven[0].name, (std::array<std::int32_t, 3>{'B' + 256 * 'u', 'c' + 256 * 'h', 'e'}));
        EXPECT_EQ(f.kurven[0].nass, 2150);
        EXPECT_EQ(f.kurven[0].komp, 65536 - 30);
        EXPECT_EQ(f.kurven[0].ref[0], 65536 - 49);
        EXPECT_EQ(f.kurven[0].feuchte[1], 200);
        EXPECT_EQ(f.kurven[1].komp, 32767);
    }
}
