/*
 * Implements the test doubles declared in TestSupport.h: a message service that records each box
 * and answers questions from a queue, sandboxes that point the settings store and the journal at
 * temporary folders, and ServiceFixture, which installs a fake clock, the recorder and a simulator
 * in place of the running services. Each install call hands over ownership and returns the service
 * it replaced. The fixture keeps those and puts them back in its destructor, so its raw pointers
 * are valid only while it lives.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QSettings>

#include "base/Localisation.h"

namespace orvo::test {

MessageAnswer RecordingMessages::show(const QString& text, MessageIcon icon, const QString& title,
                                      MessageButtons buttons) {
    shown.push_back({text, icon, title, buttons});
    // The callback runs before any answer is taken, as while a real box is still open.
    if (whileShown) whileShown(shown.back());
    // A plain Ok box uses up no queued answer, so the queue lines up with questions only.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (!answers.empty()) {
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no answer queued, the test fails but the code under test still gets No, or Cancel for
    // an OkCancel box, and goes on.
    ADD_FAILURE() << "a question nobody answered: " << text.toStdString();
    return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::No;
}

SettingsSandbox::SettingsSandbox() {
    // Both formats point at the same temporary folder, so stores opened either way land there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
}

SettingsSandbox::~SettingsSandbox() = default;

// The journal that was replaced is kept in old_ and put back by the destructor.
JournalSandbox::JournalSandbox()
    : old_(installJournal(std::make_unique<JournalDatei>(dir_.path()))) {}

JournalSandbox::~JournalSandbox() {
    installJournal(std::move(old_));
}

// The raw pointers are taken before each unique_ptr is moved away. oldLanguage_ is read before
// SpracheAnwenden changes the language.
ServiceFixture::ServiceFixture(std::unique_ptr<sim::Simulator> sim) : oldLanguage_(SprachBasis) {
    auto fakeClock = std::make_unique<FakeClock>();
    clock = fakeClock.get();
    oldClock_ = installClock(std::move(fakeClock));
    auto recorder = std::make_unique<RecordingMessages>();
    messages = recorder.get();
    oldMessages_ = installMessages(std::move(recorder));
    simulator = sim.get();
    oldBus_ = installBus(std::move(sim));
    SpracheAnwenden(texts::EnglishBase);
}

// Restores the services in the reverse order of their installation.
ServiceFixture::~ServiceFixture() {
    installBus(std::move(oldBus_));
    installMessages(std::move(oldMessages_));
    installClock(std::move(oldClock_));
    SpracheAnwenden(oldLanguage_);
}

std::unique_ptr<sim::Simulator> SimulatorFrom(const char* json) {
    QString fehler;
    auto beschreibung = sim::BeschreibungLesen(QByteArray(json), &fehler);
    EXPECT_TRUE(beschreibung.has_value()) << fehler.toStdString();
    // On a bad description, EXPECT_TRUE has already failed the test, and value_or builds an empty
    // bus so the test does not crash.
    return std::make_unique<sim::Simulator>(beschreibung.value_or(sim::BusBeschreibung{}));
}

}  // namespace orvo::test
