// The corrections page's work with the instrument: the read with its write-back test, the
// writes of the power-off time, offset and scale, and the guard before curve work.
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BusFixture.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "pages/corrections/Corrections.h"

namespace orvo {
namespace {

using test::EinGeraet;
using test::Gesendet;
using test::GesendeteAnfragen;
using test::OffenesGeraet;

// Every test here works on one KorrekturSeite built from a simulated bus; lesen opens the
// instrument and hands seiteOeffnen a lambda that calls Lesen on the page.
class CorrectionsTest : public test::SeitenTest<KorrekturSeite> {
  protected:
    // Opens the instrument and reads the page.
    KorrekturSeite& lesen(const std::string& json, int adresse = 1) {
        return seiteOeffnen(json, adresse, [](KorrekturSeite& s) { s.Lesen(); });
    }
    // The simulated channel's corrections are dereferenced directly, so this is only for channels
    // whose JSON has a corrections key.
    sim::SimKorrekturen& simKorrekturen(int kanal) { return *simKanal(kanal).corrections; }
};

// Two channels with all corrections, and the power-off time.
std::string ZweiKanaele(const std::string& nurLesen = {}) {
    // The value becomes a read-only object only when its name matches nurLesen; for example
    // wert("scale", "1.2") with nurLesen "scale" gives {"value": 1.2, "readOnly": true}, and any
    // other name gives plain 1.2.
    const auto wert = [&](const char* name, const char* zahl) {
        return name == nurLesen ? std::string(R"({"value": )") + zahl + R"(, "readOnly": true})"
                                : std::string(zahl);
    };
    const std::string korrekturen = R"("corrections": {"offset": )" + wert("offset", "0.5") +
                                    R"(, "scale": )" + wert("scale", "1.2") + R"(, "surface": )" +
                                    wert("surface", "0.95") + "}";
    // Both channels get the same correction JSON, with the instrument at address 3 and power-off
    // at 30 minutes; the channels differ in kind, unit and decimals.
    return EinGeraet(R"({"kind": 1, "unit": 1, "decimals": 1, )" + korrekturen +
                         R"(}, {"kind": 2, "unit": 4, "decimals": 2, )" + korrekturen + "}",
                     R"("powerOff": )" + wert("powerOff", "30") + ", ", 3);
}

TEST_F(CorrectionsTest, EveryReadWritesBackExactlyWhatItReadAndARefusedValueIsFixed) {
    // One run has nothing read-only, and each of the four values is then made read-only once; the
    // old page is dropped before the bus it was built from is replaced.
    for (const std::string nurLesen : {"", "powerOff", "offset", "scale", "surface"}) {
        SCOPED_TRACE("read-only: " + nurLesen);
        seite.reset();
        bus.emplace(ZweiKanaele(nurLesen), 3);
        seite.emplace(bus->geraet);
        seite->Lesen();

        // Power-off at the base address, then per channel offset, scale and surface; each
        // read followed by its write-back.
        const struct {
            const char* was;
            int adresse, lesen;
        } paare[] = {{"powerOff", 3, 222}, {"offset", 3, 216}, {"scale", 3, 214},
                     {"surface", 3, 218},  {"offset", 4, 216}, {"scale", 4, 214},
                     {"surface", 4, 218}};
        const auto& log = bus->sim->protokoll();
        // Seven values, each read and then written back, must give exactly 14 requests.
        ASSERT_EQ(log.size(), 2 * std::size(paare));
        for (std::size_t i = 0; i < std::size(paare); ++i) {
            SCOPED_TRACE(testing::Message() << paare[i].was << " at " << paare[i].adresse);
            // The log alternates: a read at each even index and its write-back right after it.
            const sim::Anfrage& lesen = log[2 * i];
            const sim::Anfrage& schreiben = log[2 * i + 1];
            EXPECT_EQ(lesen.address, paare[i].adresse);
            EXPECT_EQ(lesen.function, paare[i].lesen);
            EXPECT_EQ(lesen.status, 0);
            EXPECT_EQ(schreiben.address, paare[i].adresse);
            // Each write function is its read function plus one: 222 to 223, 216 to 217, 214 to
            // 215, 218 to 219.
            EXPECT_EQ(schreiben.function, paare[i].lesen + 1);
            // The write-back carries exactly the double and the integer that the read returned, so
            // a working value is written back unchanged.
            EXPECT_EQ(schreiben.wertIn, lesen.wertOut);
            EXPECT_EQ(schreiben.zahlIn, lesen.zahlOut);
            // Only the read-only value's write-back is refused with NichtUnterstuetzt, and that
            // refusal is what must leave its aenderbar false below.
            EXPECT_EQ(schreiben.status,
                      paare[i].was == nurLesen ? BusStatus::NichtUnterstuetzt : BusStatus::Ok);
        }

        const KorrekturSeite& s = *seite;
        EXPECT_TRUE(s.poff.gelesen);
        EXPECT_EQ(s.poff.text, QStringLiteral("30"));
        // When power-off is the read-only value, all channel values stay changeable, and the
        // reverse holds as well.
        EXPECT_EQ(s.poff.aenderbar, nurLesen != "powerOff");
        ASSERT_EQ(s.KorrKanalzahl(), 2);
        for (const KorrekturKanal& k : s.kanaele) {
            for (const auto& [was, w] :
                 {std::pair<std::string, const KorrekturWert*>{"offset", &k.offset},
                  {"scale", &k.scale},
                  {"surface", &k.surface}}) {
                SCOPED_TRACE(was);
                EXPECT_TRUE(w->gelesen);
                EXPECT_EQ(w->aenderbar, was != nurLesen);
            }
        }
        // Offset in the channel's decimals, scale in 3, surface in 2.
        EXPECT_EQ(s.kanaele[0].offset.text, QStringLiteral("0.5"));
        // Channel 2 has two decimals, so its offset 0.5 reads "0.50", while channel 1 with one
        // decimal reads "0.5"; scale 1.2 reads "1.200" and surface 0.95 reads "0.95".
        EXPECT_EQ(s.kanaele[1].offset.text, QStringLiteral("0.50"));
        EXPECT_EQ(s.kanaele[1].scale.text, QStringLiteral("1.200"));
        EXPECT_EQ(s.kanaele[1].surface.text, QStringLiteral("0.95"));
        // Refused write-backs during a read raise no message.
        EXPECT_TRUE(meldungen().empty());
    }
}

TEST_F(CorrectionsTest, ValuesShowInTheDecimalsOfTheReply) {
    const struct {
        const char* offset;
        const char* text;
    } faelle[] = {
        {R"({"value": 0.5, "decimals": 2})", "0.50"},
        {R"({"value": -1.25, "decimals": 3})", "-1.250"},
        {R"({"value": 2.4, "decimals": 0})", "2"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.offset);
        // lesen is called in each case, so every case reads a freshly opened instrument.
        const KorrekturSeite& s = lesen(EinGeraet(
            std::string(R"({"decimals": 1, "corrections": {"offset": )") + fall.offset + "}}"));
        EXPECT_EQ(s.kanaele.at(0).offset.text, QLatin1String(fall.text));
    }
}

TEST_F(CorrectionsTest, ValuesThatCannotBeReadAreNotWrittenBack) {
    // The second channel has no corrections at all, the instrument no power-off time, and
    // the first channel's scale read fails.
    seite.reset();
    bus.emplace(EinGeraet(R"({"corrections": {"offset": 0.5, "scale": 1, "surface": 1}}, {})"), 1);
    // The scale read at address 1 is forced to -41, so channel 1's scale can neither be read nor
    // written back.
    bus->sim->setzeStatus(1, 214, -41);
    seite.emplace(bus->geraet);
    seite->Lesen();
    const KorrekturSeite& s = *seite;
    EXPECT_FALSE(s.poff.gelesen);
    EXPECT_FALSE(s.poff.aenderbar);
    ASSERT_EQ(s.KorrKanalzahl(), 2);
    EXPECT_TRUE(s.kanaele[0].offset.gelesen);
    EXPECT_FALSE(s.kanaele[0].scale.gelesen);
    EXPECT_FALSE(s.kanaele[0].scale.aenderbar);
    EXPECT_TRUE(s.kanaele[0].surface.gelesen);
    for (const KorrekturWert* w :
         {&s.kanaele[1].offset, &s.kanaele[1].scale, &s.kanaele[1].surface}) {
        EXPECT_FALSE(w->gelesen);
        EXPECT_FALSE(w->aenderbar);
    }
    // Power-off 222 is read but has no write-back because the instrument has none; a failed scale
    // read sends no 215; the second channel at address 2 is read three times and never written;
    // each write-back sends what its read returned.
    const std::vector<Gesendet> erwartet{{1, 222, 0, 0}, {1, 216, 0, 0}, {1, 217, 0.5, 1},
                                         {1, 214, 0, 0}, {1, 218, 0, 0}, {1, 219, 1, 2},
                                         {2, 216, 0, 0}, {2, 214, 0, 0}, {2, 218, 0, 0}};
    EXPECT_EQ(GesendeteAnfragen(*bus->sim), erwartet);
    EXPECT_TRUE(meldungen().empty());
}

// Offset and scale writes share one signature, so the cases run them through a pointer to a member
// function; channel 2 sits at address 5 because the instrument starts at 4.
TEST_F(CorrectionsTest, TypedCorrectionIsWrittenThenReadBack) {
    using Schreiber =
        KorrekturErgebnis (KorrekturSeite::*)(int, const QString&, const std::function<void()>&);
    const struct {
        const char* name;
        Schreiber schreiben;
        int schreibFunktion;
        const char* text;
        double gesendet;
        const char* gezeigt;
    } faelle[] = {
        {"offset", &KorrekturSeite::OffsetSchreiben, 217, "1.25", 1.25, "1.250"},
        {"offset negative", &KorrekturSeite::OffsetSchreiben, 217, "-0.5", -0.5, "-0.500"},
        {"scale", &KorrekturSeite::ScaleSchreiben, 215, "0.98", 0.98, "0.98"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        KorrekturSeite& s = lesen(EinGeraet(
                                      R"({}, {"corrections": {"offset": {"value": 0, "decimals": 3},
                                    "scale": {"value": 1, "decimals": 2}}})",
                                      {}, 4),
                                  4);
        int fokus = 0;
        // The write is called through the member pointer for channel 2; the focus callback counts
        // calls and must not run when the write succeeds.
        const auto text = (s.*fall.schreiben)(2, QLatin1String(fall.text), [&] { ++fokus; });
        // Each write is followed by a read-back with the function one below it, and the box text
        // is that reply in its decimals: 3 for offset, 2 for scale.
        const std::vector<Gesendet> erwartet{{5, fall.schreibFunktion, fall.gesendet, 0},
                                             {5, fall.schreibFunktion - 1, 0, 0}};
        EXPECT_EQ(GesendeteAnfragen(*bus->sim), erwartet);
        EXPECT_TRUE(text.ok);
        EXPECT_EQ(text.text, std::optional<QString>(QLatin1String(fall.gezeigt)));
        EXPECT_EQ(fokus, 0);
        EXPECT_TRUE(meldungen().empty());
    }
}

