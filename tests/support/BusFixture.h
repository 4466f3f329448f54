#pragma once
// The services of one test with the simulated bus opened, a fixed locale so that dates and
// numbers read alike on every machine, and the request log in forms that compare and
// print well.
#include <gtest/gtest.h>
#include <QLocale>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "bus/sim/Simulator.h"
#include "instrument/Instrument.h"

namespace orvo::test {

// Port 2 opened at 4800; numbers and dates in British English.
class OffenerBus {
  public:
    explicit OffenerBus(const char* json) : OffenerBus(SimulatorFrom(json)) {}
    explicit OffenerBus(std::unique_ptr<sim::Simulator> simulator) : dienste(std::move(simulator)) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        sim = dienste.simulator;
        EXPECT_EQ(sim->KLOpenCom(2, 4800, 8), 0);
    }
    ~OffenerBus() { QLocale::setDefault(alteLocale_); }
    OffenerBus(const OffenerBus&) = delete;
    OffenerBus& operator=(const OffenerBus&) = delete;

  private:
    QLocale alteLocale_;

  public:
    ServiceFixture dienste;
    sim::Simulator* sim = nullptr;
};

// The instrument at `adresse` identified as its window does when it opens; the request
// log starts empty after it.
class OffenesGeraet : public OffenerBus {
  public:
    OffenesGeraet(const std::string& json, int adresse)
        : OffenerBus(json.c_str()), geraet(adresse) {
        EXPECT_EQ(geraet.KanalzahlLesen(), 0);
        geraet.Titel = QStringLiteral("Orvo %1").arg(adresse);
        EXPECT_TRUE(geraet.GeraetIdentifizieren());
        EXPECT_TRUE(dienste.messages->shown.empty());
        sim->protokollLeeren();
    }

    Geraet geraet;
};

// A test of one page's work with an identified instrument: the page object over it and
// the simulated channel behind it.
template <class Seite>
class SeitenTest : public ::testing::Test {
  protected:
    // Opens the instrument and makes its page; `fuellen` reads it as the page does when
    // selected. The request log starts empty after it.
    template <class Fuellen>
    Seite& seiteOeffnen(const std::string& json, int adresse, Fuellen fuellen) {
        seite.reset();
        bus.emplace(json, adresse);
        seite.emplace(bus->geraet);
        fuellen(*seite);
        bus->sim->protokollLeeren();
        return *seite;
    }
    const std::vector<ShownMessage>& meldungen() const { return bus->dienste.messages->shown; }
    sim::SimKanal& simKanal(int kanal) {
        return bus->sim->instrument(bus->geraet.Basisadresse)
            ->channels[static_cast<std::size_t>(kanal - 1)];
    }

    std::optional<OffenesGeraet> bus;
    std::optional<Seite> seite;
};

// A bus with one instrument with the given channels, as JSON; `extra` holds further keys
// of the instrument, each followed by a comma.
inline std::string EinGeraet(const std::string& kanaele, const std::string& extra = {},
                             int adresse = 1) {
    return R"({"instruments": [{"address": )" + std::to_string(adresse) +
           R"(, "typeId": "30100001", )" + extra + R"("channels": [)" + kanaele + "]}]}";
}

// (address, function) of every request since the log was last cleared.
using Anruf = std::pair<int, int>;
inline std::vector<Anruf> Anrufe(const sim::Simulator& s) {
    std::vector<Anruf> liste;
    for (const sim::Anfrage& a : s.protokoll()) liste.emplace_back(a.address, a.function);
    return liste;
}

// What one request carried to the instrument.
struct Gesendet {
    int address = 0;
    int function = 0;
    double wertIn = 0;
    std::int32_t zahlIn = 0;
    bool operator==(const Gesendet&) const = default;
};

inline void PrintTo(const Gesendet& g, std::ostream* os) {
    *os << '(' << g.address << ", " << g.function << ", " << g.wertIn << ", " << g.zahlIn << ')';
}

// Every request since the log was last cleared, in order.
inline std::vector<Gesendet> GesendeteAnfragen(const sim::Simulator& s) {
    std::vector<Gesendet> liste;
    for (const sim::Anfrage& a : s.protokoll())
        liste.push_back({a.address, a.function, a.wertIn, a.zahlIn});
    return liste;
}

// The requests of the given functions, in order.
inline std::vector<sim::Anfrage> AnfragenAn(const sim::Simulator& s,
                                            std::initializer_list<int> functions) {
    std::vector<sim::Anfrage> liste;
    for (const sim::Anfrage& a : s.protokoll())
        for (int f : functions)
            if (a.function == f) liste.push_back(a);
    return liste;
}
inline std::vector<sim::Anfrage> AnfragenAn(const sim::Simulator& s, int function) {
    return AnfragenAn(s, {function});
}

}  // namespace orvo::test
