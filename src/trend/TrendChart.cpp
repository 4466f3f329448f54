/*
 * Draws the trend as stacked strips, one per channel, sharing one time span (spanne_) and a time
 * axis below them. The data comes from a Verlauf that the caller sets. Painting asks Ausduennen
 * for each strip's points thinned to its pixel width, then maps them with xVon and the strip's own
 * yVon. While folgen_ is set, nachziehen recomputes the span from the newest reading and breiteMs_
 * on every call. Zooming by wheel or keys and panning by drag or arrows change spanne_ and
 * breiteMs_ directly. Panning also clears folgen_, and both emit ansichtGeaendert.
 */
#include "trend/TrendChart.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "base/Globales.h"

namespace orvo {
namespace {

constexpr int RandLinks = 64;  // room for the value labels
constexpr int RandUnten = 36;  // two lines of time labels
constexpr int StreifenAbstand = 8;
// The narrowest view in ms (10 s); neither zooming nor following goes below it.
constexpr qint64 KleinsteBreite = 10'000;
// A line is drawn in pieces of this many segments. The painter strokes a polyline as one
// outline whose cost grows with the square of its overlapping segments, and a long view
// puts a steep stroke from lowest to highest into every pixel column: a strip of a day takes
// some 20 ms drawn in one piece, about 1 ms in pieces, which look the same but for a square
// end instead of a bevelled corner at every eighth point.
constexpr qsizetype StueckSegmente = 8;

// Strip k takes colour k modulo four.
const QColor Farben[] = {QColor(0, 90, 190), QColor(200, 100, 0), QColor(0, 140, 70),
                         QColor(150, 40, 160)};

// A step of the value axis: 1, 2 or 5 times a power of ten, giving at most `hoechstens`.
double wertSchritt(double spanne, int hoechstens) {
    // Example: span 37 with at most 5 steps gives roh 7.4 and zehner 1; none of 1, 2 or 5 reaches
    // 7.4, so the step is 10. With at most 8 steps, roh is 4.625 and the step is 5.
    const double roh = spanne / std::max(hoechstens, 1);
    // wertebereich always adds room around the values, so roh is positive here.
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {1.0, 2.0, 5.0})
        if (f * zehner >= roh) return f * zehner;
    return 10 * zehner;
}

// The long time format without a time zone ("10:00:05").
QString zeitMitSekunden(const QTime& zeit) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Drops the time-zone letter 't' and the empty brackets it may leave, e.g. "HH:mm:ss (t)"
    // becomes "HH:mm:ss".
    format.remove(QLatin1Char('t')).remove(QStringLiteral("()"));
    return QLocale().toString(zeit, format.trimmed());
}

}  // namespace

