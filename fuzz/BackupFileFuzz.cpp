// Feeds arbitrary bytes to the backup reader and restores what it reads to the demo
// instrument of its type (else the resistance thermometer, forced) on a simulated bus: every
// value of the file passes the pages' checks before it reaches the instrument.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "backup/Backup.h"
#include "backup/BackupTransfer.h"
#include "base/Clock.h"
#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/sim/BusDescription.h"
#include "bus/sim/Simulator.h"
#include "instrument/Instrument.h"

namespace {

// Nobody answers: questions get No, as in orvocli.
class Stumm : public orvo::Messages {
  public:
    orvo::MessageAnswer show(const QString&, orvo::MessageIcon, const QString&,
                             orvo::MessageButtons) override {
        return orvo::MessageAnswer::No;
    }
};

int AdresseFuer(std::uint32_t typId) {
    static const orvo::sim::BusBeschreibung demo = orvo::sim::DemoBeschreibung();
    for (const auto& g : demo.instruments)
        if (g.typeId == typId) return g.address;
    return 9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool bereit = [] {
        orvo::installClock(std::make_unique<orvo::FakeClock>());
        orvo::installMessages(std::make_unique<Stumm>());
        return true;
    }();
    (void)bereit;
    QString fehler;
    const auto datei = orvo::SicherungAusText(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &fehler);
    if (!datei) return 0;
    if (!orvo::Vergleichen(*datei, *datei).empty()) std::abort();

    orvo::installBus(orvo::sim::Simulator::demo());
    if (orvo::bus().KLOpenCom(2, 4800, 8) != 0) std::abort();
    orvo::Geraet g(AdresseFuer(datei->TypId()));
    if (g.KanalzahlLesen() != 0 || !g.GeraetIdentifizieren()) std::abort();
    orvo::SicherungsArbeit arbeit(g);
    if (!arbeit.Lesen().sicherung) std::abort();
    arbeit.Schreiben(*datei);
    return 0;
}
