/*
 * Gives the program its open and save dialogs through a replaceable service: dateiDialoge returns
 * the installed DateiDialoge, which is Qt's own dialog until installDateiDialoge puts another in
 * its place. SpeichernUnter builds on it: it runs a save callback under the hourglass and reports
 * the callback's error code. DialogFilter turns a table filter into Qt's filter string.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "app/DialogSupport.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ModalLoops.h"
#include "base/RuntimeError.h"
#include "base/Service.h"

namespace orvo {
namespace {

// The common dialog of the window ("CMDialog"), Qt's own so that it looks alike everywhere.
std::optional<QString> zeigen(QWidget* parent, const QString& titel, const QString& filter,
                              const QString& vorschlag, bool speichern) {
    QFileDialog dialog(parent, titel, vorschlag, DialogFilter(filter));
    dialog.setObjectName(QStringLiteral("CMDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (ModalAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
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
};

ServiceSlot<DateiDialoge>& slot() {
    // The static slot is built on the first call; its factory makes the Qt dialogs.
    static ServiceSlot<DateiDialoge> s([] { return std::make_unique<SystemDateiDialoge>(); });
    return s;
}

}  // namespace

DateiDialoge& dateiDialoge() {
    return slot().get();
}

std::unique_ptr<DateiDialoge> installDateiDialoge(std::unique_ptr<DateiDialoge> next) {
    // Hands the replacement to the slot and returns what the slot gives back.
    return slot().install(std::move(next));
}

std::optional<QString> SpeichernUnter(QWidget* parent, const QString& filter,
                                      const std::function<int(const QString&)>& speichern) {
    const auto datei = dateiDialoge().Speichern(parent, Text(6), filter, QString());
    if (!datei) return std::nullopt;
    int fehler = 0;
    {
        Sanduhr sanduhr;
        fehler = speichern(*datei);
    }
    // A zero code means the file was saved, and the chosen path goes back to the caller. Otherwise
    // the error is shown and nothing is returned.
    if (fehler == 0) return datei;
    Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, Text(6));
    return std::nullopt;
}

QString DialogFilter(const QString& filterText) {
    const QStringList teile = filterText.split(QLatin1Char('|'));
    QStringList filter;
    // Steps through text and pattern pairs, and an odd trailing text is dropped. Example: "Text
    // (*.txt)|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All (*)".
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        // Qt reads the patterns from the parentheses; "*.*" would miss names without a dot.
        QString name = teile.at(i);
        if (const qsizetype k = name.indexOf(QLatin1Char('(')); k >= 0) name = name.left(k);
        QString muster = teile.at(i + 1);
        muster.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filter << name.trimmed() + QStringLiteral(" (") +
                      muster.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filter.join(QStringLiteral(";;"));
}

}  // namespace orvo
