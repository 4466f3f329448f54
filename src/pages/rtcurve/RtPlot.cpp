/*
 * Builds the two diagrams of the curve page's plot. The first shows the editor's
 * resistance–temperature points beside the EN 60751 Pt100 line, the reference points and the rows
 * marked red. The second shows, for the same point sets, each point's temperature minus the Pt100
 * temperature at its resistance. Pt100Temperatur inverts the standard's formula for that
 * deviation.
 */
#include "pages/rtcurve/RtPlot.h"

#include <cmath>

#include "base/OwnTexts.h"

namespace orvo {
namespace {

// The coefficients of EN 60751, as Pt100Widerstand uses them.
constexpr double A = 3.9083e-3;
constexpr double B = -5.775e-7;
constexpr double C = -4.183e-12;

// Derivative dR/dt of the EN 60751 formula with R0 = 100 Ω, counting the C term only below 0 °C as
// the formula does; Pt100Temperatur uses it as Newton's slope.
double pt100Steigung(double t) {
    return 100 * (A + 2 * B * t + (t < 0 ? C * (4 * t * t * t - 300 * t * t) : 0));
}

// The Pt100 curve drawn for comparison: every 10 degrees over the standard's range.
QList<QPointF> pt100Linie() {
    QList<QPointF> linie;
    // 106 points, with resistance on x and temperature on y, like the editor's points.
    for (int t = -200; t <= 850; t += 10) linie.append({Pt100Widerstand(t), double(t)});
    return linie;
}

// Points whose resistance has no Pt100 temperature are dropped, so the result may be shorter than
// the input.
QList<QPointF> abweichungen(const QList<QPointF>& punkte) {
    QList<QPointF> d;
    for (const QPointF& p : punkte)
        if (const auto k = Pt100Abweichung(p)) d.append({p.x(), *k});
    return d;
}

}  // namespace

std::optional<double> Pt100Temperatur(double r) {
    // Above 0 degrees the quadratic of the standard solved; below it, Newton's method on the
    // full formula, started from that solution.
    const double diskriminante = A * A - 4 * B * (1 - r / 100);
    // Negative above about 761.25 Ω, where the quadratic has no real root. Example: r = 138.5055
    // gives t = 100 at once.
    if (diskriminante < 0) return std::nullopt;
    double t = (-A + std::sqrt(diskriminante)) / (2 * B);
    if (r >= 100) return t;
    // At most 50 steps. A step below 1e-9 °C ends the search; otherwise no temperature is given.
    for (int i = 0; i < 50; ++i) {
        const double schritt = (Pt100Widerstand(t) - r) / pt100Steigung(t);
        t -= schritt;
        if (std::abs(schritt) < 1e-9) return t;
    }
    return std::nullopt;
}

// Deviation in K, rounded to 0.001 K. Adding 0.0 turns a rounded -0.0 into 0.
std::optional<double> Pt100Abweichung(const QPointF& punkt) {
    const auto t = Pt100Temperatur(punkt.x());
    if (!t) return std::nullopt;
    // Finer than the editor's temperatures it would show only the rounding of the table.
    return std::round((punkt.y() - *t) * 1000) / 1000 + 0.0;
}

// rot holds one flag per editor row; the references are collected with an empty mask.
Plot RtPlot(const RtTabelle& editor, const std::vector<bool>& rot, const RtReferenzen& referenzen) {
    std::vector<PlotZeile> zeilen, refZeilen;
    for (const RtZeile& z : editor) zeilen.emplace_back(z.widerstand, z.temperatur);
    for (const RtReferenz& r : referenzen) refZeilen.emplace_back(r.widerstand, r.tsoll);
    const PlotPunkte kurve = PlotPunkteSammeln(zeilen, rot);
    const QList<QPointF> refs = PlotPunkteSammeln(refZeilen, {}).alle;

    const QString kurveName = EigenerTextVon(EigenerText::PlotKurve);
    const QString refName = EigenerTextVon(EigenerText::PlotReferenzen);
    const QString rotName = EigenerTextVon(EigenerText::PlotAbweichend);
    using Art = PlotReihe::Art;
    PlotDiagramm verlauf{{},
                         EigenerTextVon(EigenerText::PlotWiderstand),
                         EigenerTextVon(EigenerText::PlotTemperatur),
                         2,
                         true,
                         {{QStringLiteral("Pt100 EN 60751"), Art::Vergleich, pt100Linie()},
                          {kurveName, Art::Kurve, kurve.alle},
                          {refName, Art::Marken, refs},
                          {rotName, Art::Hervorhebung, kurve.rot}}};
    PlotDiagramm abweichung{EigenerTextVon(EigenerText::PlotAbweichung),
                            EigenerTextVon(EigenerText::PlotWiderstand),
                            QStringLiteral("ΔT [K]"),
                            1,
                            false,
                            {{kurveName, Art::Kurve, abweichungen(kurve.alle)},
                             {refName, Art::Marken, abweichungen(refs)},
                             {rotName, Art::Hervorhebung, abweichungen(kurve.rot)}}};
    return {{std::move(verlauf), std::move(abweichung)}};
}

}  // namespace orvo
