#pragma once
// What a plot shows: the points of a chart's series by legend name, and the marks of a
// saved SVG drawing counted by colour.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QChartView>
#include <QCoreApplication>
#include <QString>
#include <QXYSeries>
#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "base/OwnTexts.h"

namespace orvo::test {

// The colours of a plot's curve points, reference marks and red rings.
inline const QString KurvenFarbe = QStringLiteral("#005aaa");
inline const QString ReferenzFarbe = QStringLiteral("#00a046");
inline const QString RotFarbe = QStringLiteral("#ff0000");

// The points of the chart's series with this legend name, once pending redraws are done.
inline QList<QPointF> ReihePunkte(const QChartView& ansicht, EigenerText name) {
    QCoreApplication::processEvents();
    for (QAbstractSeries* r : ansicht.chart()->series())
        if (r->name() == EigenerTextVon(name)) return static_cast<QXYSeries*>(r)->points();
    ADD_FAILURE() << "no series " << EigenerTextVon(name).toStdString();
    return {};
}

// The number of marks (circles, polygons and paths) of each colour: the fill of their group, or its
// stroke where the group is not filled.
inline std::map<QString, int> SvgMarken(const QByteArray& svg) {
    std::map<QString, int> marken;
    std::vector<QString> farben;  // of the open groups
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            const QString fill = xml.attributes().value(QLatin1String("fill")).toString();
            farben.push_back(fill == QLatin1String("none")
                                 ? xml.attributes().value(QLatin1String("stroke")).toString()
                                 : fill);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            farben.pop_back();
        } else if (xml.isStartElement() && !farben.empty() &&
                   (xml.name() == QLatin1String("circle") ||
                    xml.name() == QLatin1String("polygon") ||
                    xml.name() == QLatin1String("path"))) {
            ++marken[farben.back()];
        }
    }
    return marken;
}

}  // namespace orvo::test
