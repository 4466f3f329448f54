#pragma once
// Millisecond tick counter and wall-clock time. The simulator and the waiting helpers use
// it, so a test with the fake clock never waits for real.
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <mutex>

namespace orvo {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since some start; wraps around like the system tick count.
    virtual std::uint32_t tickCount() const = 0;
    virtual QDateTime now() const = 0;
    // Lets time pass: the real clock sleeps, the fake one advances.
    virtual void sleepMs(int ms) = 0;
};

class SystemClock : public Clock {
  public:
    SystemClock();
    std::uint32_t tickCount() const override;
    QDateTime now() const override;
    void sleepMs(int ms) override;

  private:
    QElapsedTimer started_;
};

// Thread-safe: the simulator sleeps on it on the bus thread while a test reads it.
class FakeClock : public Clock {
  public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(10, 0)),
                       std::uint32_t startTick = 1000);
    std::uint32_t tickCount() const override;
    QDateTime now() const override;
    void sleepMs(int ms) override { advance(ms); }
    void advance(int ms);
    void setTick(std::uint32_t tick);

  private:
    mutable std::mutex mutex_;
    QDateTime now_;
    std::uint32_t tick_;
};

Clock& clock();
std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> next);

}  // namespace orvo
