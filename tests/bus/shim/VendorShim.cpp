// A stand-in for the vendor's bus library: exports its C routines on top of the simulator,
// so the loader is tested through a real dlopen. The bus behind it is the demo bus.
#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <memory>

#include "bus/VendorAbi.h"
#include "bus/sim/Simulator.h"

// extern "C" keeps these routine names unmangled, so dlsym finds them by their plain vendor names.
// Default visibility keeps them exported even when the library is built with hidden visibility.
#define SHIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Every exported routine goes through this one simulator. It is built from the demo bus on the
// first call and kept for the life of the process, so state set by one call is seen by the next.
// Function-local static initialisation runs only once, even when several first calls happen at the
// same time.
orvo::sim::Simulator& simulator() {
    static const std::unique_ptr<orvo::sim::Simulator> sim = orvo::sim::Simulator::demo();
    return *sim;
}

// Runs one of the simulator's text routines and copies its buffer out.
template <class Code>
void text(void (orvo::sim::Simulator::*routine)(Code, orvo::TextPuffer&), Code code, char* ziel) {
    orvo::TextPuffer puffer{};
    (simulator().*routine)(code, puffer);
    // The whole fixed-size buffer is copied, whatever the length of the text in it, so the
    // caller's buffer must hold at least puffer.size() bytes.
    std::memcpy(ziel, puffer.data(), puffer.size());
}

}  // namespace

SHIM_EXPORT std::int16_t KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) {
    return simulator().KLOpenCom(port, speed, mode);
}
SHIM_EXPORT void KLCloseCom() {
    simulator().KLCloseCom();
}
SHIM_EXPORT std::int16_t KLSysinit(std::int16_t parameter) {
    return simulator().KLSysinit(parameter);
}
SHIM_EXPORT std::int32_t KLReadID(std::int16_t index) {
    return simulator().KLReadID(index);
}
SHIM_EXPORT std::int16_t KLReadAddress(std::int16_t index) {
    return simulator().KLReadAddress(index);
}

SHIM_EXPORT std::int16_t KLTransmit(std::int16_t address, std::int16_t function,
                                    std::int16_t* busStatus, double* value, std::int32_t* integer) {
    // value is read as DoppelFeldGroesse doubles, so the caller must pass an array at least that
    // long. busStatus and integer are bound by reference, so the simulator's writes to them reach
    // the caller. None of the pointers is checked before it is dereferenced.
    return simulator().KLTransmit(address, function, *busStatus,
                                  std::span<double>(value, orvo::DoppelFeldGroesse), *integer);
}

#ifndef SHIM_WITHOUT_TRANSMIT_STRING
// Defining SHIM_WITHOUT_TRANSMIT_STRING builds the library without this symbol, so looking it up
// with dlsym finds nothing.
SHIM_EXPORT std::int16_t KLTransmitString(std::int16_t address, std::int16_t function,
                                          std::int16_t* busStatus, char* buffer,
                                          std::int32_t* count) {
    QByteArray puffer;
    const std::int16_t status =
        simulator().KLTransmitString(address, function, *busStatus, puffer, *count);
    // At most StringPufferGroesse bytes are copied, so a longer reply is cut short. A shorter
    // reply fills only its own length and leaves the rest of the caller's buffer as it was.
    std::memcpy(buffer, puffer.constData(),
                std::min<qsizetype>(puffer.size(), orvo::StringPufferGroesse));
    return status;
}
#endif

SHIM_EXPORT void GetMeasurement(std::int32_t code, char* buffer) {
    text(&orvo::sim::Simulator::GetMeasurement, code, buffer);
}
SHIM_EXPORT void GetUnit(std::int32_t code, char* buffer) {
    text(&orvo::sim::Simulator::GetUnit, code, buffer);
}
SHIM_EXPORT void GetType(std::int32_t typeId, char* buffer) {
    text(&orvo::sim::Simulator::GetType, typeId, buffer);
}
SHIM_EXPORT void GetErrorMessageRet(std::int32_t status, char* buffer) {
    text(&orvo::sim::Simulator::GetErrorMessageRet, status, buffer);
}
SHIM_EXPORT void GetErrorMessageFL(double value, char* buffer) {
    text(&orvo::sim::Simulator::GetErrorMessageFL, value, buffer);
}
SHIM_EXPORT std::int16_t GetVersionNumber() {
    return simulator().GetVersionNumber();
}
SHIM_EXPORT void ConvertIntsToFloat(std::int32_t first, std::int32_t second, float* value) {
    *value = simulator().ConvertIntsToFloat(first, second);
}
SHIM_EXPORT void ConvertFloatToInts(float value, std::int32_t* first, std::int32_t* second) {
    // first and second are passed by reference, so the simulator writes both results straight into
    // the caller's variables.
    simulator().ConvertFloatToInts(value, *first, *second);
}
SHIM_EXPORT void ConvertIntsToDate(std::int32_t first, std::int32_t second, double* date) {
    *date = simulator().ConvertIntsToDate(first, second);
}
SHIM_EXPORT void SearchForComPorts(std::int16_t* ports, std::int16_t* count) {
    const auto gefunden = simulator().SearchForComPorts();
    // On entry *count is the capacity of ports, and on return it is the number of ports written; a
    // negative capacity counts as zero. Example: with three ports found and *count at 2, the first
    // two are copied and *count stays 2.
    const auto n = std::min<std::size_t>(
        gefunden.size(), static_cast<std::size_t>(std::max<std::int16_t>(*count, 0)));
    std::copy_n(gefunden.begin(), n, ports);
    *count = static_cast<std::int16_t>(n);
}
