#include "plot/PlotRender.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QFileInfo>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Globales.h"
#include "base/TextFiles.h"

namespace orvo {
namespace {

// The size of a saved plot: its width, and the height of one share of a diagram.
constexpr int DateiBreite = 900;
constexpr int DateiHoeheJeAnteil = 300;

QXYSeries* reiheErstellen(PlotReihe::Art art) {
    switch (art) {
        case PlotReihe::Art::Kurve:
        case PlotReihe::Art::Vergleich:
            return new QLineSeries;
        case PlotReihe::Art::Marken:
        case PlotReihe::Art::Hervorhebung:
            return new QScatterSeries;
    }
    return new QLineSeries;
}

// After the chart's theme has dressed the series.
void reiheGestalten(QXYSeries& reihe, PlotReihe::Art art) {
    switch (art) {
        case PlotReihe::Art::Kurve:
            reihe.setPen(QPen(QColor(0, 90, 170), 2));
            reihe.setPointsVisible(true);
            reihe.setMarkerSize(3.5);  // the radius of a line's points
            return;
        case PlotReihe::Art::Vergleich:
            reihe.setPen(QPen(QColor(120, 120, 120), 1.5, Qt::DashLine));
            return;
        case PlotReihe::Art::Marken: {
            auto& r = static_cast<QScatterSeries&>(reihe);
            r.setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
            r.setMarkerSize(12);
            r.setBrush(QColor(0, 160, 70));
            r.setPen(QPen(QColor(0, 90, 30), 1));
            return;
        }
        case PlotReihe::Art::Hervorhebung: {
            auto& r = static_cast<QScatterSeries&>(reihe);
            r.setMarkerShape(QScatterSeries::MarkerShapeCircle);
            r.setMarkerSize(14);
            r.setBrush(Qt::NoBrush);
            r.setPen(QPen(QColor(255, 0, 0), 2));
            return;
        }
    }
}

struct Spanne {
    double lo = INFINITY;
    double hi = -INFINITY;
    void nehmen(double wert) {
        lo = std::min(lo, wert);
        hi = std::max(hi, wert);
    }
};

// An axis over the span on round ticks, about `teile` of them; a single value gets one unit
// on either side, nothing at all the range 0 to 1. Each tick is a whole multiple of the
// step, labelled here: zero reads 0, never "-0.0" from a sum of rounding errors.
void achseSetzen(QCategoryAxis& achse, Spanne s, int teile) {
    if (s.lo > s.hi) s = {0, 1};
    if (s.lo == s.hi) s = {s.lo - 1, s.hi + 1};
    const double roh = (s.hi - s.lo) / teile;
    const double stelle = std::pow(10.0, std::floor(std::log10(roh)));
    const double n = roh / stelle;
    const double schritt = (n < 1.5 ? 1 : n < 3 ? 2 : n < 7 ? 5 : 10) * stelle;
    const int dezimalen = std::max(0, static_cast<int>(-std::floor(std::log10(schritt) + 1e-9)));
    const double von = std::floor(s.lo / schritt);
    const double bis = std::ceil(s.hi / schritt);
    QList<std::pair<QString, double>> ticks;
    for (double k = von; k <= bis; ++k)
        ticks.append({Dezimalzahl(k * schritt + 0.0, dezimalen), k * schritt});
    // A redraw over the same span keeps the labels: each one changed lays the axis out anew.
    const QStringList bisher = achse.categoriesLabels();
    bool gleich = bisher.size() == ticks.size() && achse.min() == von * schritt &&
                  achse.max() == bis * schritt && achse.startValue() == von * schritt;
    for (qsizetype i = 0; gleich && i < ticks.size(); ++i)
        gleich =
            bisher.at(i) == ticks.at(i).first && achse.endValue(bisher.at(i)) == ticks.at(i).second;
    if (gleich) return;
    for (const QString& label : bisher) achse.remove(label);
    achse.setRange(von * schritt, bis * schritt);
    achse.setStartValue(von * schritt);
    for (const auto& [label, wert] : ticks) achse.append(label, wert);
}

QCategoryAxis* achseAnlegen(QChart& chart, Qt::Orientation richtung) {
    auto* a = new QCategoryAxis;
    a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(a, richtung == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    return a;
}

// What a chart keeps from one drawing to the next, set when it is first drawn.
void einrichten(QChart& chart) {
    achseAnlegen(chart, Qt::Horizontal);
    achseAnlegen(chart, Qt::Vertical);
    // The room goes to the diagram, not to a frame around it.
    chart.setBackgroundRoundness(0);
    // Room on the right for the half of the last x label that stands beyond the axis.
    chart.setMargins(QMargins(4, 4, 16, 4));
    chart.layout()->setContentsMargins(0, 0, 0, 0);
    chart.legend()->setAlignment(Qt::AlignBottom);
    // Four entries share one row under a narrow plot: a smaller font keeps them whole.
    QFont klein;  // the application's font
    if (klein.pointSizeF() > 0) {
        klein.setPointSizeF(klein.pointSizeF() * 0.85);
        chart.legend()->setFont(klein);
    }
}

void diagrammZeigen(QChart& chart, const PlotDiagramm& diagramm, Spanne xSpanne) {
    if (chart.axes().isEmpty()) einrichten(chart);
    auto* x = static_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).first());
    auto* y = static_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).first());
    // Each title set lays the whole chart out again, even one that stays the same.
    if (chart.title() != diagramm.titel) chart.setTitle(diagramm.titel);
    if (x->titleText() != diagramm.xTitel) x->setTitleText(diagramm.xTitel);
    if (y->titleText() != diagramm.yTitel) y->setTitleText(diagramm.yTitel);
    if (chart.series().size() != static_cast<qsizetype>(diagramm.reihen.size())) {
        chart.removeAllSeries();
        for (const PlotReihe& r : diagramm.reihen) {
            QXYSeries* reihe = reiheErstellen(r.art);
            chart.addSeries(reihe);
            reiheGestalten(*reihe, r.art);
            // The legend shows a ring as the plot does, not the empty fill.
            if (r.art == PlotReihe::Art::Hervorhebung)
                for (QLegendMarker* m : chart.legend()->markers(reihe)) m->setPen(reihe->pen());
            reihe->attachAxis(x);
            reihe->attachAxis(y);
        }
    }
    Spanne ySpanne;
    bool legendeGeaendert = false;
    for (std::size_t i = 0; i < diagramm.reihen.size(); ++i) {
        const PlotReihe& r = diagramm.reihen[i];
        auto* reihe = static_cast<QXYSeries*>(chart.series().at(static_cast<qsizetype>(i)));
        if (reihe->name() != r.name) reihe->setName(r.name);
        reihe->replace(r.punkte);
        const bool leer = r.punkte.isEmpty() && r.art != PlotReihe::Art::Kurve;
        for (QLegendMarker* m : chart.legend()->markers(reihe)) {
            legendeGeaendert = legendeGeaendert || m->isVisible() == leer;
            m->setVisible(!leer);
        }
        for (const QPointF& p : r.punkte) ySpanne.nehmen(p.y());
    }
    // Markers shown again take their room.
    if (legendeGeaendert) chart.legend()->layout()->invalidate();
    // As many ticks as the height gives room for labels.
    achseSetzen(*x, xSpanne, 7);
    achseSetzen(*y, ySpanne, 3 * diagramm.anteil);
    if (chart.legend()->isVisible() != diagramm.legende)
        chart.legend()->setVisible(diagramm.legende);
}

}  // namespace

