/*
 * SystemClock counts ticks from a timer started when it is built and reads wall time from the
 * system, while FakeClock keeps both values under one mutex and moves them together only through
 * advance or sleepMs. clock() and installClock() share one function-local slot whose factory
 * builds a SystemClock, so a test can install a FakeClock before timed code runs.
 */
#include "base/Clock.h"

#include <QThread>

#include "base/Service.h"

namespace orvo {

SystemClock::SystemClock() {
    started_.start();
}

std::uint32_t SystemClock::tickCount() const {
    // The elapsed milliseconds are cut to 32 bits, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(started_.elapsed());
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(int ms) {
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

FakeClock::FakeClock(QDateTime start, std::uint32_t startTick)
    : now_(std::move(start)), tick_(startTick) {}

std::uint32_t FakeClock::tickCount() const {
    const std::lock_guard lock(mutex_);
    return tick_;
}

QDateTime FakeClock::now() const {
    const std::lock_guard lock(mutex_);
    return now_;
}

void FakeClock::setTick(std::uint32_t tick) {
    const std::lock_guard lock(mutex_);
    tick_ = tick;
}

void FakeClock::advance(int ms) {
    // Zero or negative durations change nothing, so fake time never runs backwards.
    if (ms <= 0) return;
    const std::lock_guard lock(mutex_);
    tick_ += static_cast<std::uint32_t>(ms);
    now_ = now_.addMSecs(ms);
}

namespace {
ServiceSlot<Clock>& slot() {
    static ServiceSlot<Clock> s([] { return std::make_unique<SystemClock>(); });
    return s;
}
}  // namespace

Clock& clock() {
    return slot().get();
}

std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> next) {
    return slot().install(std::move(next));
}

}  // namespace orvo