TrendChart::TrendChart(qint64 lueckeAb, QWidget* parent) : QWidget(parent), lueckeAb_(lueckeAb) {
    // WheelFocus lets a click or a wheel turn give the chart keyboard focus, so the plus, minus
    // and arrow keys work.
    setFocusPolicy(Qt::WheelFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TrendChart::verlaufSetzen(const Verlauf* verlauf) {
    verlauf_ = verlauf;
    nachziehen();
}

void TrendChart::grenzenSetzen(std::vector<TrendGrenzen> grenzen) {
    grenzen_ = std::move(grenzen);
}

void TrendChart::breiteSetzen(qint64 ms) {
    breiteMs_ = ms;
    // A paused view keeps its right edge; all of it shows every reading.
    if (!folgen_ && ms > 0) spanne_.von = spanne_.bis - ms;
    if (!folgen_ && ms == 0 && verlauf_ && !verlauf_->leer())
        spanne_ = {verlauf_->zeitMs(0), verlauf_->zeitMs(verlauf_->anzahl() - 1)};
    nachziehen();
}

void TrendChart::folgenSetzen(bool folgen) {
    folgen_ = folgen;
    nachziehen();
}

void TrendChart::autoskalaSetzen(bool an) {
    autoskala_ = an;
    update();
}

void TrendChart::spanneFolgen() {
    if (!verlauf_ || verlauf_->leer()) return;
    const qint64 letzte = verlauf_->zeitMs(verlauf_->anzahl() - 1);
    const qint64 erste = verlauf_->zeitMs(0);
    spanne_.bis = letzte;
    // A width of 0 shows from the first reading. A history shorter than 10 s is widened to the
    // left, so the span never collapses.
    spanne_.von = breiteMs_ > 0 ? letzte - breiteMs_ : erste;
    if (spanne_.laenge() < KleinsteBreite) spanne_.von = spanne_.bis - KleinsteBreite;
}

void TrendChart::nachziehen() {
    if (folgen_) spanneFolgen();
    // A hidden chart still moves its span, but it does not schedule a repaint.
    if (isVisible()) update();
}

QRect TrendChart::flaeche() const {
    return rect().adjusted(RandLinks, 6, -10, -RandUnten);
}

double TrendChart::xVon(qint64 ms, const QRect& r) const {
    // Example: span 0..600000 over 500 pixels from x 64 puts 300000 ms at 64 + 250 = 314. The max
    // guards against a zero-length span.
    return r.left() + static_cast<double>(ms - spanne_.von) * r.width() /
                          static_cast<double>(std::max<qint64>(spanne_.laenge(), 1));
}

std::pair<double, double> TrendChart::wertebereich(int k) const {
    const TrendKanal& kanal = verlauf_->kanaele()[static_cast<std::size_t>(k)];
    std::pair<double, double> b{kanal.min, kanal.max};
    // The measuring range is used unless autoscale is on or that range is empty or reversed. If no
    // value is in view, the measuring range stays.
    if (autoskala_ || b.first >= b.second)
        if (const auto sichtbar = Wertebereich(*verlauf_, k, spanne_)) b = *sichtbar;
    // A flat line gets a little room above and below.
    const double rand =
        std::max((b.second - b.first) * 0.05, 0.5 * std::max(std::abs(b.first), 1.0) * 1e-3);
    return {b.first - rand, b.second + rand};
}

void TrendChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!verlauf_ || verlauf_->kanalzahl() == 0) return;
    const QRect r = flaeche();
    const int n = verlauf_->kanalzahl();
    // The gaps are taken off first, then the rest is split evenly: 300 px for 3 channels gives
    // (300 − 16) / 3 = 94 px per strip.
    const int hoehe = (r.height() - (n - 1) * StreifenAbstand) / n;
    // Below 20 px for a strip or for the width, nothing but the background is drawn.
    if (hoehe < 20 || r.width() < 20) return;
    for (int k = 0; k < n; ++k)
        streifenZeichnen(
            p, k, QRect(r.left(), r.top() + k * (hoehe + StreifenAbstand), r.width(), hoehe));
    zeitachseZeichnen(p, r);
}

