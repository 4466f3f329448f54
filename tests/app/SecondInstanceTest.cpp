// Starts of the built program side by side: a second start hands over to the running one
// and ends, and a lock left behind by a crashed run does not block the next start.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "base/ProgramInfo.h"
#include "app/SingleInstance.h"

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
        environment.insert(QStringLiteral("USER"), userName);
    }

    QString instanceName() const { return ProduktName() + QLatin1Char('-') + userName; }
    QString lockPath() const { return folder.filePath(instanceName() + QStringLiteral(".lock")); }

    // True once the running program accepts a connection (within ten seconds); false when
    // it ended or never listened.
    bool listening(QProcess& program) const {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && program.state() != QProcess::NotRunning) {
            QLocalSocket socket;
            socket.connectToServer(folder.filePath(instanceName()));
            if (socket.waitForConnected(200)) {
                socket.disconnectFromServer();
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    QTemporaryDir folder;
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
}

TEST_F(SecondInstanceTest, LockOfADeadProcessDoesNotBlockTheStart) {
    ASSERT_TRUE(folder.isValid());
    // Process ids stay below the system's limit, so this one belongs to nobody.
    qint64 deadPid = 4194304;
    QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
    if (limit.open(QIODevice::ReadOnly)) deadPid = limit.readAll().trimmed().toLongLong();
    ASSERT_GT(deadPid, 0);
    {
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + '\n' + ProduktName().toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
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

TEST(SingleInstance, LaterStartAsksTheFirstToComeForwardAndTheLockGoesWithTheFirst) {
    const QString name =
        QStringLiteral("orvo-instance-test-%1").arg(QCoreApplication::applicationPid());
    auto first = std::make_unique<EinzigeInstanz>(name);
    ASSERT_TRUE(first->ersteInstanz());
    QSignalSpy forward(first.get(), &EinzigeInstanz::nachVorn);

    EinzigeInstanz second(name);
    EXPECT_FALSE(second.ersteInstanz());
    EXPECT_TRUE(forward.wait(5000));
    EXPECT_EQ(forward.count(), 1);

    first.reset();
    EinzigeInstanz third(name);
    EXPECT_TRUE(third.ersteInstanz());
}

}  // namespace
}  // namespace orvo
