// The change log: its file (append, rotation, a folder that cannot be written), its table and
// CSV, and the entries that page writes, a restore and a clock set on several instruments
// leave with their values before and after and their outcome.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "BusFixture.h"
#include "backup/BackupTransfer.h"
#include "bus/Bus.h"
#include "journal/Journal.h"
#include "journal/JournalQuery.h"
#include "pages/alarm/Alarm.h"
#include "pages/corrections/Corrections.h"

namespace orvo {
namespace {

// Gives a different entry for each n. The day is 1 + n % 20, so n=2 falls on 3 March and n=21 on 2
// March. The serial is 100 + n, so n=3 gives "103", and gesendet is n itself. Every third n (0, 3,
// 6 …) is refused with 45.0 kept; the others are acknowledged with nothing kept. QTimeZone(3600)
// is an offset of +01:00 from UTC.
JournalEintrag Beispiel(int n) {
    JournalEintrag e;
    e.zeit = QDateTime(QDate(2026, 3, 1 + n % 20), QTime(9, 30, 15, 250), QTimeZone(3600));
    e.version = QStringLiteral("V1.2");
    e.benutzer = QStringLiteral("anna");
    e.typ = QStringLiteral("RT 425");
    e.typId = QStringLiteral("32500123");
    e.serie = QString::number(100 + n);
    e.adresse = 1;
    e.teil = QStringLiteral("alarm");
    e.schluessel = QStringLiteral("channel 1.max");
    e.vorher = QStringLiteral("50.0");
    e.gesendet = QString::number(n);
    e.ausgang = n % 3 == 0 ? Ausgang::Verweigert : Ausgang::Bestaetigt;
    e.behalten = n % 3 == 0 ? QStringLiteral("45.0") : QString();
    return e;
}

// The size limit fits about four lines, with two older files kept. After 30 appends there must be
// a file at pfad(2) but none at pfad(3), and the three files together hold 9 to 12 entries.
TEST(JournalFile, KeepsTheNewestEntriesInOrderAcrossRotatedFiles) {
    test::ServiceFixture dienste;
    QTemporaryDir dir;
    // Room for about four lines per file, two files moved aside.
    JournalDatei datei(dir.path(), 4 * JournalZeile(Beispiel(0)).size() + 20, 2);
    // ASSERT stops the test at the first append that fails.
    for (int n = 0; n < 30; ++n) ASSERT_TRUE(datei.anhaengen(Beispiel(n)));
    EXPECT_TRUE(QFile::exists(datei.pfad(2)));
    EXPECT_FALSE(QFile::exists(datei.pfad(3)));
    const std::vector<JournalEintrag> eintraege = datei.eintraege();
    ASSERT_GE(eintraege.size(), 9u);
    // For example, with 10 entries read back, index 0 must equal Beispiel(20) and the last must
    // equal Beispiel(29). The whole entry is compared, so every field has to survive the write and
    // the read.
    ASSERT_LE(eintraege.size(), 12u);
    // The newest last, each as it was written, the oldest dropped.
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        EXPECT_EQ(eintraege[i], Beispiel(30 - static_cast<int>(eintraege.size() - i))) << i;
    // One JSON object per line, the time with its offset.
    QFile f(datei.pfad());
    // pfad() without an argument is the file being appended to now, and its first line is the
    // oldest entry in it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray erste = f.readLine();
    EXPECT_TRUE(erste.startsWith("{\"address\":1,")) << erste.toStdString();
    EXPECT_TRUE(erste.contains("\"time\":\"2026-03-")) << erste.toStdString();
    // The 15.250 comes from QTime(9, 30, 15, 250) with its milliseconds, and +01:00 from the
    // 3600-second offset in Beispiel.
    EXPECT_TRUE(erste.contains(":15.250+01:00\"")) << erste.toStdString();
    // A write that succeeds shows no message.
    EXPECT_TRUE(dienste.messages->shown.empty());
}

// The folder path is an existing plain file, so no journal file can be created under it.
TEST(JournalFile, AFolderThatCannotBeWrittenIsToldOnceAndTheWorkGoesOn) {
    test::ServiceFixture dienste;
    QTemporaryDir dir;
    // A file where the folder should be.
    const QString versperrt = dir.filePath(QStringLiteral("blocked"));
    QFile sperre(versperrt);
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    JournalDatei datei(versperrt);
    EXPECT_FALSE(datei.anhaengen(Beispiel(1)));
    EXPECT_FALSE(datei.anhaengen(Beispiel(2)));
    // Both appends fail, yet only one warning is shown, and it names the path.
    ASSERT_EQ(dienste.messages->shown.size(), 1u);
    EXPECT_EQ(dienste.messages->shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dienste.messages->shown[0].text.contains(versperrt));
    EXPECT_TRUE(datei.eintraege().empty());
}

// The filter fields are serial, instrument type id, first day and last day. Case three finds
// nothing because all entries carry type id 32500123, which shows that both conditions must hold.
// Days 3 to 4 March take n=2 and n=3, so both ends count. From 5 March with no end takes n=4 and
// n=5.
TEST(JournalQuery, FiltersByInstrumentAndDaysAndWritesCsvThatQuotesWhatItMust) {
    test::ServiceFixture dienste;
    std::vector<JournalEintrag> alle;
    for (int n = 0; n < 6; ++n) alle.push_back(Beispiel(n));
    alle[2].gesendet = QStringLiteral("a, \"quoted\"\nvalue");
    alle[3].vorher = QStringLiteral("=HYPERLINK(\"x\")");
    const struct {
        JournalFilter filter;
        QStringList serien;
    } faelle[] = {
        {{}, {"100", "101", "102", "103", "104", "105"}},
        {{QStringLiteral("103"), {}, {}, {}}, {"103"}},
        {{QStringLiteral("103"), QStringLiteral("99999999"), {}, {}}, {}},
        {{std::nullopt, {}, QDate(2026, 3, 3), QDate(2026, 3, 4)}, {"102", "103"}},
        {{std::nullopt, {}, QDate(2026, 3, 5), {}}, {"104", "105"}},
    };
    for (const auto& fall : faelle) {
        QStringList serien;
        // The results must keep the input order, as the expected lists show.
        for (const JournalEintrag& e : JournalFiltern(alle, fall.filter)) serien << e.serie;
        EXPECT_EQ(serien, fall.serien);
    }
    // Entries 2 and 3 only. Records end in CR LF, so splitting on LF leaves a CR on each piece and
    // an empty piece after the last record. The bare LF inside the quoted value splits entry 2
    // into two pieces, and the first of them has no CR.
    const QList<QByteArray> zeilen = JournalCsv({alle[2], alle[3]}).split('\n');
    ASSERT_EQ(zeilen.size(), 5);  // heading, an entry over two lines, an entry, the end
    EXPECT_EQ(zeilen[0],
              "Time,User,Program version,Instrument,Serial number,Address,Part,Item,"
              "Before,Sent,Outcome,Value kept\r");
    // A field holding a comma, a quote or a newline is put in quotes, with each inner quote
    // doubled.
    EXPECT_TRUE(zeilen[1].endsWith(",alarm,channel 1.max,50.0,\"a, \"\"quoted\"\""))
        << zeilen[1].toStdString();
    // Entry 2 (n=2) is acknowledged, so its last column, the value kept, is empty.
    EXPECT_EQ(zeilen[2], "value\",acknowledged,\r");
    // A value starting with = gets an apostrophe in front and is quoted because it holds quotes.
    // Entry 3 (n=3) was sent 3, was refused, and kept 45.0.
    EXPECT_TRUE(zeilen[3].endsWith(",\"'=HYPERLINK(\"\"x\"\")\",3,refused,45.0\r"))
        << zeilen[3].toStdString();
}

// One instrument of the demo bus, identified as its window does.
class JournalWrites : public ::testing::Test {
  protected:
    // emplace destroys any instrument opened earlier, so a reference from an earlier call no
    // longer refers to a live object. The channel count is read before identification, which must
    // succeed.
    Geraet& oeffnen(int adresse) {
        geraet.emplace(adresse);
        geraet->KanalzahlLesen();
        EXPECT_TRUE(geraet->GeraetIdentifizieren());
        return *geraet;
    }
    // Dereferences the simulator's instrument at that address without a check, so the demo bus
    // must have one there.
    sim::SimInstrument& simGeraet(int adresse) { return *bus.sim->instrument(adresse); }
    std::vector<JournalEintrag> eintraege() const { return bus.dienste.journal.eintraege(); }
    // The entry of `teil` and `schluessel`; a failure when there is not exactly one.
    JournalEintrag eintrag(const QString& teil, const QString& schluessel) const {
        std::vector<JournalEintrag> gefunden;
        for (const JournalEintrag& e : eintraege())
            if (e.teil == teil && e.schluessel == schluessel) gefunden.push_back(e);
        EXPECT_EQ(gefunden.size(), 1u) << teil.toStdString() << " " << schluessel.toStdString();
        // With no match it returns an empty entry, so the later checks fail instead of reading an
        // element that is not there.
        return gefunden.empty() ? JournalEintrag{} : gefunden.front();
    }

