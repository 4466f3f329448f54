// Loading the vendor's library by absolute path, through a real dlopen of a stand-in that
// exports the library's routines on top of the simulator.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "base/Einstellungen.h"
#include "bus/BusSetup.h"
#include "bus/BusTexts.h"
#include "bus/VendorLibraryBus.h"

using namespace orvo;

namespace {
// The shim paths come from build-time macros. The second library lacks KLTransmitString, as the
// refusal test expects.
const QString shim = QStringLiteral(SHIM_PATH);
const QString shimOhneRoutine = QStringLiteral(SHIM_INCOMPLETE_PATH);
}  // namespace

// laden returns both a bus and an error text. The scan through the loaded library must match the
// fixture simulator's description entry by entry, so the library answers from that simulator.
TEST(VendorLibrary, ScansTheBusThroughTheLoadedLibrary) {
    test::ServiceFixture f;
    auto geladen = VendorLibraryBus::laden(shim);
    ASSERT_TRUE(geladen.bus) << geladen.fehler.toStdString();
    Bus& bus = *geladen.bus;
    EXPECT_EQ(bus.name(), QFileInfo(shim).fileName());

    ASSERT_EQ(bus.KLOpenCom(2, 4800, 8), 0);
    const int n = bus.KLSysinit(0);
    ASSERT_EQ(n, static_cast<int>(f.simulator->beschreibung().instruments.size()));
    for (int i = 0; i < n; ++i) {
        const auto& erwartet = f.simulator->beschreibung().instruments[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<std::uint32_t>(bus.KLReadID(static_cast<std::int16_t>(i))),
                  erwartet.typeId);
        EXPECT_EQ(bus.KLReadAddress(static_cast<std::int16_t>(i)), erwartet.address);
    }
    const auto messwert = bus.Senden(2, 0);
    EXPECT_EQ(messwert.status, 0);
    EXPECT_DOUBLE_EQ(messwert.wert, 37.2);
    EXPECT_EQ(messwert.zahl, 1);

    // Function 260 answers into the second of 256 doubles; a single double stays safe.
    const sim::SimLogger& logger = *f.simulator->instrument(10)->logger;
    std::array<double, DoppelFeldGroesse> feld{};
    feld[0] = logger.records - 1;
    std::int16_t busStatus = 0;
    std::int32_t zahl = 2;
    EXPECT_EQ(bus.KLTransmit(10, 260, busStatus, std::span<double>(feld), zahl), BusStatus::Ok);
    EXPECT_DOUBLE_EQ(feld[1], logger.lastRecord);
    // A caller with room for one double gets the answer status and nothing written past it.
    double einzeln = logger.records - 1;
    zahl = 2;
    EXPECT_EQ(bus.KLTransmit(10, 260, busStatus, einzeln, zahl), BusStatus::Ok);
    EXPECT_EQ(einzeln, logger.records - 1);

    QByteArray puffer;
    std::int32_t anzahl = 10;
    // Here function 3 is refused, yet the buffer is still sized to StringPufferGroesse.
    EXPECT_EQ(bus.KLTransmitString(1, 3, busStatus, puffer, anzahl), BusStatus::NichtUnterstuetzt);
    EXPECT_EQ(puffer.size(), StringPufferGroesse);
    EXPECT_EQ(bus.SearchForComPorts(), (std::vector<std::int16_t>{1, 2, 3}));
    bus.KLCloseCom();

    std::int32_t hoch = 0, tief = 0;
    // -12.75 is exact in a float, so splitting it into two ints and joining them must give it back
    // unchanged.
    bus.ConvertFloatToInts(-12.75f, hoch, tief);
    EXPECT_EQ(bus.ConvertIntsToFloat(hoch, tief), -12.75f);
    EXPECT_DOUBLE_EQ(bus.ConvertIntsToDate(0, 0), 36526.0) << "1 January 2000";

    // After installBus the text functions ask the library. The version, the Latin-1 degree sign
    // and the error and type names must all come through it.
    installBus(std::move(geladen.bus));
    EXPECT_EQ(DllVersionText(), QStringLiteral("KORAL32e.DLL V2.14"));
    EXPECT_EQ(EinheitTextVon(1), QStringLiteral("°C")) << "Latin-1 text through the C buffer";
    EXPECT_EQ(BusFehlerText(-23), QStringLiteral("Error -23: no answer from the instrument"));
    EXPECT_EQ(TypTextVon(0x32800017), QStringLiteral("Orvo MF 328"));
}

