/*
 * Computes corrected Pt100 resistance tables from reference points: a one-point offset, a
 * two-point linear map, or a least-squares polynomial fitted over set temperatures. Each
 * computation runs inside berechnen, so a Laufzeitfehler becomes a warning text instead of a
 * table. Too few references give an information text first. The file also validates a new
 * reference against the curve file's field widths and sorts references by a column.
 */
#include "pages/rtcurve/RtAdjust.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/FileFormat.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/RuntimeError.h"
#include "pages/rtcurve/RtCurve.h"

namespace orvo {
namespace {

// A non-numeric field throws Typunvertraeglich, which berechnen turns into its warning.
double zahl(const QString& text) {
    const auto wert = EingabeZahl(text);
    if (!wert) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    return *wert;
}

// Runs a computation; a run-time error becomes its message instead of a curve.
template <class Rechnung>
RtAbgleich berechnen(Rechnung rechnung) {
    try {
        return {rechnung(), {}, MessageIcon::None};
    } catch (const Laufzeitfehler& fehler) {
        return {std::nullopt, fehler.meldung(), MessageIcon::Warning};
    }
}

// One missing point gives Text(742); any other count gives MindestensText with that count.
RtAbgleich zuWenige(int punkte) {
    return {std::nullopt, punkte == 1 ? Text(742) : MindestensText(punkte),
            MessageIcon::Information};
}

// The Pt100 table with every resistance mapped through `abbildung`.
RtTabelle pt100Abgebildet(const std::function<double(double)>& abbildung) {
    // Temperatures stay those of the standard table; only each resistance is replaced by the
    // mapped value.
    RtTabelle tabelle = Pt100Tabelle();
    for (int i = 0; i < RtPunktzahl; ++i)
        tabelle[static_cast<std::size_t>(i)].widerstand =
            ErgebnisText(abbildung(Pt100TabellenWiderstand(i)));
    return tabelle;
}

// Least-squares polynomial c0 + c1 x + ... through the points, in x / skala for a system
// that stays well conditioned; Gaussian elimination with pivoting.
std::vector<double> polynom(const std::vector<double>& x, const std::vector<double>& y, int ordnung,
                            double skala) {
    // Builds the normal equations: a[r][c] sums u^(r+c) and the last column sums u^r·y, with u = x
    // / skala. With skala at least the largest |x|, every |u| ≤ 1. So at 850 °C the sixth-power
    // terms stay ≤ 1 instead of about 3.8e17.
    const int m = ordnung + 1;
    std::vector<std::vector<double>> a(static_cast<std::size_t>(m),
                                       std::vector<double>(static_cast<std::size_t>(m + 1), 0));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double u = x[i] / skala;
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < m; ++c)
                a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] += std::pow(u, r + c);
            a[static_cast<std::size_t>(r)][static_cast<std::size_t>(m)] += std::pow(u, r) * y[i];
        }
    }
    for (int k = 0; k < m; ++k) {
        auto& zeilen = a;
        const auto pivot =
            std::max_element(zeilen.begin() + k, zeilen.end(), [k](const auto& p, const auto& q) {
                return std::fabs(p[static_cast<std::size_t>(k)]) <
                       std::fabs(q[static_cast<std::size_t>(k)]);
            });
        // The row with the largest |a[r][k]| from k down is swapped up as pivot. A pivot below
        // 1e-12 times the point count, for example when the set temperatures are too few distinct
        // values for the order, throws DivisionDurchNull.
        std::swap(zeilen[static_cast<std::size_t>(k)], *pivot);
        const auto& zeile = zeilen[static_cast<std::size_t>(k)];
        if (std::fabs(zeile[static_cast<std::size_t>(k)]) < 1e-12 * static_cast<double>(x.size()))
            throw Laufzeitfehler(Fehlernummer::DivisionDurchNull);
        for (int r = k + 1; r < m; ++r) {
            auto& ziel = zeilen[static_cast<std::size_t>(r)];
            const double f = ziel[static_cast<std::size_t>(k)] / zeile[static_cast<std::size_t>(k)];
            for (int c = k; c <= m; ++c)
                ziel[static_cast<std::size_t>(c)] -= f * zeile[static_cast<std::size_t>(c)];
        }
    }
    std::vector<double> koeff(static_cast<std::size_t>(m), 0);
    // Back-substitution from the last row. The coefficients are in u, so callers must evaluate
    // them at t / skala.
    for (int r = m - 1; r >= 0; --r) {
        const auto& zeile = a[static_cast<std::size_t>(r)];
        double s = zeile[static_cast<std::size_t>(m)];
        for (int c = r + 1; c < m; ++c)
            s -= zeile[static_cast<std::size_t>(c)] * koeff[static_cast<std::size_t>(c)];
        koeff[static_cast<std::size_t>(r)] = s / zeile[static_cast<std::size_t>(r)];
    }
    return koeff;
}

}  // namespace

RtAbgleich Abgleich1Punkt(const RtReferenzen& referenzen) {
    if (referenzen.size() != 1) return zuWenige(1);
    return berechnen([&] {
        const double rs = Pt100Widerstand(zahl(referenzen[0].tsoll));
        const double rm = zahl(referenzen[0].widerstand);
        return pt100Abgebildet([&](double r) { return rm - rs + r; });
    });
}

