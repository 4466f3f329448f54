#pragma once
// A trend recorded into a CSV file (RFC 4180): a header with the time and every channel's
// name and unit, then one row per reading with the time in ISO 8601 with its offset and a
// number with a full stop per channel, empty where there was none. The rows go into
// "FILE.part", flushed one by one, so a crash loses at most the last row; the end of the
// recording puts that file in place of FILE, so a recording that fails to start or
// breaks off keeps an earlier FILE until it has a complete one to replace it.
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "trend/TrendSeries.h"

namespace orvo {

// A field as RFC 4180 writes it: in double quotes, inner ones doubled, when it holds a
// comma, a double quote or a line break.
QString CsvFeld(const QString& text);
// The time of a row: "2026-01-15T10:00:00.800+01:00".
QString CsvZeit(const QDateTime& zeit);
// The header's column of a channel: "Temperature [°C]".
QString CsvSpalte(const TrendKanal& kanal);
// The header line (time, then the channels) and one row, each ended by CR LF.
QByteArray CsvKopf(const std::vector<TrendKanal>& kanaele);
QByteArray CsvZeile(const TrendZeile& zeile);

class CsvAufzeichnung {
  public:
    // Starts a recording into `pfad` with the header; nothing when the file cannot be
    // opened or written (`fehler` says why).
    static std::unique_ptr<CsvAufzeichnung> beginnen(const QString& pfad,
                                                     const std::vector<TrendKanal>& kanaele,
                                                     QString& fehler);
    ~CsvAufzeichnung();
    CsvAufzeichnung(const CsvAufzeichnung&) = delete;
    CsvAufzeichnung& operator=(const CsvAufzeichnung&) = delete;

    // Writes and flushes one row. False when it could not be written: the recording has
    // then ended with the rows before (see beenden), `fehler()` says why.
    bool zeile(const TrendZeile& zeile);
    // Ends the recording: the rows written so far become FILE. False (with `fehler()`)
    // when it cannot be put there; the rows stay in FILE.part then.
    bool beenden();

    bool laeuft() const { return datei_.isOpen(); }
    int zeilen() const { return zeilen_; }
    const QString& pfad() const { return pfad_; }
    const QString& fehler() const { return fehler_; }

  private:
    explicit CsvAufzeichnung(const QString& pfad);
    bool schreiben(const QByteArray& bytes);

    QString pfad_;
    QFile datei_;
    qint64 ganz_ = 0;  // the bytes of the complete rows
    int zeilen_ = 0;
    QString fehler_;
};

}  // namespace orvo