void TrendChart::streifenZeichnen(QPainter& p, int k, const QRect& r) const {
    const TrendKanal& kanal = verlauf_->kanaele()[static_cast<std::size_t>(k)];
    const auto [unten, oben] = wertebereich(k);
    const auto yVon = [&](double wert) {
        return r.bottom() - (wert - unten) * r.height() / (oben - unten);
    };

    const QColor gitter = palette().color(QPalette::Mid);
    p.setPen(gitter);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // About one value line per 30 px of strip height.
    const double schritt = wertSchritt(oben - unten, std::max(r.height() / 30, 1));
    // The number of decimals follows the step: a step of 0.2 gives 1 decimal, a step of 5 gives
    // none.
    const int dezimalen = std::max(0, static_cast<int>(-std::floor(std::log10(schritt))));
    for (double w = std::ceil(unten / schritt) * schritt; w <= oben; w += schritt) {
        const double y = yVon(w);
        p.setPen(QPen(gitter, 0, Qt::DotLine));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setPen(palette().color(QPalette::Text));
        // Values within half a step of zero print as 0, so rounding drift from the repeated
        // additions never shows a tiny negative number.
        p.drawText(QRectF(0, y - 8, RandLinks - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   Dezimalzahl(std::abs(w) < schritt / 2 ? 0.0 : w, dezimalen));
    }

    p.save();
    // Clipping keeps limit lines and out-of-range values inside the strip; restore removes the
    // clip and the antialiasing before the channel name is drawn.
    p.setClipRect(r);
    const QColor farbe = Farben[k % std::size(Farben)];
    // Only channels that have an entry get limit lines, and an unset min or max draws nothing.
    if (static_cast<std::size_t>(k) < grenzen_.size()) {
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        for (const auto& grenze :
             {grenzen_[static_cast<std::size_t>(k)].min, grenzen_[static_cast<std::size_t>(k)].max})
            if (grenze)
                p.drawLine(QPointF(r.left(), yVon(*grenze)), QPointF(r.right(), yVon(*grenze)));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe, 1.5));
    // Each line Ausduennen returns is drawn on its own, so the breaks between lines show as gaps;
    // x holds ms, y the value.
    for (const auto& linie : Ausduennen(*verlauf_, k, spanne_, r.width(), lueckeAb_)) {
        QPolygonF punkte;
        punkte.reserve(static_cast<qsizetype>(linie.size()));
        for (const QPointF& pt : linie)
            punkte << QPointF(xVon(static_cast<qint64>(pt.x()), r), yVon(pt.y()));
        // A single point makes no polyline, so it is drawn as a small dot.
        if (punkte.size() == 1) p.drawEllipse(punkte.front(), 1.5, 1.5);
        // The pieces share their end points: 20 points become pieces 0–8, 8–16 and 16–19.
        for (qsizetype i = 0; i + 1 < punkte.size(); i += StueckSegmente)
            p.drawPolyline(punkte.constData() + i,
                           static_cast<int>(std::min(StueckSegmente + 1, punkte.size() - i)));
    }
    p.restore();
    p.setPen(farbe);
    p.drawText(r.adjusted(6, 2, -6, -2), Qt::AlignLeft | Qt::AlignTop,
               kanal.einheit.isEmpty()
                   ? kanal.name
                   : kanal.name + QStringLiteral(" [") + kanal.einheit + QLatin1Char(']'));
}

void TrendChart::zeitachseZeichnen(QPainter& p, const QRect& r) const {
    // About one tick per 90 px.
    const qint64 schritt = ZeitSchritt(spanne_.laenge(), std::max(r.width() / 90, 1));
    // Ticks on whole steps of local time.
    const qint64 versatz = QDateTime::fromMSecsSinceEpoch(spanne_.von).offsetFromUtc() * 1000LL;
    // Rounds von up to a whole step in local time, using the offset at von for the whole span.
    // With an offset of +1 h and a one-hour step, the ticks fall on local full hours rather than
    // UTC ones.
    qint64 t = ((spanne_.von + versatz + schritt - 1) / schritt) * schritt - versatz;
    QDate vorher;
    p.setPen(palette().color(QPalette::Text));
    const int zeile = fontMetrics().height();
    for (; t <= spanne_.bis; t += schritt) {
        const double x = xVon(t, r);
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 4));
        const QDateTime zeit = QDateTime::fromMSecsSinceEpoch(t);
        // Steps shorter than a minute show seconds.
        const QString text = schritt < 60'000
                                 ? zeitMitSekunden(zeit.time())
                                 : QLocale().toString(zeit.time(), QLocale::ShortFormat);
        // Centred under its tick, but kept inside the widget at both ends.
        const double links = std::clamp(x - 60, 0.0, std::max(0.0, width() - 120.0));
        p.drawText(QRectF(links, r.bottom() + 5, 120, zeile), Qt::AlignHCenter, text);
        // The date goes on a second line at the first tick and whenever the day changes; vorher
        // starts invalid, so the first tick always shows it.
        if (zeit.date() != vorher)
            p.drawText(QRectF(links, r.bottom() + 5 + zeile, 120, zeile), Qt::AlignHCenter,
                       QLocale().toString(zeit.date(), QLocale::ShortFormat));
        vorher = zeit.date();
    }
}

