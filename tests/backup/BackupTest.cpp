// The whole-instrument backup on a simulated bus: what it reads, its file, the comparison,
// and the restore, checked on the requests that reached the instrument and on its state.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "BackupBus.h"
#include "BusFixture.h"
#include "FileSizeLimit.h"
#include "backup/Backup.h"
#include "backup/BackupItemNames.h"
#include "backup/BackupTransfer.h"
#include "base/Localisation.h"
#include "bus/SubFunctions.h"

namespace orvo {
namespace {

using Art = TeilErgebnis::Art;

// Reads through a fresh SicherungsArbeit. A failed read is recorded as a non-fatal failure
// carrying the error text, and a default Sicherung comes back, so the test keeps running and its
// later comparisons show what is missing.
Sicherung Gelesen(Geraet& g) {
    SicherungsArbeit arbeit(g);
    SicherungGelesen r = arbeit.Lesen();
    EXPECT_TRUE(r.sicherung) << r.fehler.toStdString();
    return r.sicherung.value_or(Sicherung());
}

// Schreiben runs on the same SicherungsArbeit, after its Lesen. The tests count the requests of
// this read as the first part of every restore's log, so request counts taken after a plain
// Gelesen line up with the restore's own read.
std::vector<TeilErgebnis> Wiederherstellen(Geraet& g, const Sicherung& datei) {
    SicherungsArbeit arbeit(g);
    EXPECT_TRUE(arbeit.Lesen().sicherung);
    return arbeit.Schreiben(datei);
}

// A copy of `s` with part `t` changed by `aendern`.
Sicherung Geaendert(const Sicherung& s, Teil t, const std::function<void(QJsonObject&)>& aendern) {
    // The copy is taken first so that `s` itself is never changed. The part is fetched with
    // value() and no check, so `s` must hold part `t`.
    Sicherung neu = s;
    QJsonObject teil = s.teil(t).value();
    aendern(teil);
    neu.setzen(t, teil);
    return neu;
}

// Sets `teil[a][b]`.
void Setzen(QJsonObject& teil, const QString& a, const QString& b, const QJsonValue& wert) {
    // toObject() gives an empty object when `a` is missing or is not an object, so this also
    // creates the row or replaces a non-object one.
    QJsonObject innen = teil.value(a).toObject();
    innen.insert(b, wert);
    // QJsonObject is a value, so the changed row must be inserted again for `teil` to see it.
    teil.insert(a, innen);
}

// Gives the first result for `t`. When no result exists, the failure is recorded, so the
// NichtAngeboten fallback cannot make a test pass silently.
Art ArtVon(const std::vector<TeilErgebnis>& liste, Teil t) {
    for (const TeilErgebnis& e : liste)
        if (e.teil == t) return e.art;
    ADD_FAILURE() << "no result for " << TeilName(t).toStdString();
    return Art::NichtAngeboten;
}

// Each test gets its own temporary directory, which is removed with the fixture. datei() names a
// file inside it.
class Backup : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString datei(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(Backup, HoldsEachPartAsItsPageShowsItAndComesBackWholeFromItsFile) {
    test::OffenesGeraet bus(test::SicherungsBus(), 1);
    // The state is read from address 1, the address the bus was opened with.
    const sim::SimInstrument& sim = *bus.sim->instrument(1);
    const Sicherung s = Gelesen(bus.geraet);

    // The row key counts channels from 1, while the simulator's channels vector counts from 0.
    const QJsonObject alarm = s.teil(Teil::Alarm).value().value("channel 1").toObject();
    EXPECT_EQ(alarm.value("max").toDouble(), sim.channels[0].alarm->max->value);
    // The simulator keeps the switch as a number, and the file keeps it as a bool.
    EXPECT_EQ(alarm.value("on").toBool(), sim.channels[0].alarm->on->value != 0);
    EXPECT_EQ(s.teil(Teil::Korrekturen)->value("powerOff").toDouble(), sim.powerOff->value);
    const QJsonArray punkte = s.teil(Teil::RtKurve)->value("points").toArray();
    // The bus was built with 50 points, so the file must hold exactly RtPunktzahl of them.
    ASSERT_EQ(punkte.size(), RtPunktzahl);
    // The first point, an inner one and the last.
    for (int i : {0, 17, 49}) {
        const auto& [r, t] = sim.rtCurve->points[static_cast<std::size_t>(i)];
        // Five decimals of a single: its own precision is the bound at 400 ohms.
        EXPECT_NEAR(punkte.at(i)["resistance"].toDouble(), r, 5e-5) << i;
        EXPECT_NEAR(punkte.at(i)["temperature"].toDouble(), t, 5e-4) << i;
    }
    // The type string "32500123" from the bus JSON comes back read as the hex digits 0x32500123.
    EXPECT_EQ(s.TypId(), 0x32500123u);
    // A thermometer has no moisture, material, pressure, logger-ID or pH pages.
    for (Teil t : {Teil::Feuchtekurven, Teil::Material, Teil::Druck, Teil::LoggerIds,
                   Teil::PhIntervall, Teil::PhHistorie})
        EXPECT_FALSE(s.teil(t)) << TeilName(t).toStdString();

    // SicherungSpeichern returns an empty string on success and an error text otherwise.
    ASSERT_EQ(SicherungSpeichern(s, datei("b.json")), QString());
    QString fehler;
    const auto geladen = SicherungLaden(datei("b.json"), &fehler);
    ASSERT_TRUE(geladen) << fehler.toStdString();
    // Whole documents are compared, so any key that is lost or changed on the way through the file
    // fails the test.
    EXPECT_EQ(geladen->dokument(), s.dokument());
}

TEST_F(Backup, ReadsEveryInstrumentOfTheDemoBusAndAReadAgainDiffersInNothing) {
    for (int adresse : {1, 2, 3, 4, 5, 7, 9, 10}) {
        SCOPED_TRACE(adresse);
        // A fresh demo bus for each address, so no state left by one instrument's read reaches the
        // next.
        test::OffenerBus bus(sim::Simulator::demo());
        Geraet g(adresse);
        // This Geraet is prepared by hand: the channel count is read and the instrument identified
        // before the backup reads it.
        g.KanalzahlLesen();
        ASSERT_TRUE(g.GeraetIdentifizieren());
        SicherungsArbeit arbeit(g);
        const SicherungGelesen erst = arbeit.Lesen();
        ASSERT_TRUE(erst.sicherung) << erst.fehler.toStdString();
        EXPECT_TRUE(erst.hinweise.isEmpty()) << erst.hinweise.join('\n').toStdString();
        ASSERT_EQ(SicherungSpeichern(*erst.sicherung, datei("demo.json")), QString());
        QString fehler;
        const auto geladen = SicherungLaden(datei("demo.json"), &fehler);
        ASSERT_TRUE(geladen);
        // A second read of the same instrument, compared with the loaded file, must give no
        // Unterschied. So the read is repeatable and the file keeps every value.
        EXPECT_EQ(Vergleichen(Gelesen(g), *geladen), std::vector<Unterschied>{});
        EXPECT_TRUE(bus.dienste.messages->shown.empty());
        // Every page the window offers left its part.
        for (auto [seite, teil] : {std::pair{1, Teil::RtKurve},
                                   {2, Teil::Feuchtekurven},
                                   {3, Teil::Material},
                                   {5, Teil::LoggerIds},
                                   {6, Teil::PhIntervall},
                                   {7, Teil::Druck}})
            EXPECT_EQ(geladen->teil(teil).has_value(), g.Seiten[static_cast<std::size_t>(seite)])
                << TeilName(teil).toStdString();
    }
}

TEST_F(Backup, KeepsKeysItDoesNotKnowAndReadsOnlyItsOwnFormat) {
    QFile f(datei("fremd.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "note" and "future" are top-level keys no part owns, and "colour" is an unknown key inside a
    // known part. All three must survive a save.
    f.write(R"({"format": 1, "note": "after repair", "alarm": {"channel 1": {"max": 50,
               "colour": "red"}}, "future": {"x": [1, 2]}})");
    f.close();
    QString fehler;
    const auto s = SicherungLaden(datei("fremd.json"), &fehler);
    ASSERT_TRUE(s) << fehler.toStdString();
    ASSERT_EQ(SicherungSpeichern(*s, datei("wieder.json")), QString());
    const auto wieder = SicherungLaden(datei("wieder.json"), &fehler);
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->dokument().value("note").toString(), QStringLiteral("after repair"));
    EXPECT_EQ(wieder->dokument().value("future").toObject().value("x").toArray().size(), 2);
    EXPECT_EQ(wieder->teil(Teil::Alarm)->value("channel 1")["colour"].toString(),
              QStringLiteral("red"));

