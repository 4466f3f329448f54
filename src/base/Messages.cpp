/*
 * Holds the one replaceable Messages service and the ways messages can be shown. On first use
 * slot() creates the service; by default it writes to stderr through StreamMessages.
 * installMessages swaps in another service and hands back the previous one. MeldungenSammeln
 * installs a Weiterleitung to itself when made and puts the previous service back when destroyed,
 * so collectors nest as long as they end in reverse order.
 */
#include "base/Messages.h"

#include <cstdio>

#include "base/Service.h"

namespace orvo {

MessageAnswer StreamMessages::show(const QString& text, MessageIcon, const QString& title,
                                   MessageButtons buttons) {
    // The icon is ignored, and an empty title writes the text alone.
    stream_ << (title.isEmpty() ? text : title + QStringLiteral(": ") + text) << '\n';
    stream_.flush();
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            // OK/Cancel answers Cancel and both Yes/No kinds answer No, so nothing that asks for
            // consent goes ahead unattended.
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}

namespace {
// Hands the messages on to the collector, which the slot cannot own.
class Weiterleitung : public Messages {
  public:
    explicit Weiterleitung(Messages& ziel) : ziel_(ziel) {}
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override {
        return ziel_.show(text, icon, title, buttons);
    }

  private:
    Messages& ziel_;
};

ServiceSlot<Messages>& slot() {
    static QTextStream stderrStream(stderr);
    // The stream is static too, so it lives as long as the default service that refers to it.
    static ServiceSlot<Messages> s([] { return std::make_unique<StreamMessages>(stderrStream); });
    return s;
}
}  // namespace

Messages& messages() {
    return slot().get();
}

std::unique_ptr<Messages> installMessages(std::unique_ptr<Messages> next) {
    return slot().install(std::move(next));
}

MeldungenSammeln::MeldungenSammeln(MessageAnswer antwort)
    : antwort_(antwort), vorher_(installMessages(std::make_unique<Weiterleitung>(*this))) {}

MeldungenSammeln::~MeldungenSammeln() {
    // Whatever was installed during this object's life is replaced by the earlier service.
    installMessages(std::move(vorher_));
}

MessageAnswer MeldungenSammeln::show(const QString& text, MessageIcon, const QString&,
                                     MessageButtons buttons) {
    // Carriage returns become line breaks, so abholen's joined text never carries a bare '\r'.
    texte_ << QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Plain notices always get Ok; every question, of any kind, gets the answer given at
    // construction.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : antwort_;
}

QString MeldungenSammeln::abholen() {
    const QString text = texte_.join(QLatin1Char('\n'));
    texte_.clear();
    return text;
}

}  // namespace orvo
