// The poll as the running program schedules it: the windows' requests on the bus thread,
// their results shown on the user-interface thread, against the same ticks run on the
// calling thread as the other tests run them.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "../pages/rtcurve/RtThermometer.h"
#include "InstrumentGuiFixture.h"
#include "bus/BusGuard.h"
#include "bus/BusThread.h"

namespace orvo {
namespace {

using test::klicken;
using Anruf = std::pair<int, int>;

// Lets events run until the tick's last window has shown its results; the bus thread's
// work comes back as events.
void bisPollFertig(const MDI& mdi) {
    const QDeadlineTimer frist(10'000);
    QTimer wecker;  // wakes the wait now and then to look at the deadline
    wecker.start(100);
    while (mdi.PollLaeuft() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(mdi.PollLaeuft()) << "the tick did not end";
}

class BusThreadPollTest : public test::InstrumentGuiTest {
  protected:
    explicit BusThreadPollTest(const char* json) : InstrumentGuiTest(json) {}

    // The test's simulator behind a bus thread, as the program runs its bus.
    static void busThreadStarten() { installBus(std::make_unique<BusThread>(installBus(nullptr))); }

    void takt() {
        mdi.Timer_Timer();
        bisPollFertig(mdi);
    }

    std::vector<Anruf> anrufe() const {
        std::vector<Anruf> liste;
        for (const sim::Anfrage& a : sim->protokoll()) liste.emplace_back(a.address, a.function);
        return liste;
    }
};

// Two instruments whose loggers stopped with 5 records each.
const char* const ZweiGeraete = R"({"port": 2, "ports": [2], "instruments": [
    {"address": 1, "typeId": "32500123",
     "logger": {"on": true, "cyclic": true, "cycle": 60, "records": 5, "state": 7}},
    {"address": 4, "typeId": "32500123",
     "logger": {"on": true, "cyclic": true, "cycle": 60, "records": 5, "state": 7}}]})";

class PollOrderTest : public BusThreadPollTest, public ::testing::WithParamInterface<bool> {
  protected:
    PollOrderTest() : BusThreadPollTest(ZweiGeraete) {}
};

TEST_P(PollOrderTest, TicksAskEveryWindowInTurnWithTheTickCounters) {
    if (GetParam()) busThreadStarten();
    alleOeffnen();
    ASSERT_EQ(fenster().size(), 2u);
    sim->protokollLeeren();

    // The record count on every second good clock read, the logger state on every seventh.
    const std::vector<int> mitDatensaetzen{2, 4, 6, 9, 11, 13};
    const std::vector<int> mitLoggerzustand{7, 14};
    const std::vector<int> loggerzustand{32, 236, 32, 225, 229, 208, 228, 231};
    std::vector<Anruf> erwartet;
    for (int tick = 1; tick <= 14; ++tick) {
        for (int adresse : {1, 4}) {
            erwartet.insert(erwartet.end(), {{adresse, 228}, {adresse, 233}});
            if (std::ranges::count(mitDatensaetzen, tick)) erwartet.emplace_back(adresse, 228);
            if (std::ranges::count(mitLoggerzustand, tick))
                for (int funktion : loggerzustand) erwartet.emplace_back(adresse, funktion);
        }
        takt();
        EXPECT_EQ(anrufe(), erwartet) << "tick " << tick;
        if (anrufe() != erwartet) break;
    }
    for (frm_Orvo* f : fenster()) {
        EXPECT_EQ(f->lbl_OrvoZeit->text(), QStringLiteral("15/01/2026, 10:00:00"));
        EXPECT_TRUE(f->lbl_Logger->text().contains(QStringLiteral("5 data sets")));
    }
    EXPECT_TRUE(meldungen->empty());
}

INSTANTIATE_TEST_SUITE_P(Threads, PollOrderTest, ::testing::Values(false, true), [](const auto& p) {
    return p.param ? "OnTheBusThread" : "OnTheCallingThread";
});

// The wire of the bus: a request takes as long as the test needs to act meanwhile. It
// notes the threads that sent requests.
class Leitung : public FakeClock {
  public:
    void sleepMs(int ms) override {
        {
            const std::lock_guard lock(mutex_);
            sender_.insert(std::this_thread::get_id());
        }
        if (waehrendAnfrage) std::exchange(waehrendAnfrage, nullptr)();
        FakeClock::sleepMs(ms);
    }
    std::set<std::thread::id> sender() const {
        const std::lock_guard lock(mutex_);
        return sender_;
    }
    std::function<void()> waehrendAnfrage;  // once, on the thread that sends the request

