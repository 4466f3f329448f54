#pragma once
// The items of a backup ("channel 2.delay", "curves.0.points.4.internal") as the pages name
// them, in the program's language.
#include <QString>

namespace orvo {

class Geraet;

// Each part of the item's key by the page's name of it: a channel as its page heads it
// (channel, bus address, measuring kind), an element with its number, a setting by its label;
// keys no page shows stay as they are.
QString EintragName(const Geraet& g, const QString& eintrag);

}  // namespace orvo
