#pragma once
// Shared by the instrument core tests: the services of one test with the simulated bus
// opened, a fixed locale so dates and numbers read alike on every machine, and the
// request log in a form that compares and prints well.
#include <gtest/gtest.h>
#include <QLocale>
#include <memory>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "bus/sim/Simulator.h"

namespace orvo::test {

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

// (address, function) of every request since the log was last cleared.
using Anruf = std::pair<int, int>;
inline std::vector<Anruf> Anrufe(const sim::Simulator& s) {
    std::vector<Anruf> liste;
    for (const sim::Anfrage& a : s.protokoll()) liste.emplace_back(a.address, a.function);
    return liste;
}

// The requests of one function, in order.
inline std::vector<sim::Anfrage> AnfragenAn(const sim::Simulator& s, int function) {
    std::vector<sim::Anfrage> liste;
    for (const sim::Anfrage& a : s.protokoll())
        if (a.function == function) liste.push_back(a);
    return liste;
}

}  // namespace orvo::test
