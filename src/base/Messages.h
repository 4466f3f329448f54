#pragma once
// Every message box goes through here: the GUI shows a dialog, orvocli writes to stderr,
// tests record what was shown and answer questions.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

#include "base/ModalLoops.h"

namespace orvo {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Messages {
  public:
    virtual ~Messages() = default;
    virtual MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                               MessageButtons buttons) = 0;
};

// Writes each message as one line to a stream (stderr unless told otherwise); questions
// get their "no" answer (Cancel, No), since nobody is there to answer them.
class StreamMessages : public Messages {
  public:
    explicit StreamMessages(QTextStream& stream) : stream_(stream) {}
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override;

  private:
    QTextStream& stream_;
};

Messages& messages();
std::unique_ptr<Messages> installMessages(std::unique_ptr<Messages> next);

// Collects the messages of a piece of work instead of showing them, for the work to tell
// them its own way; questions get `antwort`. Installed for its lifetime.
class MeldungenSammeln : public Messages {
  public:
    explicit MeldungenSammeln(MessageAnswer antwort = MessageAnswer::No);
    ~MeldungenSammeln() override;
    MeldungenSammeln(const MeldungenSammeln&) = delete;
    MeldungenSammeln& operator=(const MeldungenSammeln&) = delete;
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override;

    // The texts told since the last call (questions included), one per line; emptied.
    QString abholen();

  private:
    MessageAnswer antwort_;
    QStringList texte_;
    std::unique_ptr<Messages> vorher_;
};

inline MessageAnswer Meldung(const QString& text, MessageIcon icon, const QString& title,
                             MessageButtons buttons = MessageButtons::Ok) {
    const ModalerAbschnitt box;
    return messages().show(text, icon, title, buttons);
}

}  // namespace orvo