    // The journal read by eintraege() belongs to this bus's services, so writes through geraet
    // land in it.
    test::OffenerBus bus{sim::Simulator::demo()};
    std::optional<Geraet> geraet;
};

// Display callbacks that do nothing, so the alarm page's writes run with no window.
class OhneAnzeige : public AlarmAnzeige {
  public:
    void wertZeigen(int, AlarmFeld, const QString&) override {}
    void nichtGeschrieben(int, AlarmFeld) override {}
    void fokus(int, AlarmFeld) override {}
};

TEST_F(JournalWrites, PageWritesTellWhatWasReadWhatWasSentAndWhatBecameOfIt) {
    Geraet& g = oeffnen(1);
    AlarmSeite alarm(g);
    ASSERT_TRUE(alarm.Aufbauen());
    KorrekturSeite korrekturen(g);
    ASSERT_EQ(korrekturen.Lesen(), 0);
    // Only requests counted after this point are compared below; the page setup and reads come
    // before it.
    const int vorherAnfragen = simGeraet(1).requests;
    OhneAnzeige anzeige;

    // Acknowledged: the limits as read before, as sent after.
    ASSERT_TRUE(alarm.GrenzenSchreiben(1, QStringLiteral("10"), QStringLiteral("40"), anzeige));
    // Refused: the instrument keeps its own power-off time, which the entry names.
    const KorrekturErgebnis poff = korrekturen.PoffSchreiben(QStringLiteral("999"), [] {});
    ASSERT_TRUE(poff.behalten);
    // Failed: the delay's request gets no answer.
    simGeraet(1).status[104] = BusStatus::KeineAntwort;
    EXPECT_FALSE(alarm.DelaySchreiben(1, QStringLiteral("7"), anzeige));
    // The journal sent nothing of its own.
    EXPECT_EQ(simGeraet(1).requests - vorherAnfragen, 4 + 1 + 1);

    const JournalEintrag max = eintrag(QStringLiteral("alarm"), QStringLiteral("channel 1.max"));
    // The expected texts come from the page's own grenzText, so the entry holds values formatted
    // as the page shows them.
    EXPECT_EQ(max.vorher, alarm.grenzText(1, 50));
    EXPECT_EQ(max.gesendet, alarm.grenzText(1, 40));
    EXPECT_EQ(max.ausgang, Ausgang::Bestaetigt);
    EXPECT_EQ(max.adresse, 1);
    EXPECT_EQ(max.typId, QStringLiteral("32500123"));
    EXPECT_EQ(max.typ, g.TypText);
    EXPECT_EQ(max.serie, Geraet::SerienNummer(g.TypId));
    // The time stamp equals the services' clock.
    EXPECT_EQ(max.zeit, bus.dienste.clock->now());
    const JournalEintrag min = eintrag(QStringLiteral("alarm"), QStringLiteral("channel 1.min"));
    EXPECT_EQ(min.vorher, alarm.grenzText(1, 0));
    EXPECT_EQ(min.gesendet, alarm.grenzText(1, 10));

    const JournalEintrag aus = eintrag(QStringLiteral("corrections"), QStringLiteral("powerOff"));
    EXPECT_EQ(aus.vorher, QStringLiteral("30"));
    EXPECT_EQ(aus.gesendet, QStringLiteral("999"));
    EXPECT_EQ(aus.ausgang, Ausgang::Verweigert);
    // The kept value is the text the correction result reports, and it is not the one sent.
    EXPECT_EQ(aus.behalten, *poff.text);
    EXPECT_NE(aus.behalten, QStringLiteral("999"));

    const JournalEintrag delay =
        eintrag(QStringLiteral("alarm"), QStringLiteral("channel 1.delay"));
    EXPECT_EQ(delay.vorher, QStringLiteral("5"));
    EXPECT_EQ(delay.gesendet, QStringLiteral("7"));
    EXPECT_EQ(delay.ausgang, Ausgang::Gescheitert);
    EXPECT_EQ(delay.behalten, QString());
    // Four entries: max, min, power-off time and delay. Only the delay failed.
    EXPECT_EQ(eintraege().size(), 4u);
}

TEST_F(JournalWrites, ARestoreLeavesAnEntryForEachValueItWrote) {
    Geraet& g = oeffnen(1);
    SicherungsArbeit lesen(g);
    const SicherungGelesen gelesen = lesen.Lesen();
    ASSERT_TRUE(gelesen.sicherung);
    Sicherung datei = *gelesen.sicherung;
    // The backup is changed in two values: power-off time 45 and horn false on channel 1.
    QJsonObject korrekturen = datei.teil(Teil::Korrekturen).value();
    korrekturen.insert(QStringLiteral("powerOff"), 45);
    datei.setzen(Teil::Korrekturen, korrekturen);
    QJsonObject alarm = datei.teil(Teil::Alarm).value();
    QJsonObject kanal = alarm.value(QStringLiteral("channel 1")).toObject();
    kanal.insert(QStringLiteral("horn"), false);
    alarm.insert(QStringLiteral("channel 1"), kanal);
    datei.setzen(Teil::Alarm, alarm);
    ASSERT_TRUE(eintraege().empty()) << "a read writes nothing into the journal";

    // A second job is read first and then writes the edited backup.
    SicherungsArbeit arbeit(g);
    ASSERT_TRUE(arbeit.Lesen().sicherung);
    const std::vector<TeilErgebnis> ergebnisse = arbeit.Schreiben(datei);
    for (const TeilErgebnis& e : ergebnisse) {
        // Only the two edited parts must come back as written; the results of other parts are not
        // checked.
        if (e.teil != Teil::Korrekturen && e.teil != Teil::Alarm) continue;
        EXPECT_EQ(e.art, TeilErgebnis::Art::Geschrieben) << e.grund.toStdString();
    }

    const JournalEintrag aus = eintrag(QStringLiteral("corrections"), QStringLiteral("powerOff"));
    EXPECT_EQ(aus.vorher, QStringLiteral("30"));
    EXPECT_EQ(aus.gesendet, QStringLiteral("45"));
    EXPECT_EQ(aus.ausgang, Ausgang::Bestaetigt);
    const JournalEintrag hupe = eintrag(QStringLiteral("alarm"), QStringLiteral("channel 1.horn"));
    EXPECT_EQ(hupe.vorher, QStringLiteral("true"));
    EXPECT_EQ(hupe.gesendet, QStringLiteral("false"));
    EXPECT_EQ(hupe.ausgang, Ausgang::Bestaetigt);
    // Only the two changed values leave entries, although the backup holds every value.
    EXPECT_EQ(eintraege().size(), 2u);
}

TEST_F(JournalWrites, AClockSetOnSeveralInstrumentsLeavesOneEntryEach) {
    // Instrument 7's clock runs 3600 seconds ahead, so its value before the set is now plus one
    // hour.
    simGeraet(7).clockOffset = 3600;
    // Instrument 2 gets no answer to status entry 234, so its set fails but still leaves an entry.
    simGeraet(2).status[234] = BusStatus::KeineAntwort;
    const QDateTime jetzt = bus.dienste.clock->now();
    // Text to the second, without milliseconds or offset, as the expected values below are
    // compared.
    const auto text = [](const QDateTime& t) { return t.toString("yyyy-MM-ddTHH:mm:ss"); };
    // What a fleet's clock set does: the same core call on each instrument.
    for (int adresse : {1, 7, 2}) {
        Geraet& g = oeffnen(adresse);
        Geraet::Uhr uhr;
        ASSERT_TRUE(g.LeseEchtzeit(uhr));
        // Gleichsetzen must succeed on 1 and 7 and report a bus error on 2.
        EXPECT_EQ(!IstBusFehler(g.Gleichsetzen()), adresse != 2);
    }
    const std::vector<JournalEintrag> liste = eintraege();
    ASSERT_EQ(liste.size(), 3u);
    const struct {
        int adresse;
        QString vorher;
        Ausgang ausgang;
    } erwartet[] = {{1, text(jetzt), Ausgang::Bestaetigt},
                    {7, text(jetzt.addSecs(3600)), Ausgang::Bestaetigt},
                    {2, text(jetzt), Ausgang::Gescheitert}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(liste[i].teil, QStringLiteral("clock"));
        EXPECT_EQ(liste[i].adresse, erwartet[i].adresse);
        EXPECT_EQ(liste[i].vorher, erwartet[i].vorher) << i;
        // Every entry records the current time as sent, the failed one as well.
        EXPECT_EQ(liste[i].gesendet, text(jetzt));
        EXPECT_EQ(liste[i].ausgang, erwartet[i].ausgang);
    }
}

}  // namespace
}  // namespace orvo