    // Each entry is a file content that must be refused with a message. The last one is format 1
    // JSON with a note of 1 << 20 = 1048576 characters, so only its size can make it fail.
    const struct {
        const char* name;
        QByteArray inhalt;
    } falsch[] = {{"no format", R"({"alarm": {}})"},
                  {"format 2", R"({"format": 2})"},
                  {"no object", R"([1, 2])"},
                  {"no JSON", "format: 1"},
                  {"larger than any file of ours",
                   R"({"format": 1, "note": ")" + QByteArray(1 << 20, 'x') + R"("})"}};
    for (const auto& fall : falsch) {
        SCOPED_TRACE(fall.name);
        // Every case reuses one file name. Truncate makes sure a shorter case leaves no tail of
        // the case before it.
        QFile d(datei("falsch.json"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(fall.inhalt);
        d.close();
        // Cleared so that each case has to set its own message.
        fehler.clear();
        EXPECT_FALSE(SicherungLaden(datei("falsch.json"), &fehler));
        EXPECT_FALSE(fehler.isEmpty());
    }
    EXPECT_FALSE(SicherungLaden(datei("missing.json"), &fehler));
}

TEST_F(Backup, ASaveThatFailsKeepsThePreviousFile) {
    test::OffenesGeraet bus(test::SicherungsBus(), 1);
    const Sicherung s = Gelesen(bus.geraet);
    // A save of an empty Sicherung succeeds and gives the file that the failing save must leave
    // alone.
    ASSERT_EQ(SicherungSpeichern(Sicherung(), datei("b.json")), QString());
    QFile f(datei("b.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    {
        // The disk fills up after 256 bytes of the new file.
        test::FileSizeLimit grenze(256);
        // The block ends the size limit before the file is read back.
        EXPECT_FALSE(SicherungSpeichern(s, datei("b.json")).isEmpty());
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A byte-for-byte match: the failed save must leave neither a truncated nor a partial new file
    // in place of the old one.
    EXPECT_EQ(f.readAll(), vorher);
}

// The preview names an item as the pages do, in the program's language.
TEST(BackupDiff, NamesTheItemsAsThePagesDo) {
    // Address 4 with two channels, the second labelled "Druck". The item names number channels
    // from the address: channel 2 becomes 4 + 2 − 1 = 5. Channel 7 lies beyond the two channels
    // and keeps its own number.
    Geraet g(4);
    g.Kanalzahl = 2;
    g.Kanaele.resize(2);
    g.kanal(2).KanalMessartText = QStringLiteral("Druck");
    // SprachBasis is global and other tests depend on it. Each EXPECT failure lets the loop
    // finish, so the restore at the end always runs.
    const int vorher = SprachBasis;
    // Both languages are checked, so the names must follow the current language rather than being
    // fixed.
    for (const int basis : {texts::GermanBase, texts::CzechBase}) {
        SpracheAnwenden(basis);
        const std::pair<const char*, QString> faelle[] = {
            {"channel 2.delay", Text(915) + QStringLiteral(" 5: Druck / ") + Text(968)},
            {"channel 1.on", Text(915) + QStringLiteral(" 4 / ") + Text(965)},
            {"channel 7.min", Text(915) + QStringLiteral(" 7 / ") + Text(967)},
            {"points.2.temperature", Text(908) + QStringLiteral(" 2 / ") + Text(982)},
            {"curves.1.points.20.internal", Text(976) + QStringLiteral(" 1 / ") + Text(908) +
                                                QStringLiteral(" 20 / ") + Text(758)},
            {"powerOff", Text(981)},
            {"backlightTime", QStringLiteral("backlightTime")},
            {"", QString()},
        };
        // Point and curve indices are shown as they appear in the key. A key no page knows comes
        // back as it is, and an empty key gives an empty name.
        for (const auto& [eintrag, name] : faelle)
            EXPECT_EQ(EintragName(g, QLatin1String(eintrag)), name) << eintrag << ' ' << basis;
    }
    SpracheAnwenden(vorher);
}

TEST(BackupDiff, ListsEveryDifferingValueWithItsPartAndItem) {
    const auto doc = [](const char* json) {
        // fromJson gives an empty object for text it cannot parse, so each literal must be valid
        // JSON.
        return Sicherung(QJsonDocument::fromJson(json).object());
    };
    const Sicherung a = doc(R"({"format": 1,
        "alarm": {"channel 1": {"min": 0, "max": 50, "on": true}},
        "rtCurve": {"points": [{"resistance": 100, "temperature": 0},
                               {"resistance": 110, "temperature": null}]},
        "phInterval": {"days": 30}, "note": "ignored"})");
    const Sicherung b = doc(R"({"format": 1,
        "alarm": {"channel 1": {"min": 0, "max": 55, "on": false, "delay": 5}},
        "rtCurve": {"points": [{"resistance": 100, "temperature": 0},
                               {"resistance": 110, "temperature": 25}]},
        "loggerIds": {"count": 1}, "note": "other"})");
    // The list is ordered by part, then by item within a part, and the vector comparison makes
    // this order part of the check. "-" marks a missing value, "---" a null and "present" a whole
    // part. The point at index 1 is named "points.2". "note" differs between the two files yet is
    // not listed, and the equal "min" is not listed either.
    const std::vector<Unterschied> erwartet{{"alarm", "channel 1.delay", "-", "5"},
                                            {"alarm", "channel 1.max", "50", "55"},
                                            {"alarm", "channel 1.on", "true", "false"},
                                            {"rtCurve", "points.2.temperature", "---", "25"},
                                            {"loggerIds", "", "-", "present"},
                                            {"phInterval", "", "present", "-"}};
    EXPECT_EQ(Vergleichen(a, b), erwartet);
    EXPECT_TRUE(Vergleichen(b, b).empty());
}

// Changes of a file and the requests that may write them after the read.
struct Aenderung {
    const char* name;
    Teil teil;
    std::function<void(QJsonObject&)> aendern;
    std::vector<int> funktionen;  // the functions of the writes, beside the guards' reads
    // Most changes are expected to be written. The two last entries expect nothing to write.
    Art art = Art::Geschrieben;
};

// "alarm switch" allows the most functions of these entries. A key no page writes, and a row for a
// channel the one-channel bus does not have, must both give NichtsZuSchreiben.
const Aenderung Aenderungen[] = {
    {"alarm max",
     Teil::Alarm,
     [](QJsonObject& t) { Setzen(t, "channel 1", "max", 60); },
     {102, 103}},
    {"alarm switch",
     Teil::Alarm,
     [](QJsonObject& t) { Setzen(t, "channel 1", "on", false); },
     {160, 22, 23, 24, 32, 102, 103, 104}},
    {"power-off", Teil::Korrekturen, [](QJsonObject& t) { t.insert("powerOff", 45); }, {223}},
    {"standard curve",
     Teil::RtKurve,
     [](QJsonObject& t) { t.insert("userCurve", false); },
     {228, SubFunktion::Funktion}},
    {"a key no page writes",
     Teil::Alarm,
     [](QJsonObject& t) { Setzen(t, "channel 1", "colour", "red"); },
     {},
     Art::NichtsZuSchreiben},
    {"a channel the instrument does not show",
     Teil::Alarm,
     [](QJsonObject& t) { Setzen(t, "channel 2", "max", 60); },
     {},
     Art::NichtsZuSchreiben},
};

TEST(BackupRestore, AnUnchangedInstrumentGetsTheBackupsReadsAndNothingMore) {
    test::OffenesGeraet bus(test::SicherungsBus(), 1);
    const Sicherung datei = Gelesen(bus.geraet);
    // The requests of one backup read are captured and the log is cleared, so the restore's log
    // can be compared with exactly one read.
    const auto lesen = test::GesendeteAnfragen(*bus.sim);
    bus.sim->protokollLeeren();
    const auto ergebnisse = Wiederherstellen(bus.geraet, datei);
    EXPECT_EQ(test::GesendeteAnfragen(*bus.sim), lesen);
    for (const TeilErgebnis& e : ergebnisse) EXPECT_EQ(e.art, Art::Unveraendert);
    // This thermometer offers three parts, and each must come back Unveraendert.
    EXPECT_EQ(ergebnisse.size(), 3u);  // corrections, alarm, curve
}

TEST(BackupRestore, WritesOnlyThePartThatDiffers) {
    for (const Aenderung& a : Aenderungen) {
        SCOPED_TRACE(a.name);
        test::OffenesGeraet bus(test::SicherungsBus(), 1);
        const Sicherung vorher = Gelesen(bus.geraet);
        const Sicherung datei = Geaendert(vorher, a.teil, a.aendern);
        // Only the count is kept. The restore's own read sends the same requests first, so
        // everything past index `lesen` belongs to the writes.
        const std::size_t lesen = test::GesendeteAnfragen(*bus.sim).size();
        bus.sim->protokollLeeren();

        const auto ergebnisse = Wiederherstellen(bus.geraet, datei);
        for (const TeilErgebnis& e : ergebnisse)
            EXPECT_EQ(e.art, e.teil == a.teil ? a.art : Art::Unveraendert)
                << TeilName(e.teil).toStdString() << ' ' << e.grund.toStdString();
        const auto anfragen = test::GesendeteAnfragen(*bus.sim);
        EXPECT_TRUE(bus.dienste.messages->shown.empty());
        // A change nothing writes must send only the read.
        if (a.art == Art::NichtsZuSchreiben) {
            EXPECT_EQ(anfragen.size(), lesen) << "nothing but the read";
            continue;
        }
        ASSERT_GT(anfragen.size(), lesen);
        // Every request after the read must use one of the entry's functions.
        for (auto it = anfragen.begin() + static_cast<std::ptrdiff_t>(lesen); it != anfragen.end();
             ++it)
            EXPECT_NE(std::find(a.funktionen.begin(), a.funktionen.end(), it->function),
                      a.funktionen.end())
                << "function " << it->function;
        // A read after the restore must equal the file, so the write reached the instrument.
        EXPECT_TRUE(Vergleichen(Gelesen(bus.geraet), datei).empty());
        EXPECT_TRUE(bus.dienste.messages->shown.empty());
    }
}

// Sets point `i` (from 0) of the curve to `wert`.
void PunktSetzen(QJsonObject& t, int i, const char* name, const QJsonValue& wert) {
    QJsonArray punkte = t.value("points").toArray();
    QJsonObject p = punkte.at(i).toObject();
    p.insert(name, wert);
    punkte.replace(i, p);
    t.insert("points", punkte);
}

// Values of a file no page takes as they are, each beside a power-off time that is fine and
// written first: the restore refuses the whole file before its first write.
const struct Ungueltig {
    const char* name;
    Teil teil;
    std::function<void(QJsonObject&)> aendern;
    const char* eintrag;  // the item the message names
} UngueltigeDateien[] = {
    {"switch as text", Teil::Alarm, [](QJsonObject& t) { Setzen(t, "channel 1", "on", "yes"); },
     "channel 1.on"},
    {"limit as text", Teil::Alarm, [](QJsonObject& t) { Setzen(t, "channel 1", "max", "60"); },
     "channel 1.max"},
    {"limit beyond the channel's range", Teil::Alarm,
     [](QJsonObject& t) { Setzen(t, "channel 1", "max", 900); }, "channel 1.max"},
    {"upper limit below the lower one", Teil::Alarm,
     [](QJsonObject& t) {
         // Both limits are set; min 60 against max 50 makes the upper limit the refused item.
         Setzen(t, "channel 1", "min", 60);
         Setzen(t, "channel 1", "max", 50);
     },
     "channel 1.max"},
    {"half a minute of delay", Teil::Alarm,
     [](QJsonObject& t) { Setzen(t, "channel 1", "delay", 2.5); }, "channel 1.delay"},
    {"row that is no object", Teil::Alarm, [](QJsonObject& t) { t.insert("channel 1", 5); },
     "channel 1"},
    {"half a minute of power-off", Teil::Korrekturen,
     [](QJsonObject& t) { t.insert("powerOff", 2.5); }, "powerOff"},
    {"offset as text", Teil::Korrekturen,
     [](QJsonObject& t) { Setzen(t, "channel 1", "offset", "0.5"); }, "channel 1.offset"},
    {"curve switch as a number", Teil::RtKurve, [](QJsonObject& t) { t.insert("userCurve", 0); },
     "userCurve"},
    {"a point more than the instrument holds", Teil::RtKurve,
     [](QJsonObject& t) {
         // A copy of the last point is appended, giving one point more than the file was read
         // with.
         QJsonArray punkte = t.value("points").toArray();
         punkte.append(punkte.last());
         t.insert("points", punkte);
     },
     "points"},
    {"a point without a number", Teil::RtKurve,
     [](QJsonObject& t) { PunktSetzen(t, 3, "temperature", QJsonValue()); },
     "points.4.temperature"},
    {"a point beyond the editor's limits", Teil::RtKurve,
     [](QJsonObject& t) { PunktSetzen(t, 49, "resistance", 450); }, "points.50.resistance"},
    {"a point out of the page's order", Teil::RtKurve,
     [](QJsonObject& t) { PunktSetzen(t, 3, "resistance", 1.0); }, "points.4.resistance"},
};

// Each case also changes the power-off time to 45, a valid value that would be written first. The
// unchanged log and power-off time of 30 prove the refusal came before any write.
TEST(BackupRestore, AFileWithAValueNoPageTakesIsRefusedWholeBeforeTheFirstWrite) {
    for (const Ungueltig& u : UngueltigeDateien) {
        SCOPED_TRACE(u.name);
        test::OffenesGeraet bus(test::SicherungsBus(), 1);
        const Sicherung vorher = Gelesen(bus.geraet);
        const auto lesen = test::GesendeteAnfragen(*bus.sim);
        Sicherung datei =
            Geaendert(vorher, Teil::Korrekturen, [](QJsonObject& t) { t.insert("powerOff", 45); });
        datei = Geaendert(datei, u.teil, u.aendern);
        bus.sim->protokollLeeren();

        const auto ergebnisse = Wiederherstellen(bus.geraet, datei);
        // Only the refused part is reported. The other parts of the file get no result.
        ASSERT_EQ(ergebnisse.size(), 1u);
        EXPECT_EQ(ergebnisse[0].art, Art::Ungueltig);
        EXPECT_EQ(ergebnisse[0].teil, u.teil);
        // The reason must name the part and the item as "<part text>, <item>: ".
        EXPECT_TRUE(ergebnisse[0].grund.contains(TeilText(u.teil) + ", " + u.eintrag + ": "))
            << ergebnisse[0].grund.toStdString();
        EXPECT_EQ(test::GesendeteAnfragen(*bus.sim), lesen) << "nothing but the read";
        EXPECT_EQ(bus.sim->instrument(1)->powerOff->value, 30);
        EXPECT_TRUE(bus.dienste.messages->shown.empty());
    }
}

TEST(BackupRestore, TellsTheRefusalsOfThePagesGuardsAndGoesOnWithTheOtherParts) {
    // A surface factor no page can write, and a power-off time the instrument keeps at its
    // own limit.
    std::string json = test::SicherungsBus();
    // `"powerOff": 30` is 14 characters long. It is replaced by the object form, which gives the
    // simulator a maximum of 60.
    json.replace(json.find("\"powerOff\": 30"), 14, R"("powerOff": {"value": 30, "max": 60})");
    test::OffenesGeraet bus(json, 1);
    const Sicherung vorher = Gelesen(bus.geraet);
    // Both changes are in Korrekturen, so that part must come back Verweigert as a whole, while
    // the alarm delay of 9 still gets written.
    Sicherung datei = Geaendert(vorher, Teil::Korrekturen, [](QJsonObject& t) {
        Setzen(t, "channel 1", "surface", 0.9);
        t.insert("powerOff", 90);
    });
    datei =
        Geaendert(datei, Teil::Alarm, [](QJsonObject& t) { Setzen(t, "channel 1", "delay", 9); });
    const auto ergebnisse = Wiederherstellen(bus.geraet, datei);
    EXPECT_EQ(ArtVon(ergebnisse, Teil::RtKurve), Art::Unveraendert);
    EXPECT_EQ(ArtVon(ergebnisse, Teil::Korrekturen), Art::Verweigert);
    EXPECT_EQ(ArtVon(ergebnisse, Teil::Alarm), Art::Geschrieben);
    for (const TeilErgebnis& e : ergebnisse)
        if (e.art == Art::Verweigert) {
            EXPECT_FALSE(e.grund.isEmpty());
        }
    EXPECT_EQ(bus.sim->instrument(1)->channels[0].alarm->delay->value, 9);
    EXPECT_TRUE(bus.dienste.messages->shown.empty()) << "told in the result, not in a box";
}

TEST(BackupRestore, AnInterruptedRestoreNamesWhatItWroteAndASecondOneCompletesIt) {
    // The file differs in three parts; the instrument falls silent at each request of the
    // writes in turn.
    test::OffenesGeraet zaehlen(test::SicherungsBus(), 1);
    const Sicherung vorher = Gelesen(zaehlen.geraet);
    Sicherung datei =
        Geaendert(vorher, Teil::Korrekturen, [](QJsonObject& t) { t.insert("powerOff", 45); });
    datei =
        Geaendert(datei, Teil::Alarm, [](QJsonObject& t) { Setzen(t, "channel 1", "max", 60); });
    datei = Geaendert(datei, Teil::RtKurve, [](QJsonObject& t) { t.insert("userCurve", false); });
    // The counting run goes through an unbroken bus. `lesen` is the size of the read, and `alle`
    // is the read plus every write of one full restore.
    const int lesen = static_cast<int>(test::GesendeteAnfragen(*zaehlen.sim).size());
    zaehlen.sim->protokollLeeren();
    Wiederherstellen(zaehlen.geraet, datei);
    const int alle = static_cast<int>(test::GesendeteAnfragen(*zaehlen.sim).size());

    // k runs over the write requests only, from the first after the read to the last.
    for (int k = lesen + 1; k <= alle; ++k) {
        SCOPED_TRACE(testing::Message() << "silent from request " << k);
        test::OffenesGeraet bus(test::SicherungsBus(), 1);
        // Instrument 1 answers k − 1 more requests, so request k is the first one left unanswered.
        // For example, with a read of 40 requests, k = 41 silences the first write.
        bus.sim->antwortenNoch(1, k - 1);
        const auto erst = Wiederherstellen(bus.geraet, datei);
        ASSERT_FALSE(erst.empty());
        // The last result must be Gescheitert, and AbbruchText must have something to say.
        EXPECT_EQ(erst.back().art, Art::Gescheitert);
        const QString abbruch = AbbruchText(erst);
        EXPECT_FALSE(abbruch.isEmpty());
        // Answering is given back without limit before the check read.
        bus.sim->antwortenNoch(1, -1);
        // Every part told as written is at the instrument as in the file.
        const Sicherung danach = Gelesen(bus.geraet);
        for (const TeilErgebnis& e : erst) {
            if (e.art != Art::Geschrieben) continue;
            EXPECT_TRUE(abbruch.contains(TeilText(e.teil)));
            EXPECT_TRUE(TeilVergleichen(e.teil, danach.teil(e.teil), datei.teil(e.teil)).empty())
                << TeilName(e.teil).toStdString();
        }
        // A second restore on the recovered bus must finish the job: it may only write or find
        // parts unchanged.
        const auto zweit = Wiederherstellen(bus.geraet, datei);
        for (const TeilErgebnis& e : zweit)
            EXPECT_TRUE(e.art == Art::Geschrieben || e.art == Art::Unveraendert)
                << TeilName(e.teil).toStdString() << ' ' << e.grund.toStdString();
        EXPECT_TRUE(Vergleichen(Gelesen(bus.geraet), datei).empty());
    }
}

TEST(BackupRestore, AnotherTypeOfTheFamilyGetsThePartsBothOffer) {
    // The curve page is offered up to firmware 1.9 only.
    test::OffenesGeraet quelle(test::SicherungsBus(), 1);
    const Sicherung datei = Geaendert(Gelesen(quelle.geraet), Teil::Alarm,
                                      [](QJsonObject& t) { Setzen(t, "channel 1", "max", 70); });
    // Another type id on the same bus layout.
    std::string json = test::SicherungsBus("32500999");
    // `"version": 15` is 13 characters long. Raising it to 20 makes the target stop offering the
    // curve page, which the result NichtAngeboten checks.
    json.replace(json.find("\"version\": 15"), 13, "\"version\": 20");
    test::OffenesGeraet ziel(json, 1);
    const Sicherung geraet = Gelesen(ziel.geraet);
    EXPECT_EQ(PassungVon(geraet, datei), Passung::GleicheFamilie);
    const auto ergebnisse = Wiederherstellen(ziel.geraet, datei);
    EXPECT_EQ(ArtVon(ergebnisse, Teil::RtKurve), Art::NichtAngeboten);
    EXPECT_EQ(ArtVon(ergebnisse, Teil::Alarm), Art::Geschrieben);
    // The changed alarm limit reached the other type.
    EXPECT_EQ(ziel.sim->instrument(1)->channels[0].alarm->max->value, 70);

    // A type id the test expects to be judged another family.
    test::OffenesGeraet fremd(test::SicherungsBus("42500077"), 1);
    EXPECT_EQ(PassungVon(Gelesen(fremd.geraet), datei), Passung::AndereFamilie);
}

}  // namespace
}  // namespace orvo