// Each path fails for a different reason: a missing routine, a relative path, a missing file, or a
// file that is not a library. The error must give the reason and the file name.
TEST(VendorLibrary, UnusableLibrariesAreRefusedWithTheReason) {
    test::ServiceFixture f;
    QTemporaryDir dir;
    // This writes plain text under a library's file name, so the file exists but cannot be loaded.
    const QString keineBibliothek = dir.filePath(QStringLiteral("libkoral32e.so"));
    {
        QFile datei(keineBibliothek);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("not a shared library");
    }
    const struct {
        QString pfad;
        QString grund;
    } faelle[] = {
        {shimOhneRoutine, QStringLiteral("the routine KLTransmitString is missing")},
        {QStringLiteral("libkoral32e.so"), QStringLiteral("the path is not absolute")},
        {dir.filePath(QStringLiteral("missing.so")), QStringLiteral("the file was not found")},
        {keineBibliothek, QStringLiteral("it cannot be loaded")},
    };
    for (const auto& fall : faelle) {
        auto geladen = VendorLibraryBus::laden(fall.pfad);
        EXPECT_FALSE(geladen.bus) << fall.pfad.toStdString();
        EXPECT_TRUE(geladen.fehler.contains(fall.grund)) << geladen.fehler.toStdString();
        EXPECT_TRUE(geladen.fehler.contains(QFileInfo(fall.pfad).fileName())) << "names the file";
    }
}

// The library path stored under Interface/Library selects the library, with no simulator and no
// message. A library missing a routine falls back to the simulator, sets ok to false and shows
// exactly one error naming that routine.
TEST(BusChoice, StoredLibraryIsUsedAndAFailingOneFallsBackToTheSimulatorWithOneMessage) {
    test::ServiceFixture f;
    Einstellungen::Schreiben(QStringLiteral("Interface"), QStringLiteral("Library"), shim);
    BusWahl wahl = BusErstellen({});
    ASSERT_TRUE(wahl.bus);
    EXPECT_TRUE(wahl.ok);
    EXPECT_EQ(wahl.bus->name(), QFileInfo(shim).fileName());
    EXPECT_EQ(wahl.simulator, nullptr);
    EXPECT_TRUE(f.messages->shown.empty());

    Einstellungen::Schreiben(QStringLiteral("Interface"), QStringLiteral("Library"),
                             shimOhneRoutine);
    wahl = BusErstellen({});
    ASSERT_TRUE(wahl.bus);
    EXPECT_FALSE(wahl.ok);
    EXPECT_EQ(wahl.bus->name(), QStringLiteral("Simulator"));
    EXPECT_NE(wahl.simulator, nullptr);
    ASSERT_EQ(f.messages->shown.size(), 1u);
    EXPECT_TRUE(f.messages->shown[0].text.contains(QStringLiteral("KLTransmitString")));
    EXPECT_EQ(f.messages->shown[0].icon, MessageIcon::Error);
}

// With no library stored, the simulator is chosen, ok stays true and no message appears.
TEST(BusChoice, WithoutALibraryTheSimulatorRunsSilently) {
    test::ServiceFixture f;
    BusWahl wahl = BusErstellen({});
    ASSERT_TRUE(wahl.bus);
    EXPECT_TRUE(wahl.ok);
    EXPECT_EQ(wahl.bus->name(), QStringLiteral("Simulator"));
    EXPECT_TRUE(f.messages->shown.empty());
}
