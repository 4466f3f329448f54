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

Verlauf::Verlauf(std::vector<TrendKanal> kanaele) : kanaele_(std::move(kanaele)) {}

bool Verlauf::anhaengen(const TrendZeile& zeile) {
    const qint64 ms = zeile.zeit.toMSecsSinceEpoch();
    if (zeiten_.empty()) beginnMs_ = ms;
    const qint64 versatz = ms - beginnMs_;
    if (versatz > std::numeric_limits<std::uint32_t>::max()) return false;
    if (!zeiten_.empty() && versatz <= zeiten_.back()) return false;
    zeiten_.push_back(static_cast<std::uint32_t>(versatz));
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        const bool da = k < zeile.werte.size() && zeile.werte[k];
        werte_.push_back(da ? static_cast<float>(*zeile.werte[k])
                            : std::numeric_limits<float>::quiet_NaN());
    }
    return true;
}

std::size_t Verlauf::ab(qint64 ms) const {
    if (zeiten_.empty() || ms <= beginnMs_) return 0;
    const qint64 versatz = ms - beginnMs_;
    if (versatz > std::numeric_limits<std::uint32_t>::max()) return zeiten_.size();
    return static_cast<std::size_t>(
        std::lower_bound(zeiten_.begin(), zeiten_.end(), static_cast<std::uint32_t>(versatz)) -
        zeiten_.begin());
}

std::size_t Verlauf::speicherBytes() const {
    return zeiten_.capacity() * sizeof(std::uint32_t) + werte_.capacity() * sizeof(float);
}

}  // namespace orvo
