#pragma once
// The trend's chart: one strip per channel over a shared time axis, drawn from the series
// thinned to the pixel columns in view (TrendDisplay.h), with the alarm limits as dashed
// lines. The mouse wheel zooms the time, dragging pans it; a view that follows the readings
// keeps the newest at its right edge.
#include <QWidget>
#include <optional>
#include <vector>

#include "trend/TrendDisplay.h"

class QPainter;

namespace orvo {

// The alarm limits of a channel, where the alarm page read them.
struct TrendGrenzen {
    std::optional<double> min;
    std::optional<double> max;
};

class TrendChart : public QWidget {
    Q_OBJECT
  public:
    // `lueckeAb`: a step between readings longer than this (ms) is drawn as a gap.
    TrendChart(qint64 lueckeAb, QWidget* parent);

    void verlaufSetzen(const Verlauf* verlauf);
    void grenzenSetzen(std::vector<TrendGrenzen> grenzen);
    // The width of the view in ms; 0 shows every reading.
    void breiteSetzen(qint64 ms);
    qint64 breite() const { return breiteMs_; }
    // Following: the newest reading stays at the right edge (the view is not paused).
    void folgenSetzen(bool folgen);
    bool folgt() const { return folgen_; }
    // The value axes fit the values in view; otherwise they show the measuring range.
    void autoskalaSetzen(bool an);
    // After new readings: the view moves on when it follows, and is drawn again.
    void nachziehen();
    Spanne spanne() const { return spanne_; }

    QSize sizeHint() const override { return {520, 300}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

  signals:
    // The user zoomed or panned: the span in view changed, and whether it still follows.
    void ansichtGeaendert();

  protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRect flaeche() const;  // where the strips go, without the axes' labels
    void zoomen(double faktor, qint64 mitteMs);
    void verschieben(qint64 ms);
    void spanneFolgen();
    // The value range strip k shows.
    std::pair<double, double> wertebereich(int k) const;
    void streifenZeichnen(QPainter& p, int k, const QRect& r) const;
    void zeitachseZeichnen(QPainter& p, const QRect& r) const;
    double xVon(qint64 ms, const QRect& r) const;

    const Verlauf* verlauf_ = nullptr;
    std::vector<TrendGrenzen> grenzen_;
    const qint64 lueckeAb_;
    qint64 breiteMs_ = 600'000;
    bool folgen_ = true;
    bool autoskala_ = true;
    Spanne spanne_;
    // Where a drag began: the mouse's x and the span then.
    int ziehenX_ = 0;
    Spanne ziehenSpanne_;
};

}  // namespace orvo