  private:
    mutable std::mutex mutex_;
    std::set<std::thread::id> sender_;
};

class PollTransferTest : public BusThreadPollTest {
  protected:
    explicit PollTransferTest(const char* json = ZweiGeraete) : BusThreadPollTest(json) {
        auto eigene = std::make_unique<Leitung>();
        leitung = eigene.get();
        fakeClock_ = installClock(std::move(eigene));
    }
    ~PollTransferTest() override { installClock(std::move(fakeClock_)); }

    Leitung* leitung;

  private:
    std::unique_ptr<Clock> fakeClock_;
};

TEST_F(PollTransferTest, ATransferBegunDuringAWindowsRequestsWaitsForThemAndKeepsThePollOut) {
    busThreadStarten();
    alleOeffnen();
    const auto offen = fenster();
    ASSERT_EQ(offen.size(), 2u);
    sim->protokollLeeren();

    // The first window's first request is on the wire until the user's transfer has begun.
    leitung->waehrendAnfrage = [] {
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!BusTransfer::laeuft() && std::chrono::steady_clock::now() < frist)
            std::this_thread::yield();
    };
    mdi.Timer_Timer();
    ASSERT_TRUE(mdi.PollLaeuft()) << "the tick waits on the bus thread";
    klicken(offen[1]->btn_Aktualisieren);
    bisPollFertig(mdi);

    const std::vector<Anruf> erwartet{{1, 228}, {1, 233}, {4, 199}, {4, 202},
                                      {4, 0},   {4, 228}, {4, 233}};
    EXPECT_EQ(anrufe(), erwartet);
    EXPECT_TRUE(meldungen->empty());
    // The search, the loads, the poll and the transfer: every request from one thread.
    const auto sender = leitung->sender();
    EXPECT_EQ(sender.size(), 1u);
    EXPECT_EQ(sender.count(std::this_thread::get_id()), 0u);
}

// A thermometer whose user curve is the Pt100 curve raised by 0.5 ohm.
const std::string KurvenGeraet = test::Thermometer(15, R"("count": 50, )" + test::Pt100Punkte(0.5));

class WriteDuringATickTest : public PollTransferTest {
  protected:
    WriteDuringATickTest() : PollTransferTest(KurvenGeraet.c_str()) {}
};

TEST_F(WriteDuringATickTest, ATickThatFindsTheInstrumentLostLeavesTheCurveWriteItsAddressAndPort) {
    busThreadStarten();
    alleOeffnen();
    ASSERT_EQ(fenster().size(), 1u);
    const QPointer<frm_Orvo> f = fenster()[0];
    f->Register->setCurrentIndex(f->TabVonSeite(1));
    QCoreApplication::processEvents();
    klicken(*f, QStringLiteral("btn_RtPt100EN"));
    ASSERT_TRUE(meldungen->empty());
    sim->protokollLeeren();

    // The tick's two requests go unanswered, the first on the wire until the user has
    // clicked write: the write's checks wait behind them, and what the tick found reaches
    // the window while the write's transfer runs.
    sim->scheitertBei(1, {sim->anfragenAn(1) + 1, sim->anfragenAn(1) + 2});
    std::atomic<bool> geklickt = false;
    leitung->waehrendAnfrage = [&geklickt] {
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!geklickt && std::chrono::steady_clock::now() < frist) std::this_thread::yield();
    };
    mdi.Timer_Timer();
    ASSERT_TRUE(mdi.PollLaeuft());
    dienste.messages->answers = {MessageAnswer::Yes};
    geklickt = true;
    klicken(*f, QStringLiteral("btn_RtCopyEditToOrvo"));
    bisPollFertig(mdi);

    for (const sim::Anfrage& a : sim->protokoll())
        EXPECT_EQ(a.address, 1) << "function " << a.function;
    EXPECT_TRUE(sim->portProtokoll().empty()) << "the port closed";
    ASSERT_EQ(meldungen->size(), 1u) << "only the question";
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->Basisadresse(), 1);
    const auto& punkte = sim->instrument(1)->rtCurve->points;
    for (int i = 0; i < RtPunktzahl; ++i)
        EXPECT_NEAR(punkte[static_cast<std::size_t>(i)].first, Pt100TabellenWiderstand(i), 1e-3)
            << i;
    // The next tick decides afresh: the instrument answers, the window stays.
    takt();
    EXPECT_EQ(meldungen->size(), 1u);
    EXPECT_FALSE(f.isNull());
}

