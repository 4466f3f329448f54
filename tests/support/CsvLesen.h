#pragma once
// Reads a CSV file back as RFC 4180 has it (the tests' own reader, written apart from the
// recorder): records ended by CR LF, fields in double quotes may hold commas, doubled
// quotes and line breaks. A UTF-8 byte-order mark before the header is skipped.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvo::test {

// Nothing when the file cannot be read or breaks the format (a bare LF, an unclosed
// quote, text after a closing quote, a last record without CR LF).
inline std::optional<std::vector<QStringList>> CsvLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    std::vector<QStringList> saetze;
    QStringList satz;
    QString feld;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('"')) {
            ++i;
            for (;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] != QLatin1Char('"')) {
                    feld += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    feld += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < text.size() && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') &&
                   text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('"'))
                feld += text[i++];
        }
        if (i < text.size() && text[i] == QLatin1Char(',')) {
            satz << feld;
            feld.clear();
            ++i;
        } else if (text.mid(i, 2) == QStringLiteral("\r\n")) {
            satz << feld;
            feld.clear();
            saetze.push_back(satz);
            satz.clear();
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return saetze;
}

}  // namespace orvo::test