// Minutes are rounded halves to even: 30.5 gives 30, 31.5 gives 32 and 29.4 gives 29; only 223 is
// sent, with no read-back, and the simulator then holds that whole number.
TEST_F(CorrectionsTest, PowerOffMinutesAreRoundedHalvesToEven) {
    const struct {
        const char* text;
        std::int32_t minuten;
    } faelle[] = {{"30.5", 30}, {"31.5", 32}, {"29.4", 29}, {"45", 45}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        KorrekturSeite& s = lesen(EinGeraet("{}", R"("powerOff": 20, )", 2), 2);
        int fokus = 0;
        const auto text = s.PoffSchreiben(QLatin1String(fall.text), [&] { ++fokus; });
        const std::vector<Gesendet> erwartet{{2, 223, 0, fall.minuten}};
        EXPECT_EQ(GesendeteAnfragen(*bus->sim), erwartet);
        EXPECT_TRUE(text.ok);
        EXPECT_EQ(text.text, std::optional<QString>(QString::number(fall.minuten)));
        EXPECT_EQ(bus->sim->instrument(2)->powerOff->value, fall.minuten);
        EXPECT_EQ(fokus, 0);
        EXPECT_TRUE(meldungen().empty());
    }
}

// The instrument's limits are offset -1 to 1, scale 0.9 to 1.1 and power-off up to 60; a value
// outside them is answered with Bereich and kept at the limit, while a forced status makes the
// write a refusal.
TEST_F(CorrectionsTest, WritesTheInstrumentAdjustsOrRefuses) {
    enum class Was { Poff, Offset, Scale };
    const struct {
        const char* name;
        Was was;
        std::optional<std::int16_t> erzwungen;  // status of the write function
        const char* text;
        std::int16_t status;
        MessageIcon icon;
        bool fokus;
        std::optional<QString> gezeigt;
        std::vector<int> funktionen;
    } faelle[] = {
        {"power-off kept",
         Was::Poff,
         {},
         "200",
         BusStatus::Bereich,
         MessageIcon::Information,
         true,
         QStringLiteral("60"),
         {223}},
        {"offset kept",
         Was::Offset,
         {},
         "5",
         BusStatus::Bereich,
         MessageIcon::Information,
         true,
         QStringLiteral("1.00"),
         {217, 216}},
        {"scale kept",
         Was::Scale,
         {},
         "0.5",
         BusStatus::Bereich,
         MessageIcon::Information,
         true,
         QStringLiteral("0.900"),
         {215, 214}},
        {"power-off refused", Was::Poff, -41, "40", -41, MessageIcon::Warning, false, {}, {223}},
        {"offset refused", Was::Offset, -41, "0.2", -41, MessageIcon::Warning, false, {}, {217}},
        {"scale refused", Was::Scale, -38, "1.01", -38, MessageIcon::Warning, false, {}, {215}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        KorrekturSeite& s = lesen(EinGeraet(
            R"({"corrections": {"offset": {"value": 0, "min": -1, "max": 1, "decimals": 2},
                                "scale": {"value": 1, "min": 0.9, "max": 1.1}}})",
            R"("powerOff": {"value": 30, "max": 60}, )"));
        // The function whose status is forced is the write function for the kind of value in the
        // case.
        const int funktion = fall.was == Was::Poff ? 223 : fall.was == Was::Offset ? 217 : 215;
        if (fall.erzwungen) bus->sim->setzeStatus(1, funktion, *fall.erzwungen);
        int fokus = 0;
        std::size_t meldungenBeimFokus = 0;
        // The count of messages is saved when focus is given, so the test can tell that focus came
        // before the message.
        const auto fokusGeben = [&] {
            ++fokus;
            meldungenBeimFokus = meldungen().size();
        };
        const QString text = QLatin1String(fall.text);
        const auto gezeigt = fall.was == Was::Poff     ? s.PoffSchreiben(text, fokusGeben)
                             : fall.was == Was::Offset ? s.OffsetSchreiben(1, text, fokusGeben)
                                                       : s.ScaleSchreiben(1, text, fokusGeben);
        EXPECT_EQ(gezeigt.text, fall.gezeigt);
        // ok is true exactly when a value is shown, because a value kept at a limit is still the
        // instrument's own.
        EXPECT_EQ(gezeigt.ok, fall.gezeigt.has_value()) << "a kept value is the instrument's";
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen()[0].text, BusFehlerText(fall.status));
        EXPECT_EQ(meldungen()[0].icon, fall.icon);
        EXPECT_EQ(fokus, fall.fokus ? 1 : 0);
        EXPECT_EQ(meldungenBeimFokus, 0u) << "the box has the focus before the message";
        std::vector<int> funktionen;
        for (const sim::Anfrage& a : bus->sim->protokoll()) funktionen.push_back(a.function);
        EXPECT_EQ(funktionen, fall.funktionen);
        // In the adjusted cases Bereich comes from the simulator's own limits, not from a forced
        // status, and it is checked on the first request, which is the write.
        EXPECT_EQ(bus->sim->protokoll().front().status, fall.status);
    }
}

