// Starts of the built program side by side: a second start hands over to the running one
// and ends, a lock left behind by a crashed run or another host name does not block the
// next start, and a running instance that does not answer is reported.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "GuiFixture.h"
#include "app/SingleInstance.h"
#include "base/ProgramInfo.h"

namespace orvo {
namespace {

const QString userName = QStringLiteral("orvotest");

// A started copy of the program; killed on every way out of the test.
class RunningProgram {
  public:
    explicit RunningProgram(const QProcessEnvironment& environment) {
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(ORVOKONFIG_PATH));
        process.start();
    }
    ~RunningProgram() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    QProcess process;
};

class SecondInstanceTest : public ::testing::Test {
  protected:
    SecondInstanceTest() {
        // Language and port chosen before, so no dialog holds the start up.
        EXPECT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Meridax")));
        QFile settings(folder.filePath(QStringLiteral("Meridax/Meridax.conf")));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Interface]\nPort=2\n\n[International]\nLanguage=ENG\n");
        settings.close();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
        environment.insert(QStringLiteral("TMPDIR"), folder.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("USER"), userName);
    }

    QString instanceName() const { return ProduktName() + QLatin1Char('-') + userName; }
    QString lockPath() const { return runtime.filePath(instanceName() + QStringLiteral(".lock")); }

    // True once the running program accepts a connection (within ten seconds); false when
    // it ended or never listened.
    bool listening(QProcess& program) const {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && program.state() != QProcess::NotRunning) {
            QLocalSocket socket;
            socket.connectToServer(runtime.filePath(instanceName()));
            if (socket.waitForConnected(200)) {
                socket.disconnectFromServer();
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    QTemporaryDir folder;   // settings and the shared temporary folder
    QTemporaryDir runtime;  // the user's runtime folder
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(SecondInstanceTest, SecondStartEndsAndTheFirstKeepsRunning) {
    ASSERT_TRUE(folder.isValid());
    RunningProgram first(environment);
    ASSERT_TRUE(first.process.waitForStarted(5000));
    ASSERT_TRUE(listening(first.process)) << first.process.readAllStandardError().toStdString();

    RunningProgram second(environment);
    ASSERT_TRUE(second.process.waitForStarted(5000));
    ASSERT_TRUE(second.process.waitForFinished(5000)) << "the second start kept running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);

    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_TRUE(listening(first.process));
    QFile lock(lockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readLine().trimmed(), QByteArray::number(first.process.processId()));
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.lock")}).isEmpty())
        << "nothing in the shared temporary folder";
}

// A lock whose owner is gone: a process id that belongs to nobody, or a live process
// under another host name.
struct LeftLock {
    const char* name;
    bool deadProcess;
    const char* host;  // nothing: this machine
};

void PrintTo(const LeftLock& l, std::ostream* os) {
    *os << l.name;
}

class LeftLockTest : public SecondInstanceTest, public ::testing::WithParamInterface<LeftLock> {};

TEST_P(LeftLockTest, DoesNotBlockTheStart) {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(runtime.isValid());
    // Process ids stay below the system's limit, so that one belongs to nobody; process 1
    // always runs.
    qint64 pid = 1;
    if (GetParam().deadProcess) {
        pid = 4194304;
        QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
        if (limit.open(QIODevice::ReadOnly)) pid = limit.readAll().trimmed().toLongLong();
    }
    ASSERT_GT(pid, 0);
    {
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        const QString host =
            GetParam().host ? QLatin1String(GetParam().host) : QSysInfo::machineHostName();
        lock.write(QByteArray::number(pid) + '\n' + ProduktName().toUtf8() + '\n' + host.toUtf8() +
                   '\n');
    }

    RunningProgram program(environment);
    ASSERT_TRUE(program.process.waitForStarted(5000));
    ASSERT_TRUE(listening(program.process)) << program.process.readAllStandardError().toStdString();
    EXPECT_FALSE(program.process.waitForFinished(1000)) << "ended as if another one ran";
    EXPECT_EQ(program.process.state(), QProcess::Running);

    QFile lock(lockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readLine().trimmed(), QByteArray::number(program.process.processId()));
}

INSTANTIATE_TEST_SUITE_P(Owners, LeftLockTest,
                         ::testing::Values(LeftLock{"dead process", true, nullptr},
                                           LeftLock{"another host", false, "elsewhere.invalid"}));

// The user's runtime folder pointed at a fresh one for the test's lifetime.
class RuntimeFolder {
  public:
    RuntimeFolder() : old_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
    ~RuntimeFolder() {
        if (old_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", old_);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    QTemporaryDir dir;

  private:
    QByteArray old_;
};

QString instanceTestName() {
    return QStringLiteral("orvo-instance-test-%1").arg(QCoreApplication::applicationPid());
}

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndIsAnswered) {
    RuntimeFolder runtime;
    EinzigeInstanz first(instanceTestName());
    ASSERT_EQ(first.ersteInstanz(), EinzigeInstanz::Start::Erste);
    QSignalSpy forward(&first, &EinzigeInstanz::nachVorn);

    // The later start waits for the answer; the first answers from this thread's events.
    std::atomic<bool> done = false;
    std::atomic<EinzigeInstanz::Start> later = EinzigeInstanz::Start::Erste;
    std::thread start([&] {
        EinzigeInstanz second(instanceTestName());
        later = second.ersteInstanz();
        done = true;
    });
    QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired()) QTest::qWait(10);
    start.join();
    EXPECT_EQ(later, EinzigeInstanz::Start::Weitergegeben);
    EXPECT_EQ(forward.count(), 1);
}

TEST(SingleInstance, ARunningInstanceThatDoesNotAnswerIsReportedAndKeepsItsLock) {
    RuntimeFolder runtime;
    test::ServiceFixture services;
    auto first = std::make_unique<EinzigeInstanz>(instanceTestName());
    ASSERT_EQ(first->ersteInstanz(), EinzigeInstanz::Start::Erste);
    EXPECT_EQ(QFileInfo(first->sperrDatei()).absolutePath(), runtime.dir.path());
    EXPECT_TRUE(QFileInfo::exists(first->sperrDatei()));

    // The first cannot answer while this thread waits: as a hung program.
    EinzigeInstanz second(instanceTestName(), std::chrono::milliseconds(300));
    EXPECT_EQ(InstanzPruefen(second), EinzigeInstanz::Start::KeineAntwort);
    const auto& shown = services.messages->shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(shown[0].title, ProduktName());
    EXPECT_TRUE(shown[0].text.contains(QString::number(QCoreApplication::applicationPid())))
        << shown[0].text.toStdString();

    first.reset();
    EinzigeInstanz third(instanceTestName());
    EXPECT_EQ(InstanzPruefen(third), EinzigeInstanz::Start::Erste) << "the lock went with it";
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace orvo
