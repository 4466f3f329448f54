#pragma once
// What every test fixture needs: a private settings store, a fake clock, recorded message
// boxes, and a simulated bus installed as the bus of the run.
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "base/Clock.h"
#include "base/Messages.h"
#include "bus/sim/Simulator.h"
#include "journal/Journal.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace orvo::test {

struct ShownMessage {
    QString text;
    MessageIcon icon;
    QString title;
    MessageButtons buttons;
};

// Records every message. Questions take the queued answers in order; a question that the
// test did not answer fails the test (and gets the safe answer, No or Cancel).
class RecordingMessages : public Messages {
  public:
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override;
    std::vector<ShownMessage> shown;
    std::deque<MessageAnswer> answers;
    // Runs while a message is up, as the event loop of a real message box would (the poll
    // may run there).
    std::function<void(const ShownMessage&)> whileShown;
};

// Points the settings store at a fresh temporary folder for the object's lifetime.
class SettingsSandbox {
  public:
    SettingsSandbox();
    ~SettingsSandbox();
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// Points the change log at a fresh temporary folder for the object's lifetime, so that no
// test writes into the user's own.
class JournalSandbox {
  public:
    JournalSandbox();
    ~JournalSandbox();
    JournalSandbox(const JournalSandbox&) = delete;
    JournalSandbox& operator=(const JournalSandbox&) = delete;
    QString path() const { return dir_.path(); }
    std::vector<JournalEintrag> eintraege() const { return journal().eintraege(); }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<JournalDatei> old_;
};

// Installs the services for one test and restores the language afterwards.
class ServiceFixture {
  public:
    explicit ServiceFixture(std::unique_ptr<sim::Simulator> simulator = sim::Simulator::demo());
    ~ServiceFixture();

    SettingsSandbox settings;
    JournalSandbox journal;
    FakeClock* clock;
    RecordingMessages* messages;
    sim::Simulator* simulator;

  private:
    std::unique_ptr<Clock> oldClock_;
    std::unique_ptr<Messages> oldMessages_;
    std::unique_ptr<Bus> oldBus_;
    int oldLanguage_;
};

// A simulator from a JSON text; the test fails on a bad description.
std::unique_ptr<sim::Simulator> SimulatorFrom(const char* json);

}  // namespace orvo::test
