#pragma once
// Wraps any bus and appends one tab-separated line per bus routine call to a trace file:
//   KLTransmit  address function double-in integer-in status double-out integer-out
//   KLTransmitString  address function byte-count status
//   KLOpenCom  port speed mode status / KLCloseCom / KLSysinit  result
//   KLReadID  index id / KLReadAddress  index address / SearchForComPorts  count ports
// Doubles with up to 10 significant digits, integers in decimal. Text and conversion
// routines do not reach the bus and are not traced.
#include <QFile>
#include <memory>

#include "bus/Bus.h"

namespace orvo {

class TracingBus : public Bus {
  public:
    // Opens the trace file for appending and takes over `inner`; when the file cannot be
    // opened, `inner` stays with the caller and `fehler` says why.
    static std::unique_ptr<TracingBus> umhuellen(std::unique_ptr<Bus>& inner, const QString& datei,
                                                 QString* fehler);

    Bus& inner() { return *inner_; }
    QString name() const override { return inner_->name(); }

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
    void GetMeasurement(std::int32_t code, TextPuffer& buffer) override {
        inner_->GetMeasurement(code, buffer);
    }
    void GetUnit(std::int32_t code, TextPuffer& buffer) override { inner_->GetUnit(code, buffer); }
    void GetType(std::int32_t typeId, TextPuffer& buffer) override {
        inner_->GetType(typeId, buffer);
    }
    void GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) override {
        inner_->GetErrorMessageRet(status, buffer);
    }
    void GetErrorMessageFL(double value, TextPuffer& buffer) override {
        inner_->GetErrorMessageFL(value, buffer);
    }
    std::int16_t GetVersionNumber() override { return inner_->GetVersionNumber(); }
    float ConvertIntsToFloat(std::int32_t first, std::int32_t second) override {
        return inner_->ConvertIntsToFloat(first, second);
    }
    void ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) override {
        inner_->ConvertFloatToInts(value, first, second);
    }
    double ConvertIntsToDate(std::int32_t first, std::int32_t second) override {
        return inner_->ConvertIntsToDate(first, second);
    }
    std::vector<std::int16_t> SearchForComPorts() override;

  private:
    TracingBus(std::unique_ptr<Bus> inner, std::unique_ptr<QFile> datei);
    void zeile(const QString& routine, std::initializer_list<QString> felder);

    std::unique_ptr<Bus> inner_;
    std::unique_ptr<QFile> datei_;
};

}  // namespace orvo
