/*
 * Declares a Bus whose routines call through a table of function pointers taken from the loaded
 * library. Only laden can construct it, and only after every pointer has resolved, so each
 * forwarding method calls its pointer without a check. Failures come back as a message in
 * Ladeergebnis instead.
 */
#pragma once
// The vendor's bus library, loaded at run time by absolute path only.
#include <QLibrary>
#include <memory>

#include "bus/Bus.h"
#include "bus/VendorAbi.h"

namespace orvo {

class VendorLibraryBus : public Bus {
  public:
    // laden returns either a bus with an empty fehler or no bus together with a message.
    struct Ladeergebnis {
        std::unique_ptr<VendorLibraryBus> bus;
        QString fehler;  // the message for the user when `bus` is empty
    };
    // Loads the library at `pfad`; every routine must resolve.
    static Ladeergebnis laden(const QString& pfad);

    // libkoral32e.so (KORAL32E.dll on Windows) in the program's directory.
    static QString standardPfad();

    QString name() const override;

    std::int16_t KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) override;
    void KLCloseCom() override;
    std::int16_t KLSysinit(std::int16_t parameter) override;
    std::int32_t KLReadID(std::int16_t index) override;
    std::int16_t KLReadAddress(std::int16_t index) override;
    using Bus::KLTransmit;
    // The span may have any length; only its first elements, up to the library's array size,
    // travel.
    std::int16_t KLTransmit(std::int16_t address, std::int16_t function, std::int16_t& busStatus,
                            std::span<double> values, std::int32_t& integer) override;
    // buffer is replaced on each call, and its previous contents are lost.
    std::int16_t KLTransmitString(std::int16_t address, std::int16_t function,
                                  std::int16_t& busStatus, QByteArray& buffer,
                                  std::int32_t& count) override;
    void GetMeasurement(std::int32_t code, TextPuffer& buffer) override;
    void GetUnit(std::int32_t code, TextPuffer& buffer) override;
    void GetType(std::int32_t typeId, TextPuffer& buffer) override;
    void GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) override;
    void GetErrorMessageFL(double value, TextPuffer& buffer) override;
    std::int16_t GetVersionNumber() override;
    float ConvertIntsToFloat(std::int32_t first, std::int32_t second) override;
    void ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) override;
    double ConvertIntsToDate(std::int32_t first, std::int32_t second) override;
    // Returns at most 256 ports, as many as the library reports within that bound.
    std::vector<std::int16_t> SearchForComPorts() override;

  private:
    // One pointer per exported routine. The four text routines share one signature, while
    // GetErrorMessageFL takes a double.
    struct Routinen {
        vendor::KLOpenComFn KLOpenCom;
        vendor::KLCloseComFn KLCloseCom;
        vendor::KLSysinitFn KLSysinit;
        vendor::KLReadIDFn KLReadID;
        vendor::KLReadAddressFn KLReadAddress;
        vendor::KLTransmitFn KLTransmit;
        vendor::KLTransmitStringFn KLTransmitString;
        vendor::GetTextFn GetMeasurement;
        vendor::GetTextFn GetUnit;
        vendor::GetTextFn GetType;
        vendor::GetTextFn GetErrorMessageRet;
        vendor::GetErrorMessageFLFn GetErrorMessageFL;
        vendor::GetVersionNumberFn GetVersionNumber;
        vendor::ConvertIntsToFloatFn ConvertIntsToFloat;
        vendor::ConvertFloatToIntsFn ConvertFloatToInts;
        vendor::ConvertIntsToDateFn ConvertIntsToDate;
        vendor::SearchForComPortsFn SearchForComPorts;
    };

    VendorLibraryBus(std::unique_ptr<QLibrary> library, const Routinen& routinen);
    // Shared by the four text routines that take a 32-bit code.
    static void text(vendor::GetTextFn routine, std::int32_t code, TextPuffer& buffer);

    // Owns the library that the pointers in r_ come from; it lives as long as the bus.
    std::unique_ptr<QLibrary> library_;
    Routinen r_;
};

}  // namespace orvo
