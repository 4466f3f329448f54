#include "cli/PlotCommands.h"

#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "plot/PlotRender.h"

namespace orvo::cli {

bool ZeichnetPlot(const QStringList& argumente) {
    for (const char* befehl : {"curve", "moisture"}) {
        const qsizetype i = argumente.indexOf(QLatin1String(befehl));
        if (i >= 0 && argumente.value(i + 1) == QLatin1String("plot")) return true;
    }
    return false;
}

std::optional<std::pair<QString, QString>> PlotArgumente(Kontext& k, const QString& befehl,
                                                         const QStringList& args) {
    if (args.size() != 2 || !PlotFormatVon(args.at(1))) {
        k.falscheArgumente(befehl);
        return std::nullopt;
    }
    return std::pair{args.at(0), args.at(1)};
}

int PlotSchreiben(Kontext& k, const Plot& plot, const QString& ziel) {
    if (!PlotSpeichern(plot, ziel, *PlotFormatVon(ziel))) {
        k.err << "orvocli: " << ziel << ": " << FehlerBeschreibung(Fehlernummer::Dateizugriff)
              << '\n';
        return Exit::Failed;
    }
    k.out << ziel << '\n';
    return Exit::Ok;
}

}  // namespace orvo::cli
