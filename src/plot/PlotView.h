#pragma once
// A curve plot beside a page's grids: one chart per diagram, redrawn after every change of
// the grids it follows, and saved as PNG or SVG from its context menu.
#include <QAction>
#include <QChartView>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "plot/Plot.h"
#include "plot/PlotRender.h"

class QAbstractItemModel;

namespace orvo {

class PlotAnsicht : public QWidget {
    Q_OBJECT
  public:
    // One chart per diagram of what `quelle` builds, named by `namen` in their order.
    PlotAnsicht(const QStringList& namen, std::function<Plot()> quelle, QWidget* parent);

    // Every change of the model redraws the plot.
    void folgen(const QAbstractItemModel& modell);
    // Redraws once, before the next paint, however many changes came meanwhile; a plot
    // that cannot be seen (its page not selected) is drawn when it shows.
    void neuZeichnen();

    std::vector<QChartView*> diagramme;
    QAction* mnu_PlotPng;
    QAction* mnu_PlotSvg;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void zeichnen();
    void speichern(PlotFormat format);

    std::function<Plot()> quelle_;
    QTimer spaeter_;
    bool veraltet_ = true;  // the charts do not show what the source holds
};

}  // namespace orvo
