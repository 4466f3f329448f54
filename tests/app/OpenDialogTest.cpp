// The open dialog as the user meets it: the instruments of the search as check boxes, the
// windows opened on OK, the kept result on a later showing and a new search, and what the
// user is told when the port, the bus or an instrument fails.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "../window/InstrumentGuiFixture.h"
#include "base/ProgramInfo.h"
#include "bus/BusTexts.h"

namespace orvo {
namespace {

using test::Kaestchen;
using test::KaestchenVon;
using test::klicken;

// Two instruments of this program and, between them, one whose type id starts with 8.
constexpr const char* ZweiGeraete = R"({"port": 2, "ports": [1, 2], "instruments": [
    {"address": 1, "typeId": "32500123", "version": 15},
    {"address": 3, "typeId": "80000001"},
    {"address": 5, "typeId": "32800017"}]})";

const QString Label1 = QStringLiteral("Address 01 Orvo RT 325");
const QString Label5 = QStringLiteral("Address 05 Orvo MF 328");

class OpenDialogTest : public test::InstrumentGuiTest {
  protected:
    OpenDialogTest() : InstrumentGuiTest(ZweiGeraete) {}
};

// The two boxes are numbered by their place in the list, not by bus address, so chk_Orvo(2)
// belongs to address 5, while the instrument at address 3 gets no box at all. Clicking the first
// box unticks it, so OK should open only address 5.
TEST_F(OpenDialogTest, ListsTheFoundInstrumentsCheckedAndOpensOnlyTheChosenOnes) {
    Kaestchen gesehen;
    QString titel;
    bool okFrei = false;
    // Title, boxes and the state of OK are copied out inside the callback, while the dialog is
    // still shown, and checked only after dialogZeigen returns.
    dialogZeigen([&](frm_OrvoOeffnen& d) {
        gesehen = KaestchenVon(d);
        titel = d.windowTitle();
        okFrei = d.btn_Ok->isEnabled();
        // Both boxes start ticked, so this click clears address 1 and leaves only address 5
        // chosen.
        klicken(d, QStringLiteral("chk_Orvo(1)"));
        klicken(d, QStringLiteral("btn_Ok"));
    });

    EXPECT_EQ(titel, QStringLiteral("Open Instruments"));
    EXPECT_EQ(gesehen.namen,
              (std::vector<QString>{QStringLiteral("chk_Orvo(1)"), QStringLiteral("chk_Orvo(2)")}));
    EXPECT_EQ(gesehen.texte, (std::vector<QString>{Label1, Label5}));
    EXPECT_EQ(gesehen.angekreuzt, (std::vector<bool>{true, true}));
    EXPECT_TRUE(okFrei);

    const auto offen = fenster();
    ASSERT_EQ(offen.size(), 1u);
    EXPECT_EQ(offen[0]->windowTitle(), Label5);
    EXPECT_EQ(offen[0]->Basisadresse(), 5);
    // The window's own base address and the address stored in its slot of the main window must
    // agree, here both 5.
    EXPECT_EQ(mdi.Slots()[offen[0]->MyIndex].Adresse, 5);
    // Only the chosen instrument was asked who it is, and then loaded.
    const auto gefragt = adressenVon(12);
    // Address 1 may appear in the requests only if it was asked before OK; after it was unticked
    // it must not be asked at all, so the count is 0.
    EXPECT_EQ(std::count(gefragt.begin(), gefragt.end(), 1), 0);
    EXPECT_EQ(adressenVon(208), std::vector<int>{5});
    EXPECT_TRUE(meldungen->empty());
    EXPECT_TRUE(sim->offen());
    // The port stays held after OK because the new window reads through it. OeffnenAktiv must fall
    // back to false, or the poll would keep off the bus.
    EXPECT_TRUE(SchnittstelleBelegt);
    EXPECT_FALSE(OeffnenAktiv);
}

