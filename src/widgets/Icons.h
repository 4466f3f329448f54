#pragma once
// The program's icons, each read from its resource once: a window made again and again
// (every instrument window, the main window in tests) would decode the same images anew.
#include <QIcon>
#include <QString>

namespace orvo {

// The icon of a resource path (":/icons/..."), shared with every earlier caller.
QIcon Symbol(const QString& pfad);

}  // namespace orvo