const char* const AlarmGeraet = R"({"port": 2, "ports": [2], "instruments": [
    {"address": 1, "typeId": "30100001", "channels": [{"min": 0, "max": 100,
     "alarm": {"on": true, "horn": false, "min": 20, "max": 80, "delay": 5}}]}]})";

class ExitDuringATickTest : public PollTransferTest {
  protected:
    ExitDuringATickTest() : PollTransferTest(AlarmGeraet) {}
};

TEST_F(ExitDuringATickTest, TheTickUsesTheBusItsThreadOwnsWhileTheServiceIsTakenAway) {
    busThreadStarten();
    alleOeffnen();
    ASSERT_EQ(fenster().size(), 1u);
    sim->protokollLeeren();

    // The bus thread is busy until the program has taken the bus service away, as it does
    // on its way out; the tick's work waits behind.
    std::atomic<bool> weiter = false;
    bus().imHintergrund(
        [&weiter](Bus&) {
            while (!weiter) std::this_thread::yield();
        },
        [] {});
    mdi.Timer_Timer();
    std::unique_ptr<Bus> busThread = installBus(nullptr);
    weiter = true;
    bisPollFertig(mdi);
    EXPECT_TRUE(installBus(std::move(busThread)) == nullptr) << "a bus was made meanwhile";

    const std::vector<Anruf> erwartet{{1, 228}, {1, 233}};
    EXPECT_EQ(anrufe(), erwartet);
}

class LostDuringATickTest : public BusThreadPollTest {
  protected:
    LostDuringATickTest() : BusThreadPollTest(AlarmGeraet) {}
};

TEST_F(LostDuringATickTest, TheWindowClosesOnTheUserInterfaceThreadAfterItsOwnBox) {
    busThreadStarten();
    alleOeffnen();
    ASSERT_EQ(fenster().size(), 1u);
    const QPointer<frm_Orvo> f = fenster()[0];
    f->Register->setCurrentIndex(f->TabVonSeite(4));

    // The instrument falls silent while the alarm page tells of an invalid limit; the poll
    // runs in that box's event loop.
    std::vector<QThread*> threadsDer703;
    bool offenNach703 = false;
    dienste.messages->whileShown = [&](const test::ShownMessage& m) {
        if (m.text == Text(703)) threadsDer703.push_back(QThread::currentThread());
        if (m.text != Text(737)) return;
        sim->setzeStumm(1, true);
        takt();
        offenNach703 = !f.isNull();
    };
    auto* max = f->findChild<QLineEdit*>(QStringLiteral("txb_MaxAlarm(1)"));
    ASSERT_NE(max, nullptr);
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("abc"));
    QTest::keyClick(max, Qt::Key_Return);

    ASSERT_EQ(meldungen->size(), 2u);
    EXPECT_EQ(meldungen->at(1).text, Text(703));
    EXPECT_EQ(threadsDer703, std::vector<QThread*>{qApp->thread()});
    EXPECT_TRUE(offenNach703) << "destroyed under its own handler";
    ASSERT_FALSE(f.isNull());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(mdi.FensterOffen());
}

}  // namespace
}  // namespace orvo
