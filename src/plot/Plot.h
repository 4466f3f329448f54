#pragma once
// What a curve plot shows, without drawing it: diagrams stacked one above the other over
// the same x range, each with its axis titles and its series of points.
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace orvo {

struct PlotReihe {
    // Kurve: a line through the points with every point drawn; Vergleich: a plain line to
    // compare with; Marken: the points alone; Hervorhebung: the points ringed in red.
    enum class Art { Kurve, Vergleich, Marken, Hervorhebung };
    QString name;
    Art art = Art::Kurve;
    QList<QPointF> punkte;
};

struct PlotDiagramm {
    QString titel;  // above the diagram; may be empty
    QString xTitel, yTitel;
    int anteil = 1;       // share of the plot's height
    bool legende = true;  // a diagram that repeats the series above it needs none
    std::vector<PlotReihe> reihen;
};

struct Plot {
    std::vector<PlotDiagramm> diagramme;
};

// A grid row as texts: the x cell and the y cell.
using PlotZeile = std::pair<QString, QString>;

// The point of a row whose two cells hold numbers; nothing for "---" or an empty cell.
std::optional<QPointF> PlotPunkt(const PlotZeile& zeile);

// The points of the rows that hold numbers, in the grid's order, and of those the rows
// marked red (`rot`, one flag per row; missing flags count as not red).
struct PlotPunkte {
    QList<QPointF> alle;
    QList<QPointF> rot;
};
PlotPunkte PlotPunkteSammeln(const std::vector<PlotZeile>& zeilen, const std::vector<bool>& rot);

}  // namespace orvo
