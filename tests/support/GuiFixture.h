#pragma once
// Shared by the window and dialog tests: the services of one test with the program's
// shared state put back to its start values, access to the settings store as another
// program would see it, and a driver that answers the modal dialogs the code brings up.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "TestSupport.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/ProgramState.h"
#include "bus/InstrumentSearch.h"
#include "widgets/ValueEditor.h"

namespace orvo::test {

// The state the windows share; set back before and after every test so that no test sees
// what an earlier one left.
class SharedStateReset {
  public:
    SharedStateReset() { reset(); }
    ~SharedStateReset() { reset(); }
    SharedStateReset(const SharedStateReset&) = delete;
    SharedStateReset& operator=(const SharedStateReset&) = delete;

    static void reset() {
        ComPort = 0;
        SchnittstelleBelegt = false;
        OeffnenAktiv = false;
        FensterLaedt = false;
        UebersichtOffen = false;
        ErstStart = false;
        EditValueText.clear();
        AnzahlGefunden = 0;
        GefundeneGeraete.clear();
        DatumsFolge = 1;
        DatumsTrenner = QStringLiteral(".");
    }
};

// The services of one test (fake clock, recorded messages, the given simulator, a private
// settings store) on fresh shared state.
class GuiServices {
  public:
    explicit GuiServices(std::unique_ptr<sim::Simulator> simulator = sim::Simulator::demo())
        : services(std::move(simulator)) {}

    SharedStateReset state;
    ServiceFixture services;
};

inline QSettings productStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Meridax"),
                     QStringLiteral("Meridax"));
}

inline QSettings portNameStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QV_COMPorts"),
                     QStringLiteral("QV_COMPorts"));
}

// "Section/Key" in the product's store.
inline void storeSetting(const QString& key, const QString& value) {
    productStore().setValue(key, value);
}

// The stored text, or an invalid variant when the key is missing.
inline QVariant storedSetting(const QString& key) {
    return productStore().value(key);
}

// Shows every event of the program to `filter` while it lives; an event for which the
// filter returns true goes no further.
class AnwendungsFilter : public QObject {
  public:
    explicit AnwendungsFilter(std::function<bool(QObject*, QEvent*)> filter)
        : filter_(std::move(filter)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AnwendungsFilter() override { QCoreApplication::instance()->removeEventFilter(this); }
    AnwendungsFilter(const AnwendungsFilter&) = delete;
    AnwendungsFilter& operator=(const AnwendungsFilter&) = delete;
    bool eventFilter(QObject* object, QEvent* event) override { return filter_(object, event); }

  private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

// Answers modal dialogs as they come up, one answer per dialog in order. A dialog that
// comes up with no answer left, or that is still open long after its answer, is closed
// with "rejected" and listed in `closedByDriver`, so a failing test cannot hang. Only the
// newest driver alive acts.
class ModalDialogDriver {
  public:
    using Answer = std::function<void(QDialog&)>;

    ModalDialogDriver() : previous_(active()) {
        active() = this;
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (active() == this) tick();
        });
        timer_.start();
    }
    ~ModalDialogDriver() { active() = previous_; }
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    void then(Answer answer) { answers_.push_back(std::move(answer)); }

    std::vector<QString> seen;            // objectName of every dialog that came up
    std::vector<QString> closedByDriver;  // unexpected, or not ended by their answer

  private:
    void tick() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            current_ = nullptr;
            return;
        }
        if (dialog == current_) {
            if (++ticksOnCurrent_ > 400) closeByDriver(*dialog);
            return;
        }
        current_ = dialog;
        ticksOnCurrent_ = 0;
        seen.push_back(dialog->objectName());
        if (answers_.empty()) {
            closeByDriver(*dialog);
            return;
        }
        const Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(*dialog);
    }

    void closeByDriver(QDialog& dialog) {
        closedByDriver.push_back(dialog.objectName());
        dialog.done(QDialog::Rejected);
    }

    static ModalDialogDriver*& active() {
        static ModalDialogDriver* driver = nullptr;
        return driver;
    }

    ModalDialogDriver* previous_;
    QTimer timer_;
    // A dialog is answered as soon as it is active and its own event loop runs, not on the
    // next tick. Answered before the window system activated it, its activation would come
    // after it closed and leave the focus in the hidden dialog.
    AnwendungsFilter aktiviert_{[this](QObject* object, QEvent* event) {
        if (event->type() == QEvent::WindowActivate && qobject_cast<QDialog*>(object))
            QMetaObject::invokeMethod(
                &timer_,
                [this] {
                    if (active() == this) tick();
                },
                Qt::QueuedConnection);
        return false;
    }};
    std::deque<Answer> answers_;
    QPointer<QDialog> current_;
    int ticksOnCurrent_ = 0;
};

// A control of a window by its objectName. A missing control ends the test (the exception
// is reported by the test framework); not for use inside event handlers.
template <typename T>
T& control(const QObject& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (!found) throw std::logic_error("no control " + name.toStdString());
    return *found;
}

// Clicks a button of a window as the user does; usable inside a dialog answer.
inline void clickButton(const QObject& window, const QString& name) {
    auto* button = window.findChild<QAbstractButton*>(name);
    if (!button) {
        ADD_FAILURE() << "no button " << name.toStdString();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace orvo::test
