#pragma once
// Every bus routine on one thread of its own. The vendor's library is not known to be
// thread-safe, so it is only ever called from this thread; and the poll waits for slow
// instruments here instead of on the user-interface thread. Callers of the routines wait
// for the answer as before. Work runs in the order it was handed over, each piece to its
// end: a request that comes while the poll reads one window waits until that window is done.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>

#include "bus/Bus.h"

namespace orvo {

class BusZusteller;

class BusThread : public Bus {
  public:
    // Made on the user-interface thread: the `danach` parts of imHintergrund run there.
    explicit BusThread(std::unique_ptr<Bus> backend);
    // Finishes what was handed over, then ends the thread; `danach` parts not yet run are
    // dropped.
    ~BusThread() override;
    BusThread(const BusThread&) = delete;
    BusThread& operator=(const BusThread&) = delete;

    QString name() const override { return name_; }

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
    std::int16_t GetVersionNumber() override;
    float ConvertIntsToFloat(std::int32_t first, std::int32_t second) override;
    void ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) override;
    double ConvertIntsToDate(std::int32_t first, std::int32_t second) override;
    std::vector<std::int16_t> SearchForComPorts() override;

    void imHintergrund(std::function<void(Bus&)> arbeit, std::function<void()> danach) override;

    // True on the bus thread itself.
    bool aufBusThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    // Runs `f` on the bus thread and waits for its result; at once when already there.
    template <class F>
    std::invoke_result_t<F&> synchron(F f);
    void einstellen(std::function<void()> auftrag);
    void laufen();
    // On the user-interface thread: the `danach` parts whose work is done.
    void zustellen();

    std::unique_ptr<Bus> backend_;
    const QString name_;
    std::mutex mutex_;
    std::condition_variable geweckt_;
    std::deque<std::function<void()>> auftraege_;
    bool ende_ = false;
    std::mutex fertigMutex_;
    std::vector<std::function<void()>> fertig_;
    std::unique_ptr<BusZusteller> zusteller_;
    std::thread thread_;  // last: starts once everything above is made
};

}  // namespace orvo
