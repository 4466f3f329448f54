#pragma once
// Open and save dialogs go through here: the program shows the system's dialogs, tests
// answer with file names of their own.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvo {

class DateiDialoge {
  public:
    virtual ~DateiDialoge() = default;
    // The chosen file, or nothing when the user cancelled. `filter` is a filter text of the
    // text table: names and patterns separated by "|".
    virtual std::optional<QString> Oeffnen(QWidget* parent, const QString& titel,
                                           const QString& filter) = 0;
    // Asks before overwriting an existing file.
    virtual std::optional<QString> Speichern(QWidget* parent, const QString& titel,
                                             const QString& filter, const QString& vorschlag) = 0;
    // A folder that exists, or nothing when the user cancelled.
    virtual std::optional<QString> Ordner(QWidget* parent, const QString& titel) = 0;
};

DateiDialoge& dateiDialoge();
std::unique_ptr<DateiDialoge> installDateiDialoge(std::unique_ptr<DateiDialoge> next);

// "Save as" of a page: the save dialog (title text 6, no proposed name), then `speichern`
// under the hourglass; a failure (its run-time error number) is told in a box titled
// text 6. The file written, or nothing when cancelled or failed.
std::optional<QString> SpeichernUnter(QWidget* parent, const QString& filter,
                                      const std::function<int(const QString&)>& speichern);

// A filter text of the table ("LID-files (*.lid)|*.lid|all files(*.*)|*.*") as the name
// filters of a file dialog.
QString DialogFilter(const QString& filterText);

// The suffix a name typed without one gets under a name filter of a dialog: the first of
// its patterns ("Curve files (*.lin *.kdm)" gives "lin"); none for "all files".
QString FilterEndung(const QString& nameFilter);

// Where a dialog of a kind of file (the suffix of its first filter) starts: the folder of a
// proposed path, else the folder last used for that kind, else the user's documents; with
// the proposed name in it.
QString StartPfad(const QString& filterText, const QString& vorschlag);
// Remembers the folder of a chosen file for the next dialog of its kind.
void OrdnerMerken(const QString& filterText, const QString& datei);

}  // namespace orvo