void PlotZeigen(const std::vector<QChart*>& charts, const Plot& plot) {
    Spanne x;
    for (const PlotDiagramm& d : plot.diagramme)
        for (const PlotReihe& r : d.reihen)
            for (const QPointF& p : r.punkte) x.nehmen(p.x());
    for (std::size_t i = 0; i < charts.size() && i < plot.diagramme.size(); ++i)
        diagrammZeigen(*charts[i], plot.diagramme[i], x);
}

std::optional<PlotFormat> PlotFormatVon(const QString& datei) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung == QLatin1String("png")) return PlotFormat::Png;
    if (endung == QLatin1String("svg")) return PlotFormat::Svg;
    return std::nullopt;
}

bool PlotSpeichern(const Plot& plot, const QString& datei, PlotFormat format) {
    QGraphicsScene szene;  // owns the charts
    std::vector<QChart*> charts;
    for (std::size_t i = 0; i < plot.diagramme.size(); ++i) {
        charts.push_back(new QChart);
        szene.addItem(charts.back());
    }
    PlotZeigen(charts, plot);
    int hoehe = 0;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const int h = plot.diagramme[i].anteil * DateiHoeheJeAnteil;
        charts[i]->setGeometry(0, hoehe, DateiBreite, h);
        charts[i]->layout()->activate();
        hoehe += h;
    }
    const QRectF flaeche(0, 0, DateiBreite, hoehe);
    // Drawn in memory and saved whole by the safe save: a failure keeps the previous file.
    QBuffer ziel;
    ziel.open(QIODevice::WriteOnly);
    if (format == PlotFormat::Png) {
        QImage bild(flaeche.size().toSize(), QImage::Format_ARGB32);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        szene.render(&maler, flaeche, flaeche);
        maler.end();
        if (!bild.save(&ziel, "PNG")) return false;
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&ziel);
        svg.setSize(flaeche.size().toSize());
        svg.setViewBox(flaeche);
        QPainter maler(&svg);
        szene.render(&maler, flaeche, flaeche);
        maler.end();
    }
    return DateiSchreiben(datei, ziel.data()) == 0;
}

}  // namespace orvo
