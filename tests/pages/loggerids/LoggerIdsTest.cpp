// The logger-ID page's work: the words of an ID, the read with its refusals, the write
// protocol, and the .lid file written and read back.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "BusFixture.h"
#include "base/Localisation.h"
#include "bus/SubFunctions.h"
#include "pages/loggerids/LoggerIds.h"

namespace orvo {
namespace {

using test::EinGeraet;

// An instrument with `count` IDs of `length` characters.
std::string LidBus(int count, int length, const std::string& ids = "") {
    // Builds the bus JSON for instrument 1 from the count, the length and the IDs given as
    // comma-separated quoted strings.
    return EinGeraet("{}", R"("lid": {"count": )" + std::to_string(count) + R"(, "length": )" +
                               std::to_string(length) + R"(, "ids": [)" + ids + "]}, ");
}

// Ten IDs of six characters; the third is empty and several are short.
const std::string ZehnIds =
    LidBus(10, 6, R"("Hall A", "AB", "", "Roof", "x", "y", "z", "Silo 1", "Silo 2", "Dryer")");

class LoggerIdsTest : public test::SeitenTest<LoggerIdSeite> {
  protected:
    LoggerIdSeite& gelesen(const std::string& json) {
        // Opens the page for address 1 and checks that its first read succeeds.
        return seiteOeffnen(json, 1, [](LoggerIdSeite& s) { EXPECT_TRUE(s.Lesen()); });
    }
    std::vector<QByteArray>& simIds() { return bus->sim->instrument(1)->lid->ids; }
    // The words of the last write: sub-code and integer of every request after the
    // write-enable up to the end.
    std::vector<std::pair<int, std::int32_t>> woerter() const {
        std::vector<std::pair<int, std::int32_t>> w;
        // Keeps only Funktion requests above 256. It leaves out 256, which frames the write with 1
        // and 0 as the log checks below show, and 505, giving one entry per word.
        for (const sim::Anfrage& a : bus->sim->protokoll())
            if (a.function == SubFunktion::Funktion && a.wertIn > 256 && a.wertIn != 505)
                w.emplace_back(static_cast<int>(a.wertIn), a.zahlIn);
        return w;
    }
    QTemporaryDir ordner;
};

TEST(LidWoerter, PairsOfCharactersLowByteFirstAndBlankIdsAsZero) {
    struct Fall {
        const char* id;
        int laenge;
        std::vector<std::int32_t> woerter;
    };
    // Two characters per word, the first in the low byte: "AB" gives 0x41 + 0x42 × 256 = 16961,
    // and two blanks give 0x2020 = 8224. An ID of only blanks goes out as zeros. An odd length
    // puts the last character alone in a word's low byte: "ABCDE" ends with 0x0045.
    const Fall faelle[] = {
        {"AB    ", 6, {16961, 8224, 8224}},     {"      ", 6, {0, 0, 0}},
        {"AB", 6, {16961, 8224, 8224}},  // filled to its length first
        {"ABCDE", 5, {0x4241, 0x4443, 0x0045}}, {"ABCDEFG", 7, {0x4241, 0x4443, 0x4645, 0x0047}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LidWoerter(QString::fromLatin1(f.id), f.laenge), f.woerter) << f.id;
}

// Entries with a comma, a quote or any line break must be quoted to survive. A plain entry is not
// quoted, even with trailing blanks.
TEST(LidDatei, EveryEntryReadsBackAsItWasWritten) {
    const struct {
        const char* eintrag;
        bool inAnfuehrung;
    } faelle[] = {
        {"001: Hall A", false}, {"002: A,B", true},  {"003: Q\"x", true}, {"004: A\r\nB", true},
        {"005: A\nB", true},    {"006: A\rB", true}, {"007: \n", true},   {"008:     ", false},
    };
    // Lines are joined with CR LF and end with CR LF, as in a saved file; parsing must give back
    // every entry unchanged.
    QStringList zeilen, eintraege;
    for (const auto& f : faelle) {
        const QString eintrag = QString::fromLatin1(f.eintrag);
        const QString zeile = LidDateiZeile(eintrag);
        EXPECT_EQ(zeile.startsWith(QLatin1Char('"')), f.inAnfuehrung) << f.eintrag;
        zeilen << zeile;
        eintraege << eintrag;
    }
    EXPECT_EQ(
        LidDateiItems((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()),
        eintraege);
}

TEST_F(LoggerIdsTest, ReadsTheListInOnePieceAndWritesItWordByWord) {
    LoggerIdSeite& s = gelesen(ZehnIds);
    // The read pads each ID: "AB" shows with four blanks and the empty ID 3 with six.
    ASSERT_EQ(s.eintraege().size(), 10);
    EXPECT_EQ(s.eintraege().at(0), QStringLiteral("001: Hall A"));
    EXPECT_EQ(s.eintraege().at(1), QStringLiteral("002: AB    "));
    EXPECT_EQ(s.eintraege().at(2), QStringLiteral("003:       "));

    // Longer input is cut to six characters and shorter input padded; a changed entry is
    // unconfirmed until written.
    s.Aendern(0, QStringLiteral("ABCDEFGH"));
    s.Aendern(4, QStringLiteral("Q"));
    EXPECT_EQ(s.eintraege().at(0), QStringLiteral("001: ABCDEF"));
    EXPECT_EQ(s.eintraege().at(4), QStringLiteral("005: Q     "));
    EXPECT_FALSE(s.bestaetigt(0));
    std::vector<int> fortschritt;
    // Progress callback; its last value must be 100.
    EXPECT_TRUE(s.Schreiben([&](int p) { fortschritt.push_back(p); }));

    const auto w = woerter();
    // 10 IDs × 3 words gives 30, with sub-codes 257 to 286 in order: word m of ID n is 257 +
    // 3(n−1) + (m−1).
    ASSERT_EQ(w.size(), 30u);
    for (std::size_t k = 0; k < w.size(); ++k) EXPECT_EQ(w[k].first, 257 + static_cast<int>(k));
    EXPECT_EQ(w[3].second, 16961);  // ID 2: "AB", two blanks, two blanks
    EXPECT_EQ(w[4].second, 8224);
    EXPECT_EQ(w[5].second, 8224);
    EXPECT_EQ(w[6].second, 0);  // ID 3 is blank
    // Sub-code 256 frames the write, with 1 first and 0 last.
    const auto& log = bus->sim->protokoll();
    EXPECT_EQ(log.front().wertIn, 256);
    EXPECT_EQ(log.front().zahlIn, 1);
    EXPECT_EQ(log.back().wertIn, 256);
    EXPECT_EQ(log.back().zahlIn, 0);
    EXPECT_EQ(fortschritt.back(), 100);
    // The simulator now holds the written, padded IDs.
    EXPECT_EQ(simIds()[0], QByteArray("ABCDEF"));
    EXPECT_EQ(simIds()[4], QByteArray("Q     "));
    EXPECT_TRUE(s.bestaetigt(0));
    EXPECT_TRUE(meldungen().empty());

    // The read asked for count × length bytes.
    ASSERT_TRUE(s.Lesen());
    const auto bulk = test::AnfragenAn(*bus->sim, 3);
    ASSERT_EQ(bulk.size(), 1u);
    EXPECT_EQ(bulk[0].zahlIn, 60);
    EXPECT_EQ(s.eintraege().at(0), QStringLiteral("001: ABCDEF"));
}

TEST_F(LoggerIdsTest, AnOddLengthKeepsItsLastCharacter) {
    // Length 5 needs three words per ID, the last holding one character; two IDs make six words.
    LoggerIdSeite& s = gelesen(LidBus(2, 5, R"("ABCDE", "XY")"));
    s.Aendern(0, QStringLiteral("VWXYZ"));
    ASSERT_TRUE(s.Schreiben({}));
    EXPECT_EQ(woerter().size(), 6u);
    EXPECT_EQ(simIds()[0], QByteArray("VWXYZ"));
    ASSERT_TRUE(s.Lesen());
    // "XY" was not changed and reads back padded to five characters.
    EXPECT_EQ(s.eintraege(), (QStringList{"001: VWXYZ", "002: XY   "}));
}

TEST_F(LoggerIdsTest, AListThatCannotBeReadIsRefusedWithItsText) {
    struct Fall {
        std::string json;
        QString text;
        bool bulk;  // the bulk read went out
    };
    const QString probleme = QStringLiteral("Probleme mit LID-Auslesen");
    // No IDs is refused with Text(792), and the other refusals share one text. 101 × 10 = 1010
    // bytes is over the buffer, while 1 × 1001 passes, so 1001 bytes fit exactly. The status is
    // inserted before the "lid" key: -38 on 266 stops the read before the bulk request, and -38 on
    // 3 stops it after.
    const Fall faelle[] = {
        {LidBus(0, 6), Text(792), false},
        {LidBus(10, 0), probleme, false},
        {LidBus(101, 10), probleme, false},  // 1010 bytes do not fit the buffer
        {LidBus(10, 6).insert(LidBus(10, 6).find("\"lid\""), R"("status": {"266": -38}, )"),
         probleme, false},
        {LidBus(10, 6).insert(LidBus(10, 6).find("\"lid\""), R"("status": {"3": -38}, )"), probleme,
         true},
        {LidBus(1, 1001), QString(), true},  // exactly fills it
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.json);
        // Opens without reading, so each case's Lesen is the first read.
        LoggerIdSeite& s = seiteOeffnen(f.json, 1, [](LoggerIdSeite&) {});
        // A case without text must succeed; every refusal leaves the page empty, unread and not
        // writable.
        EXPECT_EQ(s.Lesen(), f.text.isEmpty());
        EXPECT_EQ(test::AnfragenAn(*bus->sim, 3).size(), f.bulk ? 1u : 0u);
        if (f.text.isEmpty()) {
            EXPECT_TRUE(meldungen().empty());
            continue;
        }
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen()[0].text, f.text);
        EXPECT_TRUE(s.eintraege().isEmpty());
        EXPECT_FALSE(s.gelesen());
        EXPECT_FALSE(s.schreibbar());
    }
}

TEST_F(LoggerIdsTest, RefusedWordsAreToldInOneMessageAndTheirIdStaysUnconfirmed) {
    LoggerIdSeite& s = gelesen(ZehnIds);
    // Refuses sub-codes 260 and 261, the first two words of ID 2 (257 + 3 = 260).
    for (int subcode : {260, 261}) bus->sim->setzeStatus(1, 248, subcode, -44);
    s.Aendern(1, QStringLiteral("NEW"));
    EXPECT_FALSE(s.Schreiben({}));
    ASSERT_EQ(meldungen().size(), 1u);
    // Both refusals come in one message, each as ID and word counted from 1.
    EXPECT_EQ(meldungen()[0].text, QStringLiteral("Fehler -44 bei 2 , 1\nFehler -44 bei 2 , 2"));
    EXPECT_FALSE(s.bestaetigt(1));
    EXPECT_TRUE(s.bestaetigt(2));                       // its words were taken
    // The last request carries 0, so the write is closed despite the failure.
    EXPECT_EQ(bus->sim->protokoll().back().zahlIn, 0);  // the write was ended
}

TEST_F(LoggerIdsTest, TheFileHoldsTheListAndReadsBackIntact) {
    LoggerIdSeite& s = gelesen(ZehnIds);
    // A comma and a quote, the two cases the file must quote.
    s.Aendern(0, QStringLiteral("A,B"));
    s.Aendern(1, QStringLiteral("Q\"x"));
    const QString pfad = ordner.filePath(QStringLiteral("ids.lid"));
    ASSERT_EQ(s.DateiSpeichern(pfad), 0);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The title sits at index 3, followed by the count, the length and the ten entries, each line
    // keeping its CR.
    const QList<QByteArray> zeilen = datei.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 17);  // 16 lines, each ended by CR LF
    EXPECT_EQ(zeilen[3], "Logger LID Strings File\r");
    EXPECT_EQ(zeilen[4], " 10 \r");
    EXPECT_EQ(zeilen[5], " 6 \r");
    // The padding stays inside the quotes, and an inner quote is doubled.
    EXPECT_EQ(zeilen[6], "\"001: A,B   \"\r");
    EXPECT_EQ(zeilen[7], "\"002: Q\"\"x   \"\r");
    EXPECT_EQ(zeilen[8], "003:       \r");

