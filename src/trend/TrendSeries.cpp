/*
 * Keeps every reading of a trend as rows: times as 32-bit offsets from the first reading, and
 * values as floats channel after channel, NaN where none. anhaengen takes only rows later than the
 * last one, so the offsets stay sorted for the binary search in ab. It folds each row into its
 * block's summary at once, and block() turns a summary back into absolute rows.
 */
#include "trend/TrendSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo {

TrendZeile ZeileVon(const QDateTime& zeit, const std::vector<Kanalwert>& werte) {
    TrendZeile zeile{zeit, {}, {}};
    for (const Kanalwert& w : werte) {
        zeile.werte.push_back(w.gueltig() ? std::optional<double>(w.wert) : std::nullopt);
        zeile.dezimalen.push_back(std::clamp(static_cast<int>(w.dezimalen), 0, 9));
    }
    return zeile;
}

// A block's row and count fit into a byte.
static_assert(BlockZeilen <= 255);

Verlauf::Verlauf(std::vector<TrendKanal> kanaele) : kanaele_(std::move(kanaele)) {}

bool Verlauf::anhaengen(const TrendZeile& zeile) {
    const qint64 ms = zeile.zeit.toMSecsSinceEpoch();
    if (zeiten_.empty()) beginnMs_ = ms;
    const qint64 versatz = ms - beginnMs_;
    // The offset must fit in 32 bits of milliseconds, about 49.7 days.
    if (versatz > std::numeric_limits<std::uint32_t>::max()) return false;
    if (!zeiten_.empty() && versatz <= zeiten_.back()) return false;
    zeiten_.push_back(static_cast<std::uint32_t>(versatz));
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        // A row with fewer values than channels gets NaN for the rest, and values beyond the
        // channel count are dropped.
        const bool da = k < zeile.werte.size() && zeile.werte[k];
        werte_.push_back(da ? static_cast<float>(*zeile.werte[k])
                            : std::numeric_limits<float>::quiet_NaN());
    }
    zusammenfassen(zeiten_.size() - 1);
    return true;
}

// Takes row i, the newest, into its block's summary.
void Verlauf::zusammenfassen(std::size_t i) {
    const std::size_t n = kanaele_.size();
    const auto an = static_cast<std::uint8_t>(i % BlockZeilen);
    // A block's first row opens n zeroed summaries with a step of 0. Each later row widens the
    // step to its distance from the previous row.
    if (an == 0) {
        auszuege_.resize(auszuege_.size() + n);
        summen_.resize(summen_.size() + n);
        schritte_.push_back(0);
    } else {
        schritte_.back() = std::max(schritte_.back(), zeiten_[i] - zeiten_[i - 1]);
    }
    const std::size_t erster = auszuege_.size() - n;
    const std::size_t beginn = i - an;
    for (std::size_t k = 0; k < n; ++k) {
        const float w = werte_[i * n + k];
        if (std::isnan(w)) continue;
        Auszug& a = auszuege_[erster + k];
        // Positions count from the block's first row, and the strict comparison keeps the first of
        // equal values. NaN rows go uncounted, so a block holding any is not ohneLuecke.
        if (a.anzahl == 0 || w < werte_[(beginn + a.tiefAn) * n + k]) a.tiefAn = an;
        if (a.anzahl == 0 || w > werte_[(beginn + a.hochAn) * n + k]) a.hochAn = an;
        ++a.anzahl;
        summen_[erster + k] += w;
    }
}

Block Verlauf::block(std::size_t b, int k) const {
    const std::size_t stelle = b * kanaele_.size() + static_cast<std::size_t>(k);
    const Auszug& a = auszuege_[stelle];
    Block block;
    block.von = b * BlockZeilen;
    // The last block may be short: with 150 rows, block 2 spans rows 128 to 150.
    block.bis = std::min(block.von + BlockZeilen, zeiten_.size());
    block.anzahl = a.anzahl;
    block.tief = block.von + a.tiefAn;
    block.hoch = block.von + a.hochAn;
    block.summe = summen_[stelle];
    block.schritt = schritte_[b];
    return block;
}

std::size_t Verlauf::ab(qint64 ms) const {
    if (zeiten_.empty() || ms <= beginnMs_) return 0;
    const qint64 versatz = ms - beginnMs_;
    // Such an offset lies after every stored row, since stored offsets never exceed 32 bits.
    if (versatz > std::numeric_limits<std::uint32_t>::max()) return zeiten_.size();
    return static_cast<std::size_t>(
        std::lower_bound(zeiten_.begin(), zeiten_.end(), static_cast<std::uint32_t>(versatz)) -
        zeiten_.begin());
}

std::size_t Verlauf::speicherBytes() const {
    // Capacities are counted, so reserved room counts too.
    return zeiten_.capacity() * sizeof(std::uint32_t) + werte_.capacity() * sizeof(float) +
           auszuege_.capacity() * sizeof(Auszug) + summen_.capacity() * sizeof(double) +
           schritte_.capacity() * sizeof(std::uint32_t);
}

}  // namespace orvo
