#pragma once
// The values a trend collected: one row per reading, the time as milliseconds after the
// first reading and each channel's value as a float (NaN for none), so a day of readings
// every 800 ms takes about 1.3 MB for two channels. The whole series is kept; drawing thins
// out what is visible (TrendDisplay.h). Each block of 64 rows carries a summary of what a
// scan of its rows would find, so that a long span in view need not be read row by row.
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

// The rows of a summary block. A block should fit into one pixel column of a long view to
// spare its rows there: a day on a chart 300 pixels wide puts 360 readings into a column.
// 64 rows take their row within the block and their count in a byte each, and the
// summaries add about 3 % to the rows of a two-channel series.
inline constexpr std::size_t BlockZeilen = 64;

// What a block's rows [von, bis) hold of one channel.
struct Block {
    std::size_t von = 0;
    std::size_t bis = 0;
    std::size_t anzahl = 0;  // rows with a value
    // The rows of the lowest and the highest value, the first of equal ones (when anzahl > 0).
    std::size_t tief = 0;
    std::size_t hoch = 0;
    double summe = 0;    // of the values
    qint64 schritt = 0;  // the longest step between two rows of the block, ms
    bool ohneLuecke() const { return anzahl == bis - von; }
};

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
    // Block b of channel k: rows [b * BlockZeilen, ...), the last one as far as it goes.
    Block block(std::size_t b, int k) const;
    // The bytes its rows and their summaries take.
    std::size_t speicherBytes() const;

  private:
    // A block's summary of one channel: the rows of its lowest and highest value within the
    // block, and how many rows hold a value.
    struct Auszug {
        std::uint8_t tiefAn = 0;
        std::uint8_t hochAn = 0;
        std::uint8_t anzahl = 0;
    };
    void zusammenfassen(std::size_t i);

    std::vector<TrendKanal> kanaele_;
    qint64 beginnMs_ = 0;
    std::vector<std::uint32_t> zeiten_;
    std::vector<float> werte_;  // row after row
    // Per block: each channel's summary and sum (block after block), the longest step.
    std::vector<Auszug> auszuege_;
    std::vector<double> summen_;
    std::vector<std::uint32_t> schritte_;
};

}  // namespace orvo
