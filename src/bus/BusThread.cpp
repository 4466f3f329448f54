/*
 * Runs every Bus routine of a wrapped backend on one worker thread that takes jobs from a queue.
 * einstellen appends a job under mutex_ and wakes laufen, which runs the jobs in order outside the
 * lock. The routine overrides block their caller through synchron. imHintergrund does not wait:
 * its follow-up goes into fertig_ and then reaches the constructing thread through a queued call
 * on BusZusteller.
 */
#include "bus/BusThread.h"

#include <QObject>
#include <future>

namespace orvo {

// Wakes the user-interface thread for finished work. Invoked by name: the call carries no
// data across the threads, the work itself passes under a mutex of our own.
class BusZusteller : public QObject {
    Q_OBJECT
  public:
    explicit BusZusteller(std::function<void()> abholen) : abholen_(std::move(abholen)) {}
    Q_INVOKABLE void zustellen() { abholen_(); }

  private:
    std::function<void()> abholen_;
};

// name_ is read once here, so name() never needs a trip to the bus thread. zusteller_ is made on
// the constructing thread, which is where Qt then delivers its queued calls.
BusThread::BusThread(std::unique_ptr<Bus> backend)
    : backend_(std::move(backend)),
      name_(backend_->name()),
      zusteller_(std::make_unique<BusZusteller>([this] { zustellen(); })),
      thread_([this] { laufen(); }) {}

BusThread::~BusThread() {
    {
        // Set under the mutex so laufen cannot test its wait condition between this change and the
        // wake-up.
        const std::lock_guard lock(mutex_);
        ende_ = true;
    }
    geweckt_.notify_one();
    // laufen returns only once the queue is empty, so join waits for every job handed over before
    // this point.
    thread_.join();
}

void BusThread::einstellen(std::function<void()> auftrag) {
    {
        const std::lock_guard lock(mutex_);
        auftraege_.push_back(std::move(auftrag));
    }
    geweckt_.notify_one();
}

void BusThread::laufen() {
    for (;;) {
        std::function<void()> auftrag;
        {
            std::unique_lock lock(mutex_);
            // The predicate covers spurious wake-ups and also a notify sent before the thread
            // began waiting.
            geweckt_.wait(lock, [this] { return ende_ || !auftraege_.empty(); });
            if (auftraege_.empty()) return;
            auftrag = std::move(auftraege_.front());
            auftraege_.pop_front();
        }
        // Runs without the lock, so other threads can queue jobs during a slow bus call.
        auftrag();
    }
}

template <class F>
std::invoke_result_t<F&> BusThread::synchron(F f) {
    // When already on the bus thread, f runs at once; queuing it would leave the thread waiting on
    // its own future.
    if (aufBusThread()) return f();
    std::packaged_task<std::invoke_result_t<F&>()> aufgabe(std::move(f));
    auto antwort = aufgabe.get_future();
    // Capturing the task by reference holds because this frame waits in get, which also rethrows
    // anything f threw.
    einstellen([&aufgabe] { aufgabe(); });
    return antwort.get();
}

void BusThread::imHintergrund(std::function<void(Bus&)> arbeit, std::function<void()> danach) {
    einstellen([this, arbeit = std::move(arbeit), danach = std::move(danach)]() mutable {
        try {
            // An exception escaping the thread function would terminate the program.
            arbeit(*backend_);
        } catch (...) {
            // The work reports its own failures; the thread must go on.
        }
        {
            const std::lock_guard lock(fertigMutex_);
            fertig_.push_back(std::move(danach));
        }
        // Several posts may come before one zustellen run; the later runs then find fertig_ empty.
        QMetaObject::invokeMethod(zusteller_.get(), "zustellen", Qt::QueuedConnection);
    });
}

void BusThread::zustellen() {
    std::vector<std::function<void()>> fertig;
    {
        const std::lock_guard lock(fertigMutex_);
        // The swap empties fertig_ under the lock, and the callbacks then run without it, so they
        // may queue more work.
        fertig.swap(fertig_);
    }
    for (auto& danach : fertig) danach();
}

std::int16_t BusThread::KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) {
    // As in each routine below, the lambda takes the caller's arguments by reference, so
    // out-parameters are written before synchron returns to the caller.
    return synchron([&] { return backend_->KLOpenCom(port, speed, mode); });
}

void BusThread::KLCloseCom() {
    synchron([&] { backend_->KLCloseCom(); });
}

std::int16_t BusThread::KLSysinit(std::int16_t parameter) {
    return synchron([&] { return backend_->KLSysinit(parameter); });
}

std::int32_t BusThread::KLReadID(std::int16_t index) {
    return synchron([&] { return backend_->KLReadID(index); });
}

std::int16_t BusThread::KLReadAddress(std::int16_t index) {
    return synchron([&] { return backend_->KLReadAddress(index); });
}

std::int16_t BusThread::KLTransmit(std::int16_t address, std::int16_t function,
                                   std::int16_t& busStatus, std::span<double> values,
                                   std::int32_t& integer) {
    return synchron(
        [&] { return backend_->KLTransmit(address, function, busStatus, values, integer); });
}

std::int16_t BusThread::KLTransmitString(std::int16_t address, std::int16_t function,
                                         std::int16_t& busStatus, QByteArray& buffer,
                                         std::int32_t& count) {
    return synchron(
        [&] { return backend_->KLTransmitString(address, function, busStatus, buffer, count); });
}

void BusThread::GetMeasurement(std::int32_t code, TextPuffer& buffer) {
    synchron([&] { backend_->GetMeasurement(code, buffer); });
}

void BusThread::GetUnit(std::int32_t code, TextPuffer& buffer) {
    synchron([&] { backend_->GetUnit(code, buffer); });
}

void BusThread::GetType(std::int32_t typeId, TextPuffer& buffer) {
    synchron([&] { backend_->GetType(typeId, buffer); });
}

void BusThread::GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) {
    synchron([&] { backend_->GetErrorMessageRet(status, buffer); });
}

void BusThread::GetErrorMessageFL(double value, TextPuffer& buffer) {
    synchron([&] { backend_->GetErrorMessageFL(value, buffer); });
}

std::int16_t BusThread::GetVersionNumber() {
    return synchron([&] { return backend_->GetVersionNumber(); });
}

float BusThread::ConvertIntsToFloat(std::int32_t first, std::int32_t second) {
    return synchron([&] { return backend_->ConvertIntsToFloat(first, second); });
}

void BusThread::ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) {
    synchron([&] { backend_->ConvertFloatToInts(value, first, second); });
}

double BusThread::ConvertIntsToDate(std::int32_t first, std::int32_t second) {
    return synchron([&] { return backend_->ConvertIntsToDate(first, second); });
}

std::vector<std::int16_t> BusThread::SearchForComPorts() {
    return synchron([&] { return backend_->SearchForComPorts(); });
}

}  // namespace orvo

#include "BusThread.moc"
