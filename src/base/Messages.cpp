#include "base/Messages.h"

#include <cstdio>

#include "base/Service.h"

namespace orvo {

MessageAnswer StreamMessages::show(const QString& text, MessageIcon, const QString& title,
                                   MessageButtons buttons) {
    stream_ << (title.isEmpty() ? text : title + QStringLiteral(": ") + text) << '\n';
    stream_.flush();
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}

namespace {
ServiceSlot<Messages>& slot() {
    static QTextStream stderrStream(stderr);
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

}  // namespace orvo