// Texts that do not read as a number, empty or blank ones among them, give one Information message
// with Text(714), send nothing and give no focus.
TEST_F(CorrectionsTest, TextsThatAreNoNumbersAreReportedAndNothingIsSent) {
    enum class Was { Poff, Offset, Scale };
    const struct {
        Was was;
        const char* text;
    } faelle[] = {
        {Was::Poff, "abc"}, {Was::Poff, ""},        {Was::Poff, "5e12"}, {Was::Offset, "abc"},
        {Was::Offset, ""},  {Was::Offset, "1.2.3"}, {Was::Scale, "x1"},  {Was::Scale, " "},
    };
    KorrekturSeite& s =
        lesen(EinGeraet(R"({"corrections": {"offset": 0, "scale": 1}})", R"("powerOff": 30, )"));
    // Focus after a rejected text fails the test at once, since focus is only expected after a
    // write.
    const auto keinFokus = [] { ADD_FAILURE() << "focus without a write"; };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(fall.was) << ": " << fall.text);
        // All the cases share one page, so the shown messages are cleared before each one and the
        // size check counts only its own.
        bus->dienste.messages->shown.clear();
        const QString text = QLatin1String(fall.text);
        const auto gezeigt = fall.was == Was::Poff     ? s.PoffSchreiben(text, keinFokus)
                             : fall.was == Was::Offset ? s.OffsetSchreiben(1, text, keinFokus)
                                                       : s.ScaleSchreiben(1, text, keinFokus);
        EXPECT_EQ(gezeigt.text, std::nullopt);
        EXPECT_FALSE(gezeigt.ok);
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen()[0].text, Text(714));
        EXPECT_EQ(meldungen()[0].icon, MessageIcon::Information);
        EXPECT_TRUE(bus->sim->protokoll().empty());
    }
}

