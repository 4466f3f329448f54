/*
 * Provides the OUT argument shared by the plot commands and the writer that saves a plot, with the
 * image kind taken from the file's extension.
 */
#include "cli/PlotCommands.h"

#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "plot/PlotRender.h"

namespace orvo::cli {

Positional PlotZielArgument() {
    return {PlotZiel,
            "the image to write, its kind by the extension",
            {"a file name ending in .png or .svg",
             [](const QString& t) { return PlotFormatVon(t).has_value(); }}};
}

int PlotSchreiben(Kontext& k, const Plot& plot, const QString& ziel) {
    // A failed save prints the file-access error text; on success the written path goes to stdout.
    if (!PlotSpeichern(plot, ziel, *PlotFormatVon(ziel))) {
        k.err << "orvocli: " << ziel << ": " << FehlerBeschreibung(Fehlernummer::Dateizugriff)
              << '\n';
        return Exit::Failed;
    }
    k.out << ziel << '\n';
    return Exit::Ok;
}

}  // namespace orvo::cli