// The line through (standard a, measured c) and (standard b, measured d) maps each standard
// resistance. Equal set temperatures give a == b and throw DivisionDurchNull.
RtAbgleich Abgleich2Punkt(const RtReferenzen& referenzen) {
    if (referenzen.size() != 2) return zuWenige(2);
    return berechnen([&] {
        const double a = Pt100Widerstand(zahl(referenzen[0].tsoll));
        const double b = Pt100Widerstand(zahl(referenzen[1].tsoll));
        const double c = zahl(referenzen[0].widerstand), d = zahl(referenzen[1].widerstand);
        if (b == a) throw Laufzeitfehler(Fehlernummer::DivisionDurchNull);
        const double m = (d - c) / (b - a);
        const double k = c - m * a;
        return pt100Abgebildet([&](double r) { return k + m * r; });
    });
}

// When begrenzt, the support temperatures are clamped to the references' span widened by 10 % on
// each side, kept within −200..850. For example, references at 0 and 100 give −10..110. A
// non-numeric set temperature throws.
std::array<double, RtPunktzahl> RegressionTemperaturen(const RtReferenzen& referenzen,
                                                       bool begrenzt) {
    std::array<double, RtPunktzahl> t = RtStuetzpunkte;
    if (!begrenzt || referenzen.empty()) return t;
    double tmin = std::numeric_limits<double>::max(), tmax = -tmin;
    for (const RtReferenz& r : referenzen) {
        tmin = std::min(tmin, zahl(r.tsoll));
        tmax = std::max(tmax, zahl(r.tsoll));
    }
    const double c = (tmax - tmin) * 0.1;
    const double unten = std::max(tmin - c, -200.0), oben = std::min(tmax + c, 850.0);
    for (double& wert : t) wert = std::clamp(wert, unten, oben);
    return t;
}

// Order n needs n + 1 references. skala starts at 1, so set temperatures all within ±1 do not blow
// up u.
RtAbgleich Regression(int ordnung, const RtReferenzen& referenzen, bool begrenzt) {
    if (static_cast<int>(referenzen.size()) < ordnung + 1) return zuWenige(ordnung + 1);
    return berechnen([&] {
        std::vector<double> x, y;
        double skala = 1;
        for (const RtReferenz& r : referenzen) {
            x.push_back(zahl(r.tsoll));
            y.push_back(zahl(r.widerstand));
            skala = std::max(skala, std::fabs(x.back()));
        }
        const auto temperaturen = RegressionTemperaturen(referenzen, begrenzt);
        const std::vector<double> c = polynom(x, y, ordnung, skala);
        RtTabelle tabelle;
        for (double t : temperaturen) {
            double r = 0;
            // Horner evaluation in t / skala. A non-finite resistance throws Ueberlauf rather than
            // writing an unusable cell.
            for (auto k = c.size(); k-- > 0;) r = r * (t / skala) + c[k];
            if (!std::isfinite(r)) throw Laufzeitfehler(Fehlernummer::Ueberlauf);
            tabelle.push_back({ErgebnisText(r), ZahlText(t, 3)});
        }
        return tabelle;
    });
}

// Both temperatures must be numbers that fit the file's fields (5 and 3 decimals). fokusTist is
// set only when the actual value is missing, too large, or one of the markers, so the caller can
// focus that field.
std::optional<RtReferenz> ReferenzAnnehmen(const QString& tist, const QString& tsoll,
                                           const QString& widerstand, const RtKurve& kurve,
                                           bool& fokusTist) {
    // A number beyond what the curve file's field holds could not be saved.
    const auto haltbar = [](const QString& text, int stellen) {
        const auto zahl = EingabeZahl(text);
        return zahl && FestkommaText(*zahl, stellen) ? zahl : std::nullopt;
    };
    const auto ist = haltbar(tist, 5);
    const auto soll = haltbar(tsoll, 3);
    // The markers of a failed interpolation or of no measured value are no actual value.
    const bool marke = ist && (*ist == RtUngelesen || std::fabs(*ist) == RtUeberMax);
    fokusTist = !ist || marke;
    if (!ist || marke || !soll) {
        Meldung(Text(714), MessageIcon::Warning, kurve.geraet().Titel);
        return std::nullopt;
    }
    RtReferenz r{ZahlText(*ist, 5), widerstand, ZahlText(*soll, 3)};
    // "---" means no measured resistance. It is computed from the actual temperature through the
    // curve, and a failed interpolation returns nothing without a further message here.
    if (widerstand == QLatin1String("---")) {
        const double berechnet = kurve.TempZuWiderstand(*ist);
        if (std::fabs(berechnet) == RtUeberMax) return std::nullopt;  // told by the interpolation
        r.widerstand = ZahlText(berechnet, 5);
    }
    return r;
}

// Column 0 sorts by actual value, 1 by resistance, and any other by set temperature. Non-numeric
// cells sort first as −∞, and the stable sort keeps equal keys in their existing order.
void ReferenzenSortieren(RtReferenzen& referenzen, int spalte) {
    const auto schluessel = [spalte](const RtReferenz& r) {
        const QString& text = spalte == 0 ? r.tist : spalte == 1 ? r.widerstand : r.tsoll;
        return EingabeZahl(text).value_or(-std::numeric_limits<double>::infinity());
    };
    std::stable_sort(
        referenzen.begin(), referenzen.end(),
        [&](const RtReferenz& a, const RtReferenz& b) { return schluessel(a) < schluessel(b); });
}

}  // namespace orvo