// CheckKorr is tried on an instrument at address 7 with one correction channel; each case queues
// the answers for the Yes/No questions and sets how many questions and clearings should happen.
TEST_F(CorrectionsTest, CheckKorrAsksWhileACorrectionIsActiveAndClearsOnYes) {
    using A = MessageAnswer;
    const struct {
        const char* name;
        const char* korrekturen;
        std::vector<A> antworten;
        bool ergebnis;
        std::size_t fragen;
        std::size_t loeschungen;
        const char* bleibt = nullptr;  // the correction told as kept after the second try
    } faelle[] = {
        {"no correction", R"({"offset": 0, "scale": 0})", {}, false, 0, 0},
        {"corrections not offered", R"({"surface": 1.5})", {}, false, 0, 0},
        {"offset 0.3, answered No", R"({"offset": 0.3, "scale": 0})", {A::No}, true, 1, 0},
        {"scale 1.02, answered No", R"({"offset": 0, "scale": 1.02})", {A::No}, true, 1, 0},
        {"cleared on Yes", R"({"offset": 0.3, "scale": 1.02})", {A::Yes}, false, 1, 1},
        {"refuses to clear, answered No the second time",
         R"({"offset": {"value": 0.3, "refuseClear": true}, "scale": 0})",
         {A::Yes, A::No},
         true,
         2,
         1},
        // A caller that always answers Yes (orvocli --clear-corrections) is not asked forever.
        {"refuses to clear: tried once more, then told",
         R"({"offset": {"value": 0.3, "refuseClear": true}, "scale": 0})",
         {A::Yes, A::Yes},
         true,
         2,
         2,
         "offset"},
        {"scale refuses to clear",
         R"({"offset": 0, "scale": {"value": 1.02, "refuseClear": true}})",
         {A::Yes, A::Yes},
         true,
         2,
         2,
         "scale"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        seite.reset();
        bus.emplace(
            EinGeraet(std::string(R"({"corrections": )") + fall.korrekturen + "}, {}", {}, 7), 7);
        // The answers are taken from this queue in order, one for each question, so an empty queue
        // afterwards shows that every answer was used.
        auto& antworten = bus->dienste.messages->answers;
        antworten.assign(fall.antworten.begin(), fall.antworten.end());

        EXPECT_EQ(CheckKorr(bus->geraet), fall.ergebnis);

        // The messages are the questions plus the single error when a correction stayed after the
        // second try.
        ASSERT_EQ(meldungen().size(), fall.fragen + (fall.bleibt ? 1 : 0));
        if (fall.bleibt) {
            const test::ShownMessage& m = meldungen().back();
            EXPECT_EQ(m.text, EigenerTextVon(EigenerText::KorrekturBleibt).arg(fall.bleibt));
            EXPECT_EQ(m.icon, MessageIcon::Error);
        }
        for (std::size_t i = 0; i < fall.fragen; ++i) {
            const test::ShownMessage& m = meldungen()[i];
            EXPECT_EQ(m.text, Text(773));
            EXPECT_EQ(m.icon, MessageIcon::Question);
            EXPECT_EQ(m.buttons, MessageButtons::YesNo);
            EXPECT_EQ(m.title, bus->geraet.Titel);
        }
        EXPECT_TRUE(antworten.empty()) << "every queued answer was asked for";
        // Each clearing writes 0 to scale and offset of the first channel, in that order.
        std::vector<Gesendet> loeschungen;
        // Only the scale and offset writes are kept, so the reads that CheckKorr makes do not
        // enter the comparison.
        for (const Gesendet& g : GesendeteAnfragen(*bus->sim))
            if (g.function == 215 || g.function == 217) loeschungen.push_back(g);
        std::vector<Gesendet> erwartet;
        for (std::size_t i = 0; i < fall.loeschungen; ++i) {
            // Each clearing writes 0 to scale and then 0 to offset, both at address 7.
            erwartet.push_back({7, 215, 0, 0});
            erwartet.push_back({7, 217, 0, 0});
        }
        EXPECT_EQ(loeschungen, erwartet);
        // No request may go to the second channel at address 8.
        for (const sim::Anfrage& a : bus->sim->protokoll()) EXPECT_EQ(a.address, 7);
        // When clearing worked and CheckKorr returned false, the simulator must now hold 0 for
        // both offset and scale.
        if (fall.loeschungen > 0 && !fall.ergebnis) {
            EXPECT_EQ(simKorrekturen(1).offset->value, 0);
            EXPECT_EQ(simKorrekturen(1).scale->value, 0);
        }
    }
}

}  // namespace
}  // namespace orvo
