#pragma once
// Shared by the tests of the instrument window's pages: one identified instrument on a
// simulated bus that the test describes, and the requests that reached it in a form that
// compares and prints well.
#include <gtest/gtest.h>
#include <QLocale>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "bus/sim/Simulator.h"
#include "instrument/Instrument.h"

namespace orvo::test {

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

// A bus with one instrument with the given channels, as JSON; `extra` holds further keys
// of the instrument, each followed by a comma.
inline std::string EinGeraet(const std::string& kanaele, const std::string& extra = {},
                             int adresse = 1) {
    return R"({"instruments": [{"address": )" + std::to_string(adresse) +
           R"(, "typeId": "30100001", )" + extra + R"("channels": [)" + kanaele + "]}]}";
}

// The services of one test with the port open and the instrument at `adresse` identified
// as its window does when it opens; the request log starts empty. Numbers read in English.
class OffenesGeraet {
  public:
    OffenesGeraet(const std::string& json, int adresse)
        : dienste(SimulatorFrom(json.c_str())), sim(dienste.simulator), geraet(adresse) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(sim->KLOpenCom(2, 4800, 8), 0);
        EXPECT_EQ(geraet.KanalzahlLesen(), 0);
        geraet.Titel = QStringLiteral("Orvo %1").arg(adresse);
        EXPECT_TRUE(geraet.GeraetIdentifizieren());
        EXPECT_TRUE(dienste.messages->shown.empty());
        sim->protokollLeeren();
    }
    ~OffenesGeraet() { QLocale::setDefault(alteLocale_); }
    OffenesGeraet(const OffenesGeraet&) = delete;
    OffenesGeraet& operator=(const OffenesGeraet&) = delete;

  private:
    QLocale alteLocale_;

  public:
    ServiceFixture dienste;
    sim::Simulator* sim;
    Geraet geraet;
};

}  // namespace orvo::test
