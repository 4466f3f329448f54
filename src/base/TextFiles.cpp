#include "base/TextFiles.h"

#include <QLocale>
#include <QSaveFile>
#include <cstdlib>

#include "base/Clock.h"
#include "base/ProgramInfo.h"
#include "base/RuntimeError.h"

namespace orvo {

QStringList DateiKopf(const QString& titel) {
    const QDateTime jetzt = clock().now();
    const QLocale locale;
    return {ProduktName(), locale.toString(jetzt.date(), QLocale::LongFormat),
            locale.toString(jetzt.time(), QLocale::ShortFormat), titel};
}

QString ZahlFeld(int zahl) {
    return (zahl < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(std::abs(static_cast<long long>(zahl))) + QLatin1Char(' ');
}

int TextDateiSchreiben(const QString& pfad, const QStringList& zeilen) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return Fehlernummer::Dateizugriff;
    for (const QString& zeile : zeilen) datei.write(zeile.toLatin1() + "\r\n");
    return datei.commit() ? 0 : Fehlernummer::Dateizugriff;
}

}  // namespace orvo
