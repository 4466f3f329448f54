#pragma once
// The values a trend collected: one row per reading, the time as milliseconds after the
// first reading and each channel's value as a float (NaN for none), so a day of readings
// every 800 ms takes about 1 MB for two channels. The whole series is kept; drawing thins
// out what is visible (TrendDisplay.h).
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "instrument/Poll.h"

namespace orvo {

// What a trend shows of a channel: its name and unit, its decimals and measuring range.
struct TrendKanal {
    QString name;
    QString einheit;
    int dezimalen = 0;
    double min = 0;
    double max = 0;
};

// One reading of every channel: nothing where the instrument gave no number.
struct TrendZeile {
    QDateTime zeit;
    std::vector<std::optional<double>> werte;
    std::vector<int> dezimalen;  // of each value as the instrument gave it
};

// The row of a poll's (or orvocli's) reading.
TrendZeile ZeileVon(const QDateTime& zeit, const std::vector<Kanalwert>& werte);

class Verlauf {
  public:
    explicit Verlauf(std::vector<TrendKanal> kanaele);

    // Takes the row; false for a row not after the last one (a clock set back) and beyond
    // 49 days after the first, which the series cannot hold.
    bool anhaengen(const TrendZeile& zeile);

    const std::vector<TrendKanal>& kanaele() const { return kanaele_; }
    int kanalzahl() const { return static_cast<int>(kanaele_.size()); }
    std::size_t anzahl() const { return zeiten_.size(); }
    bool leer() const { return zeiten_.empty(); }
    // Milliseconds since the epoch of row i.
    qint64 zeitMs(std::size_t i) const { return beginnMs_ + zeiten_[i]; }
    // The value of channel k (0-based) in row i; NaN for none.
    float wert(std::size_t i, int k) const {
        return werte_[i * kanaele_.size() + static_cast<std::size_t>(k)];
    }
    // The first row at or after `ms` (anzahl() when none).
    std::size_t ab(qint64 ms) const;
    // The bytes its rows take.
    std::size_t speicherBytes() const;

  private:
    std::vector<TrendKanal> kanaele_;
    qint64 beginnMs_ = 0;
    std::vector<std::uint32_t> zeiten_;
    std::vector<float> werte_;  // row after row
};

}  // namespace orvo
