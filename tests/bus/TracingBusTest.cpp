// The request trace: one tab-separated line per bus routine call, in a fixed format.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "bus/TracingBus.h"

using namespace orvo;

// umhuellen takes the inner bus, which leaves inner empty, and keeps its name. Each line gives the
// routine name, its inputs and then its results.
TEST(TracingBus, WritesOneLinePerCallInTheFixedFormat) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("trace.txt"));
    std::unique_ptr<Bus> inner = test::SimulatorFrom(R"({"port": 2,
        "instruments": [{"address": 1, "typeId": "32500123",
                         "channels": [{"value": 1.23456789012, "decimals": 3}]}]})");
    QString fehler;
    auto bus = TracingBus::umhuellen(inner, datei, &fehler);
    ASSERT_TRUE(bus) << fehler.toStdString();
    EXPECT_FALSE(inner);
    EXPECT_EQ(bus->name(), QStringLiteral("Simulator"));

    bus->KLOpenCom(2, 4800, 8);
    bus->KLSysinit(0);
    bus->KLReadID(0);
    bus->KLReadAddress(0);
    bus->Senden(1, 0, 0.1, -5);
    bus->Senden(3, 12, 2.5e-12, 7);
    QByteArray puffer;
    std::int16_t busStatus = 0;
    std::int32_t anzahl = 64;
    bus->KLTransmitString(1, 3, busStatus, puffer, anzahl);
    bus->SearchForComPorts();
    bus->KLCloseCom();
    // The wrapper is destroyed before the trace file is opened for reading.
    bus.reset();

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Senden is traced as KLTransmit with address, function, value and number in, then status,
    // value and number out. The value 1.23456789012 shows as 1.23456789, and 2.5e-12 keeps its
    // exponent. The id 0x32500123 shows in decimal. Address 3 has no instrument, so it answers -23
    // with the inputs echoed. With no port list, SearchForComPorts shows 1 and then port 2.
    const QStringList erwartet{
        "KLOpenCom\t2\t4800\t8\t0",
        "KLSysinit\t1",
        "KLReadID\t0\t844103971",
        "KLReadAddress\t0\t1",
        "KLTransmit\t1\t0\t0.1\t-5\t0\t1.23456789\t3",
        "KLTransmit\t3\t12\t2.5e-12\t7\t-23\t2.5e-12\t7",
        "KLTransmitString\t1\t3\t64\t-38",
        "SearchForComPorts\t1\t2",
        "KLCloseCom",
    };
    EXPECT_EQ(zeilen, erwartet);
}

// A directory path cannot be opened as the trace file. The caller keeps its bus and gets a reason.
TEST(TracingBus, AnUnwritableFileLeavesTheBusWithTheCaller) {
    QTemporaryDir dir;
    std::unique_ptr<Bus> inner = sim::Simulator::demo();
    QString fehler;
    EXPECT_FALSE(TracingBus::umhuellen(inner, dir.path(), &fehler)) << "a folder is no file";
    EXPECT_TRUE(inner);
    EXPECT_FALSE(fehler.isEmpty());
}
