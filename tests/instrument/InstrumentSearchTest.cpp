// The bus search of the open dialog: which type ids count as instruments of this program,
// the labels of the accepted ones in bus order, and a failing bus scan.
#include <gtest/gtest.h>
#include <ostream>

#include "BusFixture.h"
#include "base/Localisation.h"
#include "bus/InstrumentSearch.h"

using namespace orvo;
using orvo::test::OffenerBus;

namespace {

// One row of the type-id table: a top hex digit and whether an id that starts with it counts as an
// instrument of this program.
struct IdFall {
    std::uint32_t topDigit;
    bool accepted;
};

void PrintTo(const IdFall& f, std::ostream* os) {
    *os << "top digit " << std::hex << std::uppercase << f.topDigit;
}

class IdAkzeptiertTest : public ::testing::TestWithParam<IdFall> {};

// Shifting the digit left by 28 puts it into bits 28 to 31, and each rest fills only the lower 28
// bits. For example, digit 0xB with rest 0x02500123 gives 0xB2500123. All four rests must get the
// same answer, so nothing below the top digit may change the decision.
TEST_P(IdAkzeptiertTest, DecidesByTheTopHexDigitOnly) {
    const IdFall fall = GetParam();
    for (const std::uint32_t rest : {0x00000000u, 0x0FFFFFFFu, 0x02500123u, 0x08000000u}) {
        const std::uint32_t id = (fall.topDigit << 28) | rest;
        EXPECT_EQ(IdAkzeptiert(id), fall.accepted) << std::hex << "id 0x" << id;
    }
}

// All sixteen digits are listed: 0, 1, 2, 8 and A are refused, and every other digit is accepted.
INSTANTIATE_TEST_SUITE_P(
    AllTopDigits, IdAkzeptiertTest,
    ::testing::Values(IdFall{0x0, false}, IdFall{0x1, false}, IdFall{0x2, false}, IdFall{0x3, true},
                      IdFall{0x4, true}, IdFall{0x5, true}, IdFall{0x6, true}, IdFall{0x7, true},
                      IdFall{0x8, false}, IdFall{0x9, true}, IdFall{0xA, false}, IdFall{0xB, true},
                      IdFall{0xC, true}, IdFall{0xD, true}, IdFall{0xE, true}, IdFall{0xF, true}));

// The search result is global; every test starts from "no search yet".
class BusDurchsuchenTest : public ::testing::Test {
  protected:
    // AnzahlGefunden and GefundeneGeraete are globals written by BusDurchsuchen. TearDown resets
    // them as well, so no later test sees this test's result.
    void SetUp() override {
        AnzahlGefunden = 0;
        GefundeneGeraete.clear();
    }
    void TearDown() override { SetUp(); }
};

// Five members at addresses 3, 5, 7, 9 and 123. The ones at 5 (top digit 8) and 9 (top digit A)
// are refused, which leaves 3, 7 and 123 in bus order.
const char* const gemischterBus = R"({
    "instruments": [
        {"address": 3, "typeId": "32500123"},
        {"address": 5, "typeId": "82500001"},
        {"address": 7, "typeId": "B2512345"},
        {"address": 9, "typeId": "A1000002"},
        {"address": 123, "typeId": "34100008"}
    ]})";

TEST_F(BusDurchsuchenTest, ListsTheAcceptedMembersInBusOrderWithTheirLabels) {
    OffenerBus bus(gemischterBus);
    // BusDurchsuchen returns the count of every scanned member, 5 here, while AnzahlGefunden holds
    // only the accepted ones.
    EXPECT_EQ(BusDurchsuchen(), 5) << "the member count of the scan";
    EXPECT_EQ(AnzahlGefunden, 3) << "the members with top digit 8 and A are left out";
    ASSERT_EQ(GefundeneGeraete.size(), 3u);

    EXPECT_EQ(GefundeneGeraete[0].adresse, 3);
    EXPECT_EQ(GefundeneGeraete[0].typId, 0x32500123u);
    EXPECT_EQ(GefundeneGeraete[0].text, QStringLiteral("Address 03 Orvo RT 325"));
    EXPECT_EQ(GefundeneGeraete[1].adresse, 7);
    EXPECT_EQ(GefundeneGeraete[1].typId, 0xB2512345u);
    EXPECT_EQ(GefundeneGeraete[1].text, QStringLiteral("Address 07 Orvo B25"));
    EXPECT_EQ(GefundeneGeraete[2].adresse, 123);
    EXPECT_EQ(GefundeneGeraete[2].text, QStringLiteral("Address 123 Orvo PR 341"))
        << "at least two digits, more when the address has them";
}

TEST_F(BusDurchsuchenTest, LabelsFollowTheLanguageOfTheRun) {
    OffenerBus bus(gemischterBus);
    SpracheAnwenden(texts::GermanBase);
    // A German text equal to the English one would let the check below pass without proving that
    // the language switch reached the labels.
    ASSERT_NE(Text(2), QStringLiteral("Address"));
    BusDurchsuchen();
    ASSERT_FALSE(GefundeneGeraete.empty());
    EXPECT_EQ(GefundeneGeraete[0].text, Text(2) + QStringLiteral(" 03 Orvo RT 325"));
}

TEST_F(BusDurchsuchenTest, AFailingScanReturnsItsStatusAndForgetsTheLastResult) {
    OffenerBus bus(gemischterBus);
    ASSERT_EQ(BusDurchsuchen(), 5);
    ASSERT_FALSE(GefundeneGeraete.empty());

    // Closing the port makes the next scan fail with the simulator's closed-port status.
    bus.sim->KLCloseCom();
    const int status = BusDurchsuchen();
    EXPECT_EQ(status, sim::SimStatus::PortGeschlossen);
    // On a failing scan the status is stored in AnzahlGefunden too, and the list from the earlier
    // good scan is emptied.
    EXPECT_EQ(AnzahlGefunden, sim::SimStatus::PortGeschlossen);
    EXPECT_TRUE(GefundeneGeraete.empty());
}

// Neither id is accepted (top digits 1 and 8), so the scan counts 2 members but lists none.
TEST_F(BusDurchsuchenTest, NothingAcceptedLeavesAnEmptyResult) {
    OffenerBus bus(R"({"instruments": [
        {"address": 1, "typeId": "10000001"}, {"address": 2, "typeId": "82800001"}]})");
    EXPECT_EQ(BusDurchsuchen(), 2);
    EXPECT_EQ(AnzahlGefunden, 0);
    EXPECT_TRUE(GefundeneGeraete.empty());
}

}  // namespace
