#include "base/TextFiles.h"

#include <QFileInfo>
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
    QByteArray inhalt;
    for (const QString& zeile : zeilen) inhalt += zeile.toLatin1() + "\r\n";
    return DateiSchreiben(pfad, inhalt);
}

int DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    // A device or pipe holds no previous file to keep, and a copy put in its place would
    // replace the device: it is written directly, every byte checked (a full device fails).
    if (const QFileInfo ziel(pfad); ziel.exists() && !ziel.isFile() && !ziel.isDir()) {
        QFile geraet(pfad);
        if (!geraet.open(QIODevice::WriteOnly) || geraet.write(inhalt) != inhalt.size() ||
            !geraet.flush())
            return Fehlernummer::Dateizugriff;
        return 0;
    }
    QSaveFile datei(pfad);
    // The commit alone does not tell a buffer that could not be written (a full disk): the
    // flush does, and the file is then dropped.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() ||
        !datei.flush() || !datei.commit())
        return Fehlernummer::Dateizugriff;
    return 0;
}

}  // namespace orvo