// Opening through the menu a second time must show the list from the first search without sending
// anything. Only btn_Suchen replaces that list with what the bus answers now.
TEST_F(OpenDialogTest, ASecondShowingListsTheKeptResultUntilTheUserSearchesAgain) {
    dialogZeigen([](frm_OrvoOeffnen& d) {
        klicken(d, QStringLiteral("chk_Orvo(2)"));
        klicken(d, QStringLiteral("btn_Ok"));
    });
    ASSERT_EQ(fenster().size(), 1u);
    // Instrument 5 falls silent: a search would no longer find it.
    sim->setzeStumm(5, true);
    sim->protokollLeeren();

    Kaestchen vorher;
    Kaestchen nachher;
    std::optional<std::size_t> anfragenVorher;
    std::optional<std::size_t> portereignisseVorher;
    dialogZeigen(
        [&](frm_OrvoOeffnen& d) {
            // The poll keeps off the bus while the dialog is up.
            mdi.Timer_Timer();
            vorher = KaestchenVon(d);
            anfragenVorher = sim->protokoll().size();
            portereignisseVorher = sim->portProtokoll().size();
            klicken(d, QStringLiteral("btn_Suchen"));
            nachher = KaestchenVon(d);
            klicken(d, QStringLiteral("btn_Cancel"));
        },
        mdi.mnu_MOeffnen);

    EXPECT_EQ(vorher.texte, (std::vector<QString>{Label1, Label5}));
    EXPECT_EQ(vorher.angekreuzt, (std::vector<bool>{true, true}));
    EXPECT_EQ(anfragenVorher, 0u);
    EXPECT_EQ(portereignisseVorher, 0u);
    // After the search address 5 is gone, and the one remaining box is renumbered chk_Orvo(1) and
    // ticked again.
    EXPECT_EQ(nachher.namen, std::vector<QString>{QStringLiteral("chk_Orvo(1)")});
    EXPECT_EQ(nachher.texte, std::vector<QString>{Label1});
    EXPECT_EQ(nachher.angekreuzt, std::vector<bool>{true});
    // Cancel leaves the open window and its port alone.
    EXPECT_EQ(fenster().size(), 1u);
    EXPECT_TRUE(sim->offen());
    EXPECT_TRUE(SchnittstelleBelegt);
    EXPECT_FALSE(OeffnenAktiv);
    EXPECT_TRUE(meldungen->empty());
}

// alleOeffnen leaves address 5 active. Clicking the second box unticks address 5, so OK chooses
// only address 1, whose window already exists: it must become active without any identification or
// load request.
TEST_F(OpenDialogTest, ChoosingAnInstrumentWhoseWindowIsOpenOnlyBringsThatWindowForward) {
    alleOeffnen();
    const auto offen = fenster();
    ASSERT_EQ(offen.size(), 2u);
    ASSERT_EQ(offen[0]->Basisadresse(), 1);
    ASSERT_NE(aktivesFenster(), offen[0]);
    sim->protokollLeeren();

    dialogZeigen([](frm_OrvoOeffnen& d) {
        klicken(d, QStringLiteral("chk_Orvo(2)"));
        klicken(d, QStringLiteral("btn_Ok"));
    });

    EXPECT_EQ(fenster(), offen);
    EXPECT_EQ(aktivesFenster(), offen[0]);
    EXPECT_EQ(mdi.Orvo_IsActiveForm, offen[0]->MyIndex);
    EXPECT_TRUE(adressenVon(12).empty());
    EXPECT_TRUE(adressenVon(208).empty());
    EXPECT_TRUE(meldungen->empty());
}

