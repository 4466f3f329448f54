/*
 * Replaces the program's file dialogs for as long as this object lives. The constructor installs
 * an Antworten that holds a reference back to this object and keeps whatever dialogs were
 * installed before; the destructor puts those back. Each open, save or folder call first records
 * whether it saves, its title and its filter in gezeigt, then takes the front name from dateien.
 * Copying is deleted because the installed Antworten refers to this very object.
 */
#pragma once
// Answers the program's open, save and folder dialogs with file names the test gives, one per
// dialog in order; without one the dialog counts as cancelled. Installed for its lifetime.
#include <QString>
#include <deque>
#include <memory>
#include <vector>

#include "widgets/FileDialogs.h"

namespace orvo::test {

class FileDialogAnswers {
  public:
    struct Gezeigt {
        bool speichern;
        QString titel;
        QString filter;
    };

    FileDialogAnswers() : vorher_(installDateiDialoge(std::make_unique<Antworten>(*this))) {}
    ~FileDialogAnswers() { installDateiDialoge(std::move(vorher_)); }
    FileDialogAnswers(const FileDialogAnswers&) = delete;
    FileDialogAnswers& operator=(const FileDialogAnswers&) = delete;

    std::deque<QString> dateien;
    std::vector<Gezeigt> gezeigt;

  private:
    class Antworten : public DateiDialoge {
      public:
        explicit Antworten(FileDialogAnswers& a) : a_(a) {}
        std::optional<QString> Oeffnen(QWidget*, const QString& titel,
                                       const QString& filter) override {
            return antwort({false, titel, filter});
        }
        std::optional<QString> Speichern(QWidget*, const QString& titel, const QString& filter,
                                         const QString&) override {
            return antwort({true, titel, filter});
        }
        std::optional<QString> Ordner(QWidget*, const QString& titel) override {
            // A folder dialog is recorded as not saving and with an empty filter.
            return antwort({false, titel, {}});
        }

      private:
        std::optional<QString> antwort(const Gezeigt& g) {
            a_.gezeigt.push_back(g);
            // The record is pushed even when the queue is empty, so gezeigt counts every dialog,
            // including the ones treated as cancelled.
            if (a_.dateien.empty()) return std::nullopt;
            QString datei = a_.dateien.front();
            a_.dateien.pop_front();
            return datei;
        }
        FileDialogAnswers& a_;
    };

    std::unique_ptr<DateiDialoge> vorher_;
};

}  // namespace orvo::test
