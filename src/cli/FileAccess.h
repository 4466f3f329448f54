#pragma once
// The curve and configuration files of orvocli's commands: read whole and written safely,
// a failure told once as the program tells it.
#include <QByteArray>
#include <QString>
#include <optional>

namespace orvo::cli {

// The file's bytes; nothing after the message (text 719 when it is missing, else the
// run-time error).
std::optional<QByteArray> DateiOeffnen(const QString& pfad);
// Puts the bytes in place of the file only once all were written; false after the
// run-time error was told.
bool DateiSpeichern(const QString& pfad, const QByteArray& inhalt);

}  // namespace orvo::cli
