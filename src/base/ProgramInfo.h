#pragma once
// The program's product name and version.
#include <QString>

namespace orvo {

QString ProduktName();
// "V" major "." minor, and "." revision when the revision is not 0.
QString VersionText(int major, int minor, int revision);
QString ProgrammVersionText();
// A pre-release build: revision not 0 or major below 1.
bool IstVorabversion(int major, int revision);

}  // namespace orvo
