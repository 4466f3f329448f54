/*
 * Turns the build constants into the product name and version text, and classes version numbers as
 * pre-release or not.
 */
#include "base/ProgramInfo.h"

#include "base/Version.h"

namespace orvo {

QString ProduktName() {
    return QString::fromUtf8(build::ProductName);
}

QString VersionText(int major, int minor, int revision) {
    // For example 2, 5, 0 gives "V2.5" and 2, 5, 3 gives "V2.5.3".
    QString text = QStringLiteral("V%1.%2").arg(major).arg(minor);
    if (revision != 0) text += QStringLiteral(".%1").arg(revision);
    return text;
}

QString ProgrammVersionText() {
    return VersionText(build::VersionMajor, build::VersionMinor, build::VersionRevision);
}

bool IstVorabversion(int major, int revision) {
    return revision != 0 || major < 1;
}

}  // namespace orvo