// Cancel, Escape and the close box all have to undo the same state. Each case empties the protocol
// first, so its checks see only its own run.
TEST_F(OpenDialogTest, EveryWayOfLeavingWithoutOkOpensNothingClosesThePortAndLetsThePollRun) {
    const struct {
        const char* name;
        std::function<void(frm_OrvoOeffnen&)> verlassen;
    } faelle[] = {
        {"Cancel", [](frm_OrvoOeffnen& d) { klicken(d, QStringLiteral("btn_Cancel")); }},
        {"Escape", [](frm_OrvoOeffnen& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](frm_OrvoOeffnen& d) { d.close(); }},
    };
    for (const auto& fall : faelle) {
        // Names the failing case in the gtest output, since all three run in one test body.
        SCOPED_TRACE(fall.name);
        sim->protokollLeeren();
        dialogZeigen(fall.verlassen);

        EXPECT_TRUE(fenster().empty());
        EXPECT_TRUE(adressenVon(12).empty());
        EXPECT_FALSE(sim->offen());
        EXPECT_FALSE(SchnittstelleBelegt);
        EXPECT_FALSE(OeffnenAktiv) << "the poll would stay off for good";
        // Runs the pending deferred deletions, so that findChild can show the dialog really went
        // away and was not merely hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(mdi.findChild<frm_OrvoOeffnen*>(), nullptr);
        EXPECT_TRUE(meldungen->empty());
    }
    // Afterwards the dialog opens an instrument whose window the poll reads.
    dialogZeigen([](frm_OrvoOeffnen& d) { klicken(d, QStringLiteral("btn_Ok")); });
    ASSERT_EQ(fenster().size(), 2u);
    sim->protokollLeeren();
    mdi.Timer_Timer();
    EXPECT_FALSE(adressenVon(233).empty());
}

TEST_F(OpenDialogTest, ASearchThatFindsNothingLeavesThePortToTheOpenWindows) {
    dialogZeigen([](frm_OrvoOeffnen& d) {
        klicken(d, QStringLiteral("chk_Orvo(1)"));
        klicken(d, QStringLiteral("btn_Ok"));
    });
    ASSERT_EQ(fenster().size(), 1u);
    // Both instruments fall silent for a moment: the new search finds nothing.
    sim->setzeStumm(1, true);
    sim->setzeStumm(5, true);
    // No callback clicks OK: the search alone ends in the message. The port stays open because the
    // window for address 1 still owns it.
    dialogZeigen([](frm_OrvoOeffnen& d) { klicken(d, QStringLiteral("btn_Suchen")); });
    ASSERT_FALSE(meldungen->empty());
    EXPECT_EQ(meldungen->back().text, QStringLiteral("no instruments found!"));
    EXPECT_TRUE(sim->offen());
    EXPECT_TRUE(SchnittstelleBelegt);

    sim->setzeStumm(5, false);
    meldungen->clear();
    sim->protokollLeeren();
    mdi.Timer_Timer();
    // The poll after the failed search must find the port still open; a request marked
    // PortGeschlossen would mean the search closed it under the window.
    for (const sim::Anfrage& a : sim->protokoll())
        EXPECT_NE(a.status, sim::SimStatus::PortGeschlossen);
    EXPECT_FALSE(adressenVon(233).empty());
    EXPECT_TRUE(meldungen->empty());
    EXPECT_EQ(fenster().size(), 1u);
}

// One bus on which the search finds no instrument of this program, with the case name gtest
// prints.
struct LeererBus {
    const char* name;
    const char* json;
};

// gtest prints the parameter with this instead of a byte dump, so a failing case shows its name.
void PrintTo(const LeererBus& b, std::ostream* os) {
    *os << b.name;
}

class NothingFoundTest : public test::InstrumentGuiTest,
                         public ::testing::WithParamInterface<LeererBus> {
  protected:
    // GetParam is already valid in the constructor, so each instance starts with its own bus
    // description.
    NothingFoundTest() : InstrumentGuiTest(GetParam().json) {}
};

