#pragma once
// The change log: one JSON line per write the program makes to an instrument, from any front
// end, in the user's data folder. Each entry is appended and flushed on its own; a journal
// that cannot be written is told once per run and the write goes on. The file is capped in
// size: a full one is moved aside, and the last few of those are kept.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace orvo {

class Geraet;

// What became of a write: the instrument took it, refused it and kept its own value, or the
// request failed.
enum class Ausgang { Bestaetigt, Verweigert, Gescheitert };
// "acknowledged", "refused", "failed": the words of the file.
QString AusgangName(Ausgang ausgang);
std::optional<Ausgang> AusgangVonName(const QString& name);
// The outcome of a write request's status: -44 refused with the value kept, another failure
// failed, else acknowledged.
Ausgang AusgangVon(std::int16_t status);

struct JournalEintrag {
    QDateTime zeit;
    QString version;
    QString benutzer;
    QString typ;         // the instrument's type text
    QString typId;       // eight hex digits
    QString serie;       // its serial number, as the bus overview shows it
    int adresse = 0;     // bus address of the write
    QString teil;        // the backup's key of the part ("alarm", "clock", ...)
    QString schluessel;  // the item in the part ("channel 2.min")
    QString vorher;      // as last read; empty when it was not read
    QString gesendet;
    Ausgang ausgang = Ausgang::Bestaetigt;
    QString behalten;  // the value the instrument kept after a refusal
    bool operator==(const JournalEintrag&) const = default;
};

// One line of the file (without its line end), and back; nothing for a line that is no entry.
QByteArray JournalZeile(const JournalEintrag& e);
std::optional<JournalEintrag> JournalEintragLesen(const QByteArray& zeile);

// The journal files of a folder: the current one and the ones moved aside.
class JournalDatei {
  public:
    static constexpr qint64 StandardGroesse = 2 << 20;
    static constexpr int StandardAlte = 4;
    // `groesse`: the size at which the file is moved aside; `alte`: how many such are kept.
    explicit JournalDatei(QString ordner, qint64 groesse = StandardGroesse,
                          int alte = StandardAlte);

    // Appends one entry and flushes it. A failure is told once (a warning) and returns false.
    bool anhaengen(const JournalEintrag& e);
    // Every entry of the folder, oldest first; lines that are no entry are left out.
    std::vector<JournalEintrag> eintraege() const;
    const QString& ordner() const { return ordner_; }
    // The current file, and the n-th moved aside (1 the newest).
    QString pfad(int alt = 0) const;

  private:
    bool schreiben(const QByteArray& zeile, QString& fehler);
    void weiterschieben();

    QString ordner_;
    qint64 groesse_;
    int alte_;
    bool gemeldet_ = false;
    mutable std::mutex mutex_;
};

// The journal of the run: by default in the user's data folder; tests install their own.
JournalDatei& journal();
std::unique_ptr<JournalDatei> installJournal(std::unique_ptr<JournalDatei> next);
QString JournalStandardOrdner();

// The user's login name from the environment (USER, else USERNAME); nothing else of the user.
QString BenutzerName();

// One write to an instrument as its core sends it.
struct Aenderung {
    QString teil;
    QString schluessel;
    QString vorher;
    QString gesendet;
    Ausgang ausgang = Ausgang::Bestaetigt;
    QString behalten;
};
// Appends the write to the journal with the instrument's identity, the time, the program's
// version and the user; `adresse` is the bus address the request went to (0: the
// instrument's).
void Protokollieren(const Geraet& g, const Aenderung& a, int adresse = 0);

}  // namespace orvo
