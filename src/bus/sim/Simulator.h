#pragma once
// The built-in instrument simulator: the default bus of the program and the instrument on
// the other end of every test. It answers as the instruments of its bus description would,
// keeps a log of every request, and can be told to fail on purpose.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bus/Bus.h"
#include "bus/sim/BusDescription.h"

namespace orvo::sim {

enum class Routine { KLTransmit, KLTransmitString };

// One request as it reached the bus.
struct Anfrage {
    Routine routine = Routine::KLTransmit;
    std::int16_t address = 0;
    std::int16_t function = 0;
    double wertIn = 0;
    std::int32_t zahlIn = 0;
    std::int16_t status = 0;
    double wertOut = 0;
    std::int32_t zahlOut = 0;
    std::uint32_t tick = 0;  // the clock's tick count when it was answered
};

// An opening or closing of the port.
struct Portereignis {
    bool oeffnen = true;
    int port = 0;
    int speed = 0;
    int mode = 0;
    std::int16_t status = 0;
};

// Statuses of the simulated library beyond the instruments' own.
namespace SimStatus {
constexpr std::int16_t PortFehlt = -1;
constexpr std::int16_t PortGeschlossen = -20;
}  // namespace SimStatus

class Simulator : public Bus {
  public:
    explicit Simulator(BusBeschreibung beschreibung);
    static std::unique_ptr<Simulator> demo();
    // Reads a description file; nothing when it cannot be read, with the reason.
    static std::unique_ptr<Simulator> ausDatei(const QString& pfad, QString* fehler);

    QString name() const override { return QStringLiteral("Simulator"); }

    std::int16_t KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) override;
    void KLCloseCom() override;
    std::int16_t KLSysinit(std::int16_t parameter) override;
    std::int32_t KLReadID(std::int16_t index) override;
    std::int16_t KLReadAddress(std::int16_t index) override;
    using Bus::KLTransmit;
    std::int16_t KLTransmit(std::int16_t address, std::int16_t function, std::int16_t& busStatus,
                            std::span<double> values, std::int32_t& integer) override;
    std::int16_t KLTransmitString(std::int16_t address, std::int16_t function,
                                  std::int16_t& busStatus, QByteArray& buffer,
                                  std::int32_t& count) override;
    void GetMeasurement(std::int32_t code, TextPuffer& buffer) override;
    void GetUnit(std::int32_t code, TextPuffer& buffer) override;
    void GetType(std::int32_t typeId, TextPuffer& buffer) override;
    void GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) override;
    void GetErrorMessageFL(double value, TextPuffer& buffer) override;
    std::int16_t GetVersionNumber() override { return beschreibung_.libraryVersion; }
    float ConvertIntsToFloat(std::int32_t first, std::int32_t second) override;
    void ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) override;
    double ConvertIntsToDate(std::int32_t first, std::int32_t second) override;
    std::vector<std::int16_t> SearchForComPorts() override;

    // The bus as it stands now; tests and `--sim-save` change and save it.
    BusBeschreibung& beschreibung() { return beschreibung_; }
    SimInstrument* instrument(int baseAddress);
    bool speichern(const QString& pfad, QString* fehler) const;

    // Fault injection, per instrument (by its base address).
    void setzeStatus(int baseAddress, int function, std::int16_t status);
    // Only for requests whose double, rounded, is `selector` (function 32's parameter).
    void setzeStatus(int baseAddress, int function, int selector, std::int16_t status);
    void setzeStumm(int baseAddress, bool silent);
    void antwortenNoch(int baseAddress, int requests);
    // Request n (counted from 1 since the simulator was made) answers `status` once.
    void scheitertBei(int baseAddress, std::vector<int> requestNumbers,
                      std::int16_t status = BusStatus::KeineAntwort);
    // The requests that reached the instrument since the simulator was made.
    int anfragenAn(int baseAddress) const;
    // Runs `tun` once, when request n (counted as for `scheitertBei`) reaches the instrument,
    // before it is answered; tests let something happen in the middle of a transfer.
    void beiAnfrage(int baseAddress, int requestNumber, std::function<void()> tun);

    // The requests since the last clearing; a long run keeps the newest ones only.
    const std::vector<Anfrage>& protokoll() const { return protokoll_; }
    const std::vector<Portereignis>& portProtokoll() const { return portProtokoll_; }
    void protokollLeeren();

    bool offen() const { return offenerPort_ != 0; }

  private:
    // Status of the bus itself before an instrument is asked; 0 when the request goes out.
    std::int16_t busZustand() const;
    // Carries a request to the instrument at `address`: bus state, request time, silence,
    // one-shot failures and forced statuses; `antwort` gives the instrument's own answer for
    // a channel index. `selektor` is the request's double, when it carries one.
    std::int16_t zustellen(int address, int function, std::optional<double> selektor,
                           const std::function<std::int16_t(SimInstrument&, int)>& antwort);
    SimInstrument* adressat(int busAddress);
    // The status a request is told to answer instead of the instrument's own, if any.
    static std::optional<std::int16_t> erzwungenerStatus(const SimInstrument& instrument,
                                                         int function,
                                                         std::optional<double> selektor);
    // Counts the request against the instrument's budget; false when it stays silent.
    bool antwortet(SimInstrument& instrument);
    void warten() const;
    void protokollieren(const Anfrage& anfrage);

    BusBeschreibung beschreibung_;
    int offenerPort_ = 0;
    int offeneGeschwindigkeit_ = 0;
    std::vector<std::size_t> mitglieder_;  // indexes of the members the last KLSysinit found
    std::vector<Anfrage> protokoll_;
    std::vector<Portereignis> portProtokoll_;
    struct Ereignis {
        int adresse = 0;
        int anfrage = 0;
        std::function<void()> tun;
    };
    std::optional<Ereignis> ereignis_;
};

}  // namespace orvo::sim
