#pragma once
// The pH page's work: the calibration interval and the history of calibrations read from
// the instrument, the interval written back, the history as clipboard text and text file.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "instrument/Instrument.h"
#include "print/PrintSource.h"

namespace orvo {

// The words of a record as shown: asymmetry in 1/20 mV (from 16001 on the value - 65536),
// slopes in µV/pH with the opposite sign.
double AsymmetrieMv(std::int32_t wort);
double SteigungMvProPh(std::int32_t wort);
// The interval box: an integer 0..366, or nothing.
std::optional<int> IntervallPruefen(const QString& text);

// Records the channel can reach: record i takes sub-codes up to 8 i + 2, and from 256 on
// a sub-code would be a write.
constexpr int KalHoechstens = 31;

class PhHistorie {
  public:
    explicit PhHistorie(Geraet& geraet) : g_(geraet) {}

    // Reads the interval and the history; a failure is told once. `fortschritt` gets
    // percent. True when everything was read.
    bool Lesen(const std::function<void(int)>& fortschritt);
    // Switches to the normal state and reads the interval; nothing after a failure (told
    // once).
    std::optional<int> IntervallLesen();
    // Writes the interval; the value the instrument keeps, or nothing after a failure
    // (told once).
    std::optional<int> IntervallSchreiben(int tage);

    // The headings (grid row 0) and the rows of the records read.
    static QStringList Kopf();
    const std::vector<QStringList>& zeilen() const { return zeilen_; }
    // Headings and rows von..bis (0-based, inclusive), each text followed by a TAB, each
    // row ended by CR LF.
    QString KopierText(int von, int bis) const;
    // The history as a text file; 0 or the run-time error number.
    int DateiSpeichern(const QString& pfad) const;
    // The records of the last read as a print source, sorted by date: none unless that
    // read got every word.
    Druckquelle Druckdaten(const QString& caption, const QString& kommentar) const;
    int DruckDatensaetze() const { return static_cast<int>(datensaetze_.size()); }

    std::optional<int> KalIntervall;  // nothing until a read fetched it
    std::int32_t KalAnzahl = 0;

  private:
    Geraet& g_;
    std::vector<QStringList> zeilen_;
    // Date (day number) and the four values of each record read whole.
    std::vector<std::array<double, 5>> datensaetze_;
};

}  // namespace orvo