void TrendChart::zoomen(double faktor, qint64 mitteMs) {
    if (!verlauf_ || verlauf_->leer()) return;
    // Never narrower than 10 s. The factors 0.8 and 1.25 undo each other: 600000 → 480000 →
    // 600000.
    const qint64 laenge = std::max<qint64>(
        KleinsteBreite, static_cast<qint64>(static_cast<double>(spanne_.laenge()) * faktor));
    // While following, only the width changes, and spanneFolgen keeps the right edge on the newest
    // reading.
    if (folgen_) {
        breiteMs_ = laenge;
    } else {
        // When paused, the time under the cursor keeps its share of the view. Example: span
        // 0..100000, cursor at 25000, factor 0.8 gives length 80000, von 25000 − 20000 = 5000 and
        // bis 85000.
        const double anteil = static_cast<double>(mitteMs - spanne_.von) /
                              static_cast<double>(std::max<qint64>(spanne_.laenge(), 1));
        spanne_.von = mitteMs - static_cast<qint64>(anteil * static_cast<double>(laenge));
        spanne_.bis = spanne_.von + laenge;
        breiteMs_ = laenge;
    }
    nachziehen();
    emit ansichtGeaendert();
}

void TrendChart::verschieben(qint64 ms) {
    if (!verlauf_ || verlauf_->leer()) return;
    // Any pan pauses following; otherwise the next reading would snap the view back.
    folgen_ = false;
    spanne_.von += ms;
    spanne_.bis += ms;
    update();
    emit ansichtGeaendert();
}

void TrendChart::wheelEvent(QWheelEvent* event) {
    const QRect r = flaeche();
    // The time under the mouse becomes the centre of the zoom; turning the wheel away from the
    // user (positive delta) zooms in.
    const qint64 mitte = spanne_.von + static_cast<qint64>((event->position().x() - r.left()) *
                                                           static_cast<double>(spanne_.laenge()) /
                                                           std::max(r.width(), 1));
    zoomen(event->angleDelta().y() > 0 ? 0.8 : 1.25, mitte);
    event->accept();
}

void TrendChart::mousePressEvent(QMouseEvent* event) {
    ziehenX_ = static_cast<int>(event->position().x());
    // The span at the press is kept, so each move is measured from the press rather than added up
    // step by step.
    ziehenSpanne_ = spanne_;
}

void TrendChart::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const double msProPixel =
        static_cast<double>(ziehenSpanne_.laenge()) / std::max(flaeche().width(), 1);
    // Dragging right shows earlier times: 50 px at 1000 ms per pixel moves von back by 50000 ms.
    const qint64 ziel =
        ziehenSpanne_.von - static_cast<qint64>((event->position().x() - ziehenX_) * msProPixel);
    verschieben(ziel - spanne_.von);
}

void TrendChart::keyPressEvent(QKeyEvent* event) {
    const qint64 mitte = spanne_.von + spanne_.laenge() / 2;
    switch (event->key()) {
        case Qt::Key_Plus:
            zoomen(0.8, mitte);
            break;
        case Qt::Key_Minus:
            zoomen(1.25, mitte);
            break;
        case Qt::Key_Left:
            // The arrow keys pan by a tenth of the span, and plus and minus zoom about its middle.
            verschieben(-spanne_.laenge() / 10);
            break;
        case Qt::Key_Right:
            verschieben(spanne_.laenge() / 10);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace orvo
