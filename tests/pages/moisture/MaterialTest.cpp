// The material page's work with the instrument: the names of the materials, the read of
// the counts and favourites, and the changes with the logger guard.
#include <gtest/gtest.h>
#include <string>

#include "BusFixture.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"
#include "pages/moisture/Material.h"

namespace orvo {
namespace {

using test::EinGeraet;

// Builds the instrument description for these tests. The moisture block holds groups [7, 2, 0, 1],
// two user curves and eight favourites, and favouriteCount is taken from the argument. `extra`
// goes in front of the moisture key, so a second top-level block such as the logger can be added.
// For example, Feuchtemesser(3) gives favouriteCount 3 with the same eight favourites.
std::string Feuchtemesser(int favoriten, const std::string& extra = {}) {
    return EinGeraet(R"({"kind": 16, "unit": 7})",
                     extra + R"("moisture": {"groups": [7, 2, 0, 1], "userCurves": 2,
                        "favourites": [0, 5, 12, 3, 4, 1, 2, 6], "favouriteCount": )" +
                         std::to_string(favoriten) + "}, ");
}

// Fixture for the material page on a simulated bus. Each test opens the page from a JSON
// description and then works the page and the simulator together.
class MaterialTest : public test::SeitenTest<Materialwahl> {
  protected:
    Materialwahl& lesen(const std::string& json) {
        // Opens the page for instrument 1, the one that setzeStatus(1, …) and setzeStumm(1, …)
        // address below, and runs one Lesen so the counts and favourites are filled before the
        // test starts.
        return seiteOeffnen(json, 1, [](Materialwahl& m) { m.Lesen(); });
    }
    int schreibAnfragen() const {
        int n = 0;
        // Counts only function-248 requests whose wertIn is 256 or more. A change the page refuses
        // must leave this count at zero.
        for (const sim::Anfrage& a : bus->sim->protokoll())
            if (a.function == 248 && a.wertIn >= 256) ++n;
        return n;
    }
};

TEST(MaterialName, GroupsInternalValueAndUserCurvesInNumberOrder) {
    // Group counts 7, 2 and 1, with two user curves passed as the third argument of
    // MfMaterialName.
    MfAnzahlen n;
    n.MfAnzahl_h = 7;
    n.MfAnzahl_b = 2;
    n.MfAnzahl_S = 1;
    QStringList namen;
    // The loop bound is inclusive, so it makes T()+3 names. The thirteen expected names show that
    // T() is 10 here: the 7, 2 and 1 group entries, followed by ".ref" and the two user curves.
    for (int a = 0; a <= n.T() + 2; ++a) namen << MfMaterialName(a, n, 2);
    EXPECT_EQ(namen, (QStringList{"h.  A", "h.  b", "h.  c", "h.  d", "h. AS", "h. 1", "h. 2",
                                  "b. 1", "b. 2", "S. 1", ".ref", "usr. 1", "usr. 2"}));
    // Index 13 is one past "usr. 2". It falls back to the bare number with a leading blank instead
    // of a group name.
    EXPECT_EQ(MfMaterialName(13, n, 2), QStringLiteral(" 13"));
}

TEST_F(MaterialTest, FavouritesAreReadOnlyForAPreselection) {
    // Count 0 is the case where favourites are not used, and 3 is a preselection. Both runs must
    // read the same material count.
    for (const int anzahl : {0, 3}) {
        SCOPED_TRACE(anzahl);
        Materialwahl& m = lesen(Feuchtemesser(anzahl));
        // 13 is the same total as in the name list above: 7+2+0+1 group entries, one ".ref" and
        // two user curves.
        EXPECT_EQ(m.MaterialAnzahl(), 13);
        ASSERT_TRUE(m.favoritenzahl);
        EXPECT_EQ(*m.favoritenzahl, anzahl);
        EXPECT_EQ(m.favoriten[1].has_value(), anzahl > 0);
        if (anzahl > 0) {
            // 5 is the second entry of the JSON favourite list [0, 5, 12, …].
            EXPECT_EQ(*m.favoriten[1], 5);
            EXPECT_EQ(*m.favoriten[7], 6) << "all eight are read";
        }
        EXPECT_TRUE(meldungen().empty());
    }
}

TEST_F(MaterialTest, AFailedReadIsToldOnceAndShowsNothingAsRead) {
    Materialwahl& m = lesen(Feuchtemesser(3));
    // Two sub-codes fail, but the read as a whole still counts as done. Favourite 1 is left empty,
    // while favourite 3 keeps its value.
    bus->sim->setzeStatus(1, 248, 19, BusStatus::NichtUnterstuetzt);
    bus->sim->setzeStatus(1, 248, 20, BusStatus::NichtUnterstuetzt);
    EXPECT_TRUE(m.Lesen());
    EXPECT_FALSE(m.favoriten[1]);
    EXPECT_TRUE(m.favoriten[3]);
    // Both failures are reported together in a single message.
    ASSERT_EQ(meldungen().size(), 1u);

    // Clears the earlier message so that the count after the silent read starts from zero.
    bus->dienste.messages->shown.clear();
    bus->sim->setzeStumm(1, true);
    // With the log emptied, the size check below counts only the requests of the next read.
    bus->sim->protokollLeeren();
    // A silent instrument makes Lesen return false. The single logged request shows that the read
    // stops at the first unanswered request.
    EXPECT_FALSE(m.Lesen());
    EXPECT_EQ(bus->sim->protokoll().size(), 1u) << "nothing asked after the silence";
    // The group count 7 from the first read is kept, not cleared.
    EXPECT_EQ(m.anzahlen.MfAnzahl_h, 7) << "the counts stay";
    EXPECT_EQ(meldungen().size(), 1u);
}

// Short names for the results of the change methods used below.
constexpr auto Geschrieben = Materialwahl::Aenderung::Geschrieben;
constexpr auto Verweigert = Materialwahl::Aenderung::Verweigert;

TEST_F(MaterialTest, ChangesAreWrittenAndReadAgain) {
    Materialwahl& m = lesen(Feuchtemesser(0));
    // Each check after a change reads the page's own fields. These show the value after the write,
    // not a value set locally.
    EXPECT_EQ(m.ModusSchreiben(true), Geschrieben);
    EXPECT_EQ(*m.favoritenzahl, 1) << "preselection writes one favourite";
    EXPECT_EQ(m.FavoritenzahlSchreiben(3), Geschrieben);
    EXPECT_EQ(m.FavoritSchreiben(2, 11), Geschrieben);
    EXPECT_EQ(*m.favoritenzahl, 3);
    EXPECT_EQ(*m.favoriten[2], 11);
    // Switching the preselection off brings the count from 3 back to 0.
    EXPECT_EQ(m.ModusSchreiben(false), Geschrieben);
    EXPECT_EQ(*m.favoritenzahl, 0);
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(MaterialTest, WhileTheLoggerHoldsRecordsEveryChangeIsRefused) {
    // The logger block with 4 records is placed before the moisture block through `extra`.
    Materialwahl& m = lesen(Feuchtemesser(2, R"("logger": {"records": 4, "state": 0}, )"));
    EXPECT_EQ(m.ModusSchreiben(false), Verweigert);
    EXPECT_EQ(m.FavoritenzahlSchreiben(5), Verweigert);
    EXPECT_EQ(m.FavoritSchreiben(0, 7), Verweigert);
    // The refusal happens before anything is sent: no function-248 request with wertIn of 256 or
    // more appears.
    EXPECT_EQ(schreibAnfragen(), 0);
    ASSERT_EQ(meldungen().size(), 3u);
    // Each of the three refused changes shows its own Text(748) message.
    for (const auto& meldung : meldungen()) EXPECT_EQ(meldung.text, Text(748));
    EXPECT_EQ(*m.favoritenzahl, 2) << "the page shows the instrument's setting again";
}

TEST_F(MaterialTest, AFailedWriteIsToldWithTheHandlersNameAndThePageIsReadAgain) {
    Materialwahl& m = lesen(Feuchtemesser(2));
    // Only the request for sub-code 17+256 fails with no answer. The read back after the failure
    // still works, so the count shows 2 again.
    bus->sim->setzeStatus(1, 248, 17 + 256, BusStatus::KeineAntwort);
    EXPECT_EQ(m.FavoritenzahlSchreiben(5), Materialwahl::Aenderung::Gescheitert);
    ASSERT_EQ(meldungen().size(), 1u);
    // The message title is the name of the handler that started the change, not a fixed text.
    EXPECT_EQ(meldungen()[0].title, QStringLiteral("cmb_MfFavoritenzahl_Click"));
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(BusStatus::KeineAntwort));
    EXPECT_EQ(*m.favoritenzahl, 2);
}

}  // namespace
}  // namespace orvo
