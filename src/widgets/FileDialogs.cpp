/*
 * Offers the program's file and folder dialogs through a replaceable service: `dateiDialoge()`
 * hands out the object held in a function-local slot, by default `SystemDateiDialoge` showing Qt's
 * own dialog, and `installDateiDialoge` puts another in and returns the previous one. Filter texts
 * of the form "name|pattern|name|pattern" become Qt name filters through `DialogFilter`, and
 * `FilterEndung` reads a suffix from such a filter. Each kind of file (the suffix of its first
 * filter, "other" when it has none, "folder" for folders) has its own remembered folder in
 * `Einstellungen`: `StartPfad` reads it before a dialog and `OrdnerMerken` writes it after one is
 * accepted. `SpeichernUnter` chains the save dialog, the caller's writer under the hourglass and
 * an error box.
 */
#include "widgets/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ModalLoops.h"
#include "base/RuntimeError.h"
#include "base/Service.h"
#include "widgets/DialogSupport.h"

namespace orvo {
namespace {

// A name typed without a suffix gets the one of the filter chosen when the user accepts,
// so that the Open dialog's filter shows the file again.
class EndungsDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    void accept() override {
        // Read at accept time, so the suffix matches the filter selected at that moment: "Curve
        // files (*.lin *.kdm)" gives "lin", while "all files (*)" gives an empty suffix and the
        // name stays as typed.
        setDefaultSuffix(FilterEndung(selectedNameFilter()));
        QFileDialog::accept();
    }
};

// The kind of file a filter text is for: the suffix of its first filter.
QString dateiArt(const QString& filterText) {
    // Example: "LID-files (*.lid)|*.lid|all files(*.*)|*.*" becomes "LID-files (*.lid);;all files
    // (*)", whose first filter gives "lid"; an empty filter text gives "other".
    const QString art = FilterEndung(DialogFilter(filterText).section(QStringLiteral(";;"), 0, 0));
    return art.isEmpty() ? QStringLiteral("other") : art;
}

// The common dialog of the window ("CMDialog"), Qt's own so that it looks alike everywhere.
std::optional<QString> zeigen(QWidget* parent, const QString& titel, const QString& filter,
                              const QString& vorschlag, bool speichern) {
    EndungsDialog dialog(parent, titel, StartPfad(filter, vorschlag), DialogFilter(filter));
    dialog.setObjectName(QStringLiteral("CMDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only an existing file, while Save accepts any name.
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A cancel or an empty selection leaves the remembered folder unchanged.
    if (ModalAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString datei = dialog.selectedFiles().first();
    // Only an accepted file updates the folder of its kind.
    OrdnerMerken(filter, datei);
    return datei;
}

class SystemDateiDialoge : public DateiDialoge {
  public:
    std::optional<QString> Oeffnen(QWidget* parent, const QString& titel,
                                   const QString& filter) override {
        return zeigen(parent, titel, filter, {}, false);
    }
    std::optional<QString> Speichern(QWidget* parent, const QString& titel, const QString& filter,
                                     const QString& vorschlag) override {
        return zeigen(parent, titel, filter, vorschlag, true);
    }
    std::optional<QString> Ordner(QWidget* parent, const QString& titel) override {
        const QString art = QStringLiteral("folder");
        QString start = Einstellungen::DateiOrdner(art);
        // The fallback uses an empty filter text, so it tries the "other" folder, then the
        // documents folder, then the home folder.
        if (start.isEmpty() || !QFileInfo(start).isDir()) start = StartPfad({}, {});
        QFileDialog dialog(parent, titel, start);
        dialog.setObjectName(QStringLiteral("CMDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (ModalAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString ordner = dialog.selectedFiles().first();
        Einstellungen::DateiOrdnerSchreiben(art, ordner);
        return ordner;
    }
};

ServiceSlot<DateiDialoge>& slot() {
    // Built on the first call only, with a factory for the system dialogs.
    static ServiceSlot<DateiDialoge> s([] { return std::make_unique<SystemDateiDialoge>(); });
    return s;
}

}  // namespace

DateiDialoge& dateiDialoge() {
    return slot().get();
}

std::unique_ptr<DateiDialoge> installDateiDialoge(std::unique_ptr<DateiDialoge> next) {
    return slot().install(std::move(next));
}

std::optional<QString> SpeichernUnter(QWidget* parent, const QString& filter,
                                      const std::function<int(const QString&)>& speichern) {
    // No proposed name, so the dialog opens in the remembered folder of the filter's kind.
    const auto datei = dateiDialoge().Speichern(parent, Text(6), filter, QString());
    if (!datei) return std::nullopt;
    int fehler = 0;
    {
        // The hourglass is scoped so it is gone before any error box appears.
        Sanduhr sanduhr;
        fehler = speichern(*datei);
    }
    // Zero means the writer succeeded; any other value is a run-time error number.
    if (fehler == 0) return datei;
    Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, Text(6));
    return std::nullopt;
}

QString DialogFilter(const QString& filterText) {
    const QStringList teile = filterText.split(QLatin1Char('|'));
    QStringList filter;
    // Pieces are taken in pairs; a trailing piece without a pattern is dropped, e.g. "A|*.a|B"
    // gives one filter.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        // Qt reads the patterns from the parentheses; "*.*" would miss names without a dot.
        QString name = teile.at(i);
        if (const qsizetype k = name.indexOf(QLatin1Char('(')); k >= 0) name = name.left(k);
        QString muster = teile.at(i + 1);
        // Semicolons between patterns become spaces, so "*.lin;*.kdm" becomes "(*.lin *.kdm)".
        muster.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filter << name.trimmed() + QStringLiteral(" (") +
                      muster.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filter.join(QStringLiteral(";;"));
}

QString FilterEndung(const QString& nameFilter) {
    // Captures the suffix of the first "(*.x" pattern, ending at a space or ")"; "(*)" or "(*.*)"
    // has no match and gives an empty result.
    static const QRegularExpression erstesMuster(QStringLiteral(R"(\(\*\.([^ *?)]+)[ )])"));
    const QRegularExpressionMatch treffer = erstesMuster.match(nameFilter);
    return treffer.hasMatch() ? treffer.captured(1) : QString();
}

QString StartPfad(const QString& filterText, const QString& vorschlag) {
    // An absolute proposal is used unchanged, whatever folder is remembered.
    if (QFileInfo(vorschlag).isAbsolute()) return vorschlag;
    QString ordner = Einstellungen::DateiOrdner(dateiArt(filterText));
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(ordner).isDir()) ordner = QDir::homePath();
    // A relative proposal is placed in the chosen folder, e.g. "curve.lin" becomes
    // "<folder>/curve.lin".
    return vorschlag.isEmpty() ? ordner : QDir(ordner).filePath(vorschlag);
}

void OrdnerMerken(const QString& filterText, const QString& datei) {
    Einstellungen::DateiOrdnerSchreiben(dateiArt(filterText), QFileInfo(datei).absolutePath());
}

}  // namespace orvo
