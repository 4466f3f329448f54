#pragma once
// Message boxes of the desktop program.
#include <QWidget>

#include "base/Messages.h"

namespace orvo {

class MessageBoxes : public Messages {
  public:
    MessageAnswer show(const QString& text, MessageIcon icon, const QString& title,
                       MessageButtons buttons) override;
};

}  // namespace orvo
