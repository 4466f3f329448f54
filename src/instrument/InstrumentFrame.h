#pragma once
// What an instrument window needs of the frame it lives in: its slot record, the shared
// menus and tool-bar buttons, and the word that it became active or closed.
#include <QAction>
#include <QList>

class QWidget;

namespace orvo {

class InstrumentFrame {
  public:
    virtual ~InstrumentFrame() = default;

    // The frame as parent of the progress window; closing it ends the program.
    virtual QWidget* rahmenFenster() = 0;
    // The menus every instrument window shows after its own File menu.
    virtual QList<QAction*> GemeinsameMenues() const = 0;

    // The slot record's unsaved mark.
    virtual bool Ungespeichert(int slot) const = 0;
    virtual void UngespeichertSetzen(int slot, bool ungespeichert) = 0;

    virtual void LetzteDateienAktualisieren() = 0;
    // Whether a window in use other than slot `ausser` is the window of file `datei`.
    virtual bool DateiFensterOffen(const QString& datei, int ausser) const = 0;
    // The tool-bar buttons that follow the active window's curve: save and print.
    virtual void SpeichernMoeglich(bool moeglich) = 0;
    virtual void DruckenMoeglich(bool moeglich) = 0;

    // The window of the slot became the active one; frees the slot when it closed.
    virtual void FensterAktiviert(int slot) = 0;
    virtual void FensterGeschlossen(int slot) = 0;
    // A note in the status bar that outlives the window (a recording its lost instrument
    // ended).
    virtual void Statusmeldung(const QString& text) = 0;
};

}  // namespace orvo