// With no callback the dialog is left to itself; with nothing found it reports this and closes on
// its own.
TEST_P(NothingFoundTest, IsReportedAndClosesThePortAndTheDialog) {
    dialogZeigen(nullptr);

    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->at(0).text, QStringLiteral("no instruments found!"));
    EXPECT_EQ(meldungen->at(0).icon, MessageIcon::Information);
    EXPECT_TRUE(fenster().empty());
    // The search opened COM2 and the port was closed after it.
    const auto& port = sim->portProtokoll();
    // The search must have opened the configured port 2, and the last port event must be a close.
    const auto geoeffnet = std::find_if(port.begin(), port.end(),
                                        [](const sim::Portereignis& e) { return e.oeffnen; });
    ASSERT_NE(geoeffnet, port.end());
    EXPECT_EQ(geoeffnet->port, 2);
    EXPECT_FALSE(port.back().oeffnen);
    EXPECT_FALSE(sim->offen());
    EXPECT_FALSE(SchnittstelleBelegt);
    EXPECT_FALSE(OeffnenAktiv);
    EXPECT_EQ(mdi.findChild<frm_OrvoOeffnen*>(), nullptr);
}

// Three ways of finding nothing: an empty bus, a bus holding only type ids the program does not
// list, and the program's instrument sitting on port 1 while port 2 is searched.
INSTANTIATE_TEST_SUITE_P(
    Buses, NothingFoundTest,
    ::testing::Values(LeererBus{"no instrument", R"({"port": 2, "ports": [1, 2]})"},
                      LeererBus{"only other makers' instruments",
                                R"({"port": 2, "ports": [1, 2], "instruments": [
                      {"address": 1, "typeId": "80000001"}, {"address": 2, "typeId": "A1234567"},
                      {"address": 3, "typeId": "20000001"}]})"},
                      LeererBus{"instruments on another port",
                                R"({"port": 1, "ports": [1, 2], "instruments": [
                      {"address": 1, "typeId": "32500123"}]})"}));

// Port 7 is missing from the simulated ports [1, 2], so opening it fails before any search. The
// error must appear while the dialog is still up, with no boxes, OK disabled and the wait picture
// hidden.
TEST_F(OpenDialogTest, APortThatCannotOpenIsReportedAndTheDialogStaysUp) {
    ComPort = 7;  // not a port of this machine
    Kaestchen gesehen;
    bool okFrei = true;
    bool warteanzeige = true;
    std::size_t meldungenImDialog = 0;
    dialogZeigen([&](frm_OrvoOeffnen& d) {
        gesehen = KaestchenVon(d);
        okFrei = d.btn_Ok->isEnabled();
        warteanzeige = !d.pic_Wait->isHidden();
        meldungenImDialog = meldungen->size();
        klicken(d, QStringLiteral("btn_Cancel"));
    });

    EXPECT_EQ(meldungenImDialog, 1u);
    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->at(0).text,
              QStringLiteral("Error occurred while opening interface: ") + BusFehlerText(-1));
    EXPECT_EQ(meldungen->at(0).icon, MessageIcon::Error);
    // Because the dialog is still up, this error carries the dialog's title; the failure at OK
    // checked later carries the product name instead.
    EXPECT_EQ(meldungen->at(0).title, QStringLiteral("Open Instruments"));
    EXPECT_TRUE(gesehen.namen.empty());
    EXPECT_FALSE(okFrei);
    EXPECT_FALSE(warteanzeige);
    EXPECT_TRUE(fenster().empty());
    EXPECT_FALSE(sim->offen());
    EXPECT_FALSE(OeffnenAktiv);
}

// The first instrument on the bus answers the identification request of OK with a fault;
// the one at address 5 answers.
using Erwartet = std::function<std::optional<QString>()>;  // nothing: any text will do

// One way the first instrument fails identification, with the box text it still gets and the
// message expected for it.
struct IdentifikationsFehler {
    const char* name;
    const char* erstes;  // the first instrument's entry
    QString label;       // its box
    // Returns the expected text, or nothing where any non-empty text passes.
    Erwartet text;
    MessageIcon icon;
    Erwartet titel;
};

void PrintTo(const IdentifikationsFehler& f, std::ostream* os) {
    *os << f.name;
}

class IdentificationFailureTest : public test::InstrumentGuiTest,
                                  public ::testing::WithParamInterface<IdentifikationsFehler> {
  protected:
    IdentificationFailureTest() : InstrumentGuiTest(beschreibung().constData()) {}

  private:
    // Puts the case's first entry in front of a fixed, answering instrument at address 5, so every
    // case also shows that a failure on one instrument does not stop the next.
    static QByteArray beschreibung() {
        return QByteArray(R"({"port": 2, "ports": [1, 2], "instruments": [)") + GetParam().erstes +
               R"(, {"address": 5, "typeId": "32800017"}]})";
    }
};

