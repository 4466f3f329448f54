// The source tree's floors: a folder under src/ includes only from its own floor or a lower
// one, so that the core never reaches for a window and a page never for the main window.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace {

// From the ground up; a folder not in the table has no floor and is reported.
const std::map<QString, int>& Stockwerke() {
    static const std::map<QString, int> tabelle = {
        {"base", 1},    {"sensors", 2}, {"bus", 3},     {"widgets", 4}, {"instrument", 5},
        {"journal", 5}, {"plot", 6},    {"print", 6},   {"pages", 7},   {"trend", 7},
        {"backup", 8},  {"fleet", 8},   {"report", 8},  {"window", 9},  {"app", 10},
        {"cli", 10},
    };
    return tabelle;
}

// The top folder of a path relative to src/ ("bus/sim/Simulator.h" is on the bus floor).
QString Ordner(const QString& pfad) {
    return pfad.section(QLatin1Char('/'), 0, 0);
}

std::optional<int> Stockwerk(const QString& pfad) {
    const auto it = Stockwerke().find(Ordner(pfad));
    if (it == Stockwerke().end()) return std::nullopt;
    return it->second;
}

// Every include of a file under `quellen` that runs up a floor, and every file in a folder
// without a floor, one line each.
QStringList Verstoesse(const QString& quellen) {
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList verstoesse;
    const QDir wurzel(quellen);
    QDirIterator it(quellen, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = wurzel.relativeFilePath(it.next());
        if (!datei.contains(QLatin1Char('/'))) continue;
        const std::optional<int> eigenes = Stockwerk(datei);
        if (!eigenes) {
            verstoesse << datei + QStringLiteral(": folder has no floor");
            continue;
        }
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            verstoesse << datei + QStringLiteral(": unreadable");
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString ziel = m.next().captured(1);
            // Only includes of the tree itself; a header beside the file is on its floor.
            if (!ziel.contains(QLatin1Char('/')) || !Stockwerke().count(Ordner(ziel))) continue;
            const int zielStock = *Stockwerk(ziel);
            if (zielStock > *eigenes)
                verstoesse << QStringLiteral("%1 (floor %2) includes %3 (floor %4)")
                                  .arg(datei)
                                  .arg(*eigenes)
                                  .arg(ziel)
                                  .arg(zielStock);
        }
    }
    verstoesse.sort();
    return verstoesse;
}

void Schreiben(const QString& pfad, const QByteArray& text) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(LayoutTest, NoIncludeUnderSrcRunsUpAFloor) {
    EXPECT_EQ(Verstoesse(QStringLiteral(ORVO_SOURCE_DIR "/src")), QStringList());
}

// The check itself, on a small tree: what it must report and what it must let pass.
TEST(LayoutTest, FindsIncludesThatRunUpAndFoldersWithoutAFloor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.filePath(QStringLiteral("src"));
    Schreiben(src + "/base/Texts.h", "#pragma once\n#include <QString>\n");
    Schreiben(src + "/bus/sim/Simulator.cpp",
              "#include \"bus/sim/Simulator.h\"\n#include \"base/Texts.h\"\n"
              "#include \"window/InstrumentWindow.h\"\n");
    Schreiben(src + "/pages/alarm/AlarmPage.cpp",
              "#include \"widgets/MessageBoxes.h\"\n  #  include \"app/MDI.h\"\n"
              "#include \"AlarmPage.h\"\n");
    Schreiben(src + "/print/Report.cpp", "#include \"plot/Plot.h\"\n");
    Schreiben(src + "/extras/Tool.cpp", "#include \"base/Texts.h\"\n");
    EXPECT_EQ(Verstoesse(src),
              QStringList({"bus/sim/Simulator.cpp (floor 3) includes window/InstrumentWindow.h "
                           "(floor 9)",
                           "extras/Tool.cpp: folder has no floor",
                           "pages/alarm/AlarmPage.cpp (floor 7) includes app/MDI.h (floor 10)"}));
}

}  // namespace
