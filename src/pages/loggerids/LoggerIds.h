#pragma once
// The logger-ID page's work: the IDs read from the instrument in one piece, changed one by
// one, written back word by word, saved to and loaded from .lid files.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "instrument/Instrument.h"

namespace orvo {

// A list entry: the number with three digits, ": " and the ID.
QString LidEintrag(int nummer, const QString& id);
// A text cut to `laenge` characters or filled with blanks to them.
QString LidZuschneiden(const QString& text, int laenge);
// The words of one ID, (laenge + 1) / 2 of them: the first character of each pair in the
// low byte (the last word of an odd length has high byte 0); all 0 for an ID of blanks.
std::vector<std::int32_t> LidWoerter(const QString& id, int laenge);

// Items of a .lid file: they end at a line end or a comma and lose their leading blanks;
// an item in double quotes may hold commas and line breaks, loses its quotes and reads ""
// as one quote.
QStringList LidDateiItems(const QByteArray& inhalt);
// An entry as a file line: in double quotes (inner ones doubled) when it holds a comma, a
// double quote, a carriage return or a line feed, so that it reads back as it is.
QString LidDateiZeile(const QString& eintrag);

enum class LidDateiErgebnis { Geladen, Formatfehler, Leer, Fehler };

class LoggerIdSeite {
  public:
    explicit LoggerIdSeite(Geraet& geraet) : g_(geraet) {}

    // Reads count, length and every ID. A failure is told once and leaves the list empty;
    // true after a complete read.
    bool Lesen();
    // Writes every ID (begin, write-enable, the words, end); a failure is told once. True
    // when the instrument acknowledged everything. `fortschritt` gets percent.
    bool Schreiben(const std::function<void(int)>& fortschritt);
    // The logger holds records: a write would tag them anew, so it is refused (text 772);
    // an unanswered question refuses it too.
    Geraet::LoggerSperre LoggerSperre(const QString& titel) {
        return g_.LoggerSperrePruefen(772, titel);
    }
    // The ID of entry i (0-based) becomes `text`, cut or filled to the ID length.
    void Aendern(int i, const QString& text);

    // The list as a .lid file; 0 or the run-time error number.
    int DateiSpeichern(const QString& pfad) const;
    // Takes the list of a .lid file that fits the instrument; 724 is told for a file that
    // does not, a run-time error box (title text 21) for one that cannot be read.
    LidDateiErgebnis DateiLaden(const QString& pfad);

    const QStringList& eintraege() const { return eintraege_; }
    QString id(int i) const { return eintraege_.at(i).mid(5); }
    // The entry holds what the instrument is known to hold (read, or written and confirmed).
    bool bestaetigt(int i) const;
    // Edit, write and the file buttons: only after a complete read.
    bool gelesen() const { return gelesen_; }
    // The write: after a read, or a file that fitted.
    bool schreibbar() const { return gelesen_ && schreibbar_; }
    // An entry the instrument is not known to hold: an edit or a file's ID not yet written.
    bool Ungeschrieben() const;
    const Geraet& geraet() const { return g_; }

    int LIDAnzahl = 0;
    int LIDLaenge = 0;

  private:
    Geraet& g_;
    QStringList eintraege_;
    std::vector<std::optional<QString>> imGeraet_;  // per ID; nothing when unknown
    bool gelesen_ = false;
    bool schreibbar_ = false;
};

}  // namespace orvo