TEST_P(IdentificationFailureTest, IsReportedAndTheOtherChosenInstrumentsStillOpen) {
    const IdentifikationsFehler& f = GetParam();
    Kaestchen gesehen;
    dialogZeigen([&](frm_OrvoOeffnen& d) {
        gesehen = KaestchenVon(d);
        klicken(d, QStringLiteral("btn_Ok"));
    });

    // The failing instrument is still listed, so the failure appears only at OK and does not show
    // during the search.
    ASSERT_EQ(gesehen.texte, (std::vector<QString>{f.label, Label5}));
    ASSERT_EQ(meldungen->size(), 1u);
    const test::ShownMessage& m = meldungen->at(0);
    EXPECT_FALSE(m.text.isEmpty());
    // The text and title are compared only where the case gives an expected value; the icon is
    // always compared.
    if (const std::optional<QString> text = f.text()) {
        EXPECT_EQ(m.text, *text);
    }
    if (const std::optional<QString> titel = f.titel()) {
        EXPECT_EQ(m.title, *titel);
    }
    EXPECT_EQ(m.icon, f.icon);
    const auto offen = fenster();
    ASSERT_EQ(offen.size(), 1u);
    EXPECT_EQ(offen[0]->windowTitle(), Label5);
    EXPECT_TRUE(sim->offen());
}

// Used where the message text or title is left open and only its presence and icon are checked.
const Erwartet Beliebig = [] { return std::optional<QString>(); };

// Each status entry makes the first instrument fail with the given code. Address 0 still gets a
// box, "Address 00", and its warning is titled with that box text.
INSTANTIATE_TEST_SUITE_P(
    Answers, IdentificationFailureTest,
    ::testing::Values(
        IdentifikationsFehler{
            "no answer", R"({"address": 1, "typeId": "32500123", "status": {"12": -23}})", Label1,
            [] { return std::optional(QStringLiteral("Instrument not found: ") + Label1); },
            MessageIcon::Information, [] { return std::optional(ProduktName()); }},
        IdentifikationsFehler{
            "transmission error", R"({"address": 1, "typeId": "32500123", "status": {"12": -22}})",
            Label1,
            [] { return std::optional(Label1 + QStringLiteral(": ") + BusFehlerText(-22)); },
            MessageIcon::Information, Beliebig},
        IdentifikationsFehler{
            "bus address 0", R"({"address": 0, "typeId": "32500123"})",
            QStringLiteral("Address 00 Orvo RT 325"), Beliebig, MessageIcon::Warning,
            [] { return std::optional(QStringLiteral("Address 00 Orvo RT 325")); }}));

TEST_F(OpenDialogTest, APortLostBeforeOkIsReportedOnceAndNothingOpens) {
    dialogZeigen([this](frm_OrvoOeffnen& d) {
        // The adapter is pulled out while the list is shown.
        sim->beschreibung().ports = {1};
        klicken(d, QStringLiteral("btn_Ok"));
    });

    ASSERT_EQ(meldungen->size(), 1u);
    EXPECT_EQ(meldungen->at(0).text,
              QStringLiteral("Error occurred while opening interface: ") + BusFehlerText(-1));
    EXPECT_EQ(meldungen->at(0).icon, MessageIcon::Error);
    EXPECT_EQ(meldungen->at(0).title, ProduktName());
    EXPECT_TRUE(fenster().empty());
    EXPECT_TRUE(adressenVon(12).empty());
    EXPECT_FALSE(sim->offen());
    EXPECT_FALSE(SchnittstelleBelegt);
    EXPECT_FALSE(OeffnenAktiv);
    EXPECT_EQ(mdi.findChild<frm_OrvoOeffnen*>(), nullptr);
}

}  // namespace
}  // namespace orvo