    const QStringList gespeichert = s.eintraege();
    // A fresh read first, so the loaded entries are compared with what the instrument holds.
    ASSERT_TRUE(s.Lesen());
    EXPECT_EQ(s.DateiLaden(pfad), LidDateiErgebnis::Geladen);
    EXPECT_EQ(s.eintraege(), gespeichert);
    EXPECT_TRUE(s.schreibbar());
    // Loaded entries differ from the instrument and stay unconfirmed, but the list may be written.
    EXPECT_FALSE(s.bestaetigt(0));  // not what the instrument holds
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(LoggerIdsTest, AFileThatDoesNotFitIsTold) {
    const QByteArray kopf = "OrvoKonfig\r\nday\r\ntime\r\nLogger LID Strings File\r\n";
    QByteArray eintraege;
    // %1 appears twice and both get the number as three zero-padded digits, "001: ID 001"; each
    // line is 13 bytes.
    for (int i = 1; i <= 10; ++i)
        eintraege += QStringLiteral("%1: ID %1\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool gemeldet;
        bool listeGenommen;
    };
    QByteArray falscheNummer = eintraege;
    // The third line carries number 4 instead of 3.
    falscheNummer.replace("003: ID 003", "004: ID 003");
    // A count or length unlike the instrument's, or a missing title or body, is reported and the
    // list kept. A wrong number, or left(40) (three whole entries and one byte of the fourth), is
    // reported, yet the list is taken. An empty file gives no message and keeps the list.
    const Fall faelle[] = {
        {"eight IDs", kopf + " 8 \r\n 6 \r\n" + eintraege, true, false},
        {"another length", kopf + " 10 \r\n 5 \r\n" + eintraege, true, false},
        {"a wrong number", kopf + " 10 \r\n 6 \r\n" + falscheNummer, true, true},
        {"entries missing", kopf + " 10 \r\n 6 \r\n" + eintraege.left(40), true, true},
        {"no title", " 10 \r\n 6 \r\n" + eintraege, true, false},
        {"nothing after the title", kopf, true, false},
        {"empty", QByteArray(), false, false},
        {"fitting", kopf + " 10 \r\n 6 \r\n" + eintraege, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        LoggerIdSeite& s = gelesen(ZehnIds);
        const QStringList vorher = s.eintraege();
        const QString pfad = ordner.filePath(QStringLiteral("f.lid"));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(f.inhalt);
        datei.close();
        s.DateiLaden(pfad);
        EXPECT_EQ(meldungen().size(), f.gemeldet ? 1u : 0u);
        if (f.gemeldet) {
            EXPECT_EQ(meldungen()[0].text, Text(724));
        }
        // Writing stays possible only when nothing was reported.
        EXPECT_EQ(s.schreibbar(), !f.gemeldet);
        if (!f.listeGenommen) {
            EXPECT_EQ(s.eintraege(), vorher);
        } else {
            EXPECT_EQ(s.eintraege().at(0), QStringLiteral("001: ID 001"));
        }
    }
    LoggerIdSeite& s = gelesen(ZehnIds);
    // A file that is not there gets a message titled Text(21), unlike the content errors above.
    s.DateiLaden(ordner.filePath(QStringLiteral("missing.lid")));
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].title, Text(21));
}

}  // namespace
}  // namespace orvo
