#include "trend/TrendDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo {

namespace {

// Walks rows [von, bis) of channel k: each whole block in it is offered to `ganz`, which
// takes it by its summary or returns false; `zeile` gets the other rows one by one.
template <class Ganz, class Zeile>
void durchgehen(const Verlauf& verlauf, int k, std::size_t von, std::size_t bis, Ganz ganz,
                Zeile zeile) {
    for (std::size_t i = von; i < bis;) {
        if (i % BlockZeilen == 0) {
            const Block block = verlauf.block(i / BlockZeilen, k);
            if (block.bis <= bis && ganz(block)) {
                i = block.bis;
                continue;
            }
        }
        zeile(i++);
    }
}

}  // namespace

std::vector<std::vector<QPointF>> Ausduennen(const Verlauf& verlauf, int k, Spanne spanne,
                                             int spalten, qint64 lueckeAb) {
    std::vector<std::vector<QPointF>> linien;
    if (verlauf.leer() || spanne.laenge() <= 0 || spalten <= 0) return linien;
    // One reading before and after the span, so the line reaches its edges.
    const std::size_t erste = std::max<std::size_t>(verlauf.ab(spanne.von), 1) - 1;
    const std::size_t ende = std::min(verlauf.ab(spanne.bis + 1) + 1, verlauf.anzahl());
    // Where the pixel column of a reading at `ms` ends: the first time of the next one.
    // Readings outside the span get columns of their own beyond its edges.
    const auto spalteBisVon = [&](qint64 ms) -> qint64 {
        if (ms < spanne.von) return spanne.von;
        if (ms > spanne.bis) return std::numeric_limits<qint64>::max();
        const qint64 laenge = spanne.laenge() + 1;
        const qint64 spalte = (ms - spanne.von) * spalten / laenge;
        return spanne.von + ((spalte + 1) * laenge + spalten - 1) / spalten;
    };

    std::vector<QPointF> linie;
    // The column being collected: where it ends, its lowest and highest reading.
    qint64 spalteBis = 0;
    std::size_t tief = 0, hoch = 0;
    bool offen = false;
    const auto spalteAbschliessen = [&] {
        if (!offen) return;
        const std::size_t a = std::min(tief, hoch), b = std::max(tief, hoch);
        linie.emplace_back(static_cast<double>(verlauf.zeitMs(a)), verlauf.wert(a, k));
        if (b != a) linie.emplace_back(static_cast<double>(verlauf.zeitMs(b)), verlauf.wert(b, k));
        offen = false;
    };
    const auto linieAbschliessen = [&] {
        spalteAbschliessen();
        if (!linie.empty()) linien.push_back(std::move(linie));
        linie.clear();
    };
    qint64 vorherMs = 0;
    bool vorherDa = false;
    const auto zeile = [&](std::size_t i) {
        const qint64 ms = verlauf.zeitMs(i);
        const float w = verlauf.wert(i, k);
        if (std::isnan(w)) {
            linieAbschliessen();
            vorherDa = false;
            return;
        }
        if (vorherDa && ms - vorherMs > lueckeAb) linieAbschliessen();
        vorherMs = ms;
        vorherDa = true;
        if (offen && ms < spalteBis) {
            if (w < verlauf.wert(tief, k)) tief = i;
            if (w > verlauf.wert(hoch, k)) hoch = i;
            return;
        }
        spalteAbschliessen();
        spalteBis = spalteBisVon(ms);
        tief = hoch = i;
        offen = true;
    };
    // A block within one column and one line adds its lowest and highest reading to the
    // column as its rows one by one would: its first row opens or joins the column.
    const auto ganz = [&](const Block& block) {
        if (!block.ohneLuecke() || block.schritt > lueckeAb ||
            verlauf.zeitMs(block.bis - 1) >= spalteBisVon(verlauf.zeitMs(block.von)))
            return false;
        zeile(block.von);
        if (verlauf.wert(block.tief, k) < verlauf.wert(tief, k)) tief = block.tief;
        if (verlauf.wert(block.hoch, k) > verlauf.wert(hoch, k)) hoch = block.hoch;
        vorherMs = verlauf.zeitMs(block.bis - 1);
        return true;
    };
    durchgehen(verlauf, k, erste, ende, ganz, zeile);
    linieAbschliessen();
    return linien;
}

Statistik SpannenStatistik(const Verlauf& verlauf, int k, Spanne spanne) {
    Statistik s;
    double summe = 0;
    const auto nehmen = [&](double tief, double hoch, double summand, std::size_t anzahl) {
        if (anzahl == 0) return;
        if (s.anzahl == 0 || tief < s.min) s.min = tief;
        if (s.anzahl == 0 || hoch > s.max) s.max = hoch;
        summe += summand;
        s.anzahl += anzahl;
    };
    durchgehen(
        verlauf, k, verlauf.ab(spanne.von), verlauf.ab(spanne.bis + 1),
        [&](const Block& block) {
            nehmen(verlauf.wert(block.tief, k), verlauf.wert(block.hoch, k), block.summe,
                   block.anzahl);
            return true;
        },
        [&](std::size_t i) {
            const float w = verlauf.wert(i, k);
            if (!std::isnan(w)) nehmen(w, w, w, 1);
        });
    if (s.anzahl > 0) s.mittel = summe / static_cast<double>(s.anzahl);
    return s;
}

std::optional<std::pair<double, double>> Wertebereich(const Verlauf& verlauf, int k,
                                                      Spanne spanne) {
    const Statistik s = SpannenStatistik(verlauf, k, spanne);
    if (s.anzahl == 0) return std::nullopt;
    return std::pair{s.min, s.max};
}

qint64 ZeitSchritt(qint64 laenge, int hoechstens) {
    static constexpr qint64 schritte[] = {1'000,      2'000,      5'000,     10'000,    15'000,
                                          30'000,     60'000,     120'000,   300'000,   600'000,
                                          900'000,    1'800'000,  3'600'000, 7'200'000, 10'800'000,
                                          21'600'000, 43'200'000, 86'400'000};
    for (qint64 schritt : schritte)
        if (laenge / schritt <= std::max(hoechstens, 1)) return schritt;
    return schritte[std::size(schritte) - 1];
}

}  // namespace orvo
