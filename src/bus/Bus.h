#pragma once
// The routines of the instrument bus library, as one interface with two backends: the
// vendor's library loaded at run time and the built-in simulator.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace orvo {

namespace BusStatus {
constexpr std::int16_t Ok = 0;
constexpr std::int16_t Uebertragungsfehler = -22;  // garbled answer; the clock treats it as lost
constexpr std::int16_t KeineAntwort = -23;
constexpr std::int16_t FalscheGeschwindigkeit = -32;
constexpr std::int16_t Warnung = -36;  // value delivered with a warning; accepted
constexpr std::int16_t NichtUnterstuetzt = -38;
constexpr std::int16_t Bereich = -44;  // value out of range; the instrument kept its own
}  // namespace BusStatus

// Bit 15 set: the request failed.
constexpr bool IstBusFehler(std::int16_t status) {
    return (static_cast<std::uint16_t>(status) & 0x8000u) != 0;
}

// Library texts arrive in zero-terminated 256-byte buffers.
using TextPuffer = std::array<char, 256>;
// KLTransmitString's transfer buffer.
constexpr int StringPufferGroesse = 1001;
// Function 260 answers into an array of this many doubles headed by the value.
constexpr int DoppelFeldGroesse = 256;

class Bus {
  public:
    virtual ~Bus() = default;

    // What the status bar and `version` name: "Simulator" or the library's file name.
    virtual QString name() const = 0;

    virtual std::int16_t KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) = 0;
    virtual void KLCloseCom() = 0;
    virtual std::int16_t KLSysinit(std::int16_t parameter) = 0;
    virtual std::int32_t KLReadID(std::int16_t index) = 0;
    virtual std::int16_t KLReadAddress(std::int16_t index) = 0;

    // One request. `values` heads the data: one double for most functions, 256 for
    // function 260; the backend never writes past its end.
    virtual std::int16_t KLTransmit(std::int16_t address, std::int16_t function,
                                    std::int16_t& busStatus, std::span<double> values,
                                    std::int32_t& integer) = 0;
    std::int16_t KLTransmit(std::int16_t address, std::int16_t function, std::int16_t& busStatus,
                            double& value, std::int32_t& integer) {
        return KLTransmit(address, function, busStatus, std::span<double>(&value, 1), integer);
    }
    // `buffer` is resized to StringPufferGroesse bytes and filled by the instrument.
    virtual std::int16_t KLTransmitString(std::int16_t address, std::int16_t function,
                                          std::int16_t& busStatus, QByteArray& buffer,
                                          std::int32_t& count) = 0;

    virtual void GetMeasurement(std::int32_t code, TextPuffer& buffer) = 0;
    virtual void GetUnit(std::int32_t code, TextPuffer& buffer) = 0;
    virtual void GetType(std::int32_t typeId, TextPuffer& buffer) = 0;
    virtual void GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) = 0;
    virtual void GetErrorMessageFL(double value, TextPuffer& buffer) = 0;
    virtual std::int16_t GetVersionNumber() = 0;

    virtual float ConvertIntsToFloat(std::int32_t first, std::int32_t second) = 0;
    virtual void ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) = 0;
    virtual double ConvertIntsToDate(std::int32_t first, std::int32_t second) = 0;

    virtual std::vector<std::int16_t> SearchForComPorts() = 0;

    // Runs `arbeit` where the bus routines run, on the bus that carries them there (never
    // the installed service, which may be swapped meanwhile), then `danach` on the thread
    // that asked. A bus with a thread of its own returns at once; any other runs both
    // before it returns, which is how tests run the poll.
    virtual void imHintergrund(std::function<void(Bus&)> arbeit, std::function<void()> danach) {
        arbeit(*this);
        danach();
    }

    // A request as most callers make it.
    struct Antwort {
        std::int16_t status;
        double wert;
        std::int32_t zahl;
    };
    Antwort Senden(std::int16_t address, std::int16_t function, double wert = 0,
                   std::int32_t zahl = 0) {
        std::int16_t busStatus = 0;
        const std::int16_t status = KLTransmit(address, function, busStatus, wert, zahl);
        return {status, wert, zahl};
    }
};

// The bus of this run; the demo simulator until something else is installed.
Bus& bus();
std::unique_ptr<Bus> installBus(std::unique_ptr<Bus> next);

}  // namespace orvo
