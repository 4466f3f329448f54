#pragma once
// Millisecond tick counter and wall-clock time. The simulator and the waiting helpers use
// it, so a test with the fake clock never waits for real.
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdint>
#include <memory>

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

class FakeClock : public Clock {
  public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(10, 0)),
                       std::uint32_t startTick = 1000);
    std::uint32_t tickCount() const override { return tick_; }
    QDateTime now() const override { return now_; }
    void sleepMs(int ms) override { advance(ms); }
    void advance(int ms);
    void setTick(std::uint32_t tick) { tick_ = tick; }

  private:
    QDateTime now_;
    std::uint32_t tick_;
};

Clock& clock();
std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> next);

}  // namespace orvo
