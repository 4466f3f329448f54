// What the curve plots show: the points the grids hold, the Pt100 comparison and
// deviation, the marked points, and the axes of the drawn plot.
#include <gtest/gtest.h>
#include <QCategoryAxis>
#include <QChart>
#include <QLocale>

#include "base/OwnTexts.h"
#include "pages/moisture/McPlot.h"
#include "pages/rtcurve/RtPlot.h"
#include "plot/PlotRender.h"

using namespace orvo;

namespace {

// Finds a series by its translated title. A missing series throws, which gtest reports as a failed
// test.
const PlotReihe& reihe(const PlotDiagramm& d, EigenerText name) {
    for (const PlotReihe& r : d.reihen)
        if (r.name == EigenerTextVon(name)) return r;
    throw std::logic_error("no such series");
}

TEST(RtPlot, Pt100TemperatureInvertsTheStandardOverItsRange) {
    // The round trip must hold within 1e-7 across the range, including just either side of zero
    // and at both ends.
    for (double t : {-200.0, -110.0, -5.0, -0.001, 0.0, 0.001, 100.0, 419.527, 850.0}) {
        const auto zurueck = Pt100Temperatur(Pt100Widerstand(t));
        ASSERT_TRUE(zurueck) << t;
        EXPECT_NEAR(*zurueck, t, 1e-7) << t;
    }
    // Beyond the top of the standard's parabola there is no temperature.
    EXPECT_FALSE(Pt100Temperatur(800));
}

TEST(RtPlot, APt100EditorDeviatesNowhereFromPt100) {
    // An RT plot has two diagrams: the curve and its deviation from Pt100.
    const Plot plot = RtPlot(Pt100Tabelle(), {}, {});
    ASSERT_EQ(plot.diagramme.size(), 2u);
    const PlotReihe& kurve = reihe(plot.diagramme[0], EigenerText::PlotKurve);
    const PlotReihe& abweichung = reihe(plot.diagramme[1], EigenerText::PlotKurve);
    ASSERT_EQ(kurve.punkte.size(), RtPunktzahl);
    ASSERT_EQ(abweichung.punkte.size(), RtPunktzahl);
    for (int i = 0; i < RtPunktzahl; ++i) {
        EXPECT_EQ(abweichung.punkte[i].x(), kurve.punkte[i].x());
        EXPECT_EQ(abweichung.punkte[i].y(), 0.0) << "point " << i + 1;
    }
    // No row is marked, so the marked series stays empty.
    EXPECT_TRUE(reihe(plot.diagramme[0], EigenerText::PlotAbweichend).punkte.isEmpty());
}

TEST(RtPlot, OnlyRowsWithNumbersArePlottedAndRedRowsAreMarked) {
    // 100.385 ohms are 0.985 degrees on Pt100.
    const RtTabelle editor{
        {"18.52008", "-200.000"}, {"---", "-190.000"},  {"", ""},
        {"100.38500", "0.000"},   {"138.50550", "---"}, {"800.00000", "900.000"}};
    // The reference with "---" is dropped, and the other one plots at (100.385, 1).
    const RtReferenzen refs{{"", "100.38500", "1.000"}, {"", "---", "5.000"}};
    // Rows 1, 3 and 4 are marked, but only row 3 is plotted, so it is the one marked point.
    const Plot plot = RtPlot(editor, {false, true, false, true, true}, refs);
    const PlotDiagramm& verlauf = plot.diagramme[0];
    EXPECT_EQ(reihe(verlauf, EigenerText::PlotKurve).punkte,
              (QList<QPointF>{{18.52008, -200}, {100.385, 0}, {800, 900}}));
    EXPECT_EQ(reihe(verlauf, EigenerText::PlotAbweichend).punkte, (QList<QPointF>{{100.385, 0}}));
    EXPECT_EQ(reihe(verlauf, EigenerText::PlotReferenzen).punkte, (QList<QPointF>{{100.385, 1}}));
    const PlotDiagramm& abweichung = plot.diagramme[1];
    // 800 ohms lie beyond Pt100: in the curve, not in its deviation.
    const QList<QPointF> d = reihe(abweichung, EigenerText::PlotKurve).punkte;
    // Row 1 deviates by 0. Row 3 deviates by 0 − 0.985 = −0.985. The reference deviates by 1 −
    // 0.985 = 0.015.
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0], QPointF(18.52008, 0));
    EXPECT_NEAR(d[1].y(), -0.985, 1e-9);
    EXPECT_NEAR(reihe(abweichung, EigenerText::PlotReferenzen).punkte.value(0).y(), 0.015, 1e-9);
    EXPECT_EQ(reihe(abweichung, EigenerText::PlotAbweichend).punkte.size(), 1);
}

TEST(McPlot, ThePagesPointsWithNumbersItsRedOnesAndThePairs) {
    McEditor e;
    // Only refs 0 and 1 hold numbers, so the curve has two points, each at moisture 1.
    e.ref.fill(QStringLiteral("---"));
    e.feuchte.fill(QStringLiteral("1.00"));
    e.ref[0] = QStringLiteral("-0.49");
    e.ref[1] = QStringLiteral("0.66");
    McMarken m;
    // Moisture 1 is marked, so the point at 0.66 is marked; ref 5 is red but has no point.
    m.feuchte[1] = true;
    m.ref[5] = true;  // a "---" cell is red but no point
    // The pair with "x" is not a number and is dropped.
    const Plot plot = McPlot(e, m, {{"3.00", "4.50"}, {"x", "1"}});
    ASSERT_EQ(plot.diagramme.size(), 1u);
    const PlotDiagramm& d = plot.diagramme[0];
    EXPECT_EQ(d.xTitel, EigenerTextVon(EigenerText::PlotInternerWert));
    EXPECT_EQ(reihe(d, EigenerText::PlotKurve).punkte, (QList<QPointF>{{-0.49, 1}, {0.66, 1}}));
    EXPECT_EQ(reihe(d, EigenerText::PlotAbweichend).punkte, (QList<QPointF>{{0.66, 1}}));
    EXPECT_EQ(reihe(d, EigenerText::PlotReferenzen).punkte, (QList<QPointF>{{3, 4.5}}));
}

}  // namespace

// The axes of a drawn plot: labels on whole steps of the span, in the language's number
// format, and a tick at zero reads zero whatever rounding the steps summed up.
TEST(PlotAxes, LabelWholeStepsOfTheSpanAndZeroWithoutSign) {
    struct Case {
        const char* name;
        QLocale locale;
        double lo, hi;
        QStringList labels;
    };
    // A span of 5 to 5 still gets steps of 0.5 from 4 to 6. Values of 1000 are written without a
    // group separator.
    const Case cases[] = {
        {"steps of 0.2 across zero",
         QLocale(QLocale::English),
         -0.5,
         0.1,
         {"-0.6", "-0.4", "-0.2", "0.0", "0.2"}},
        {"decimal comma",
         QLocale(QLocale::German),
         -0.5,
         0.1,
         {"-0,6", "-0,4", "-0,2", "0,0", "0,2"}},
        {"whole numbers", QLocale(QLocale::English), -3, 4, {"-4", "-2", "0", "2", "4"}},
        {"one value", QLocale(QLocale::English), 5, 5, {"4.0", "4.5", "5.0", "5.5", "6.0"}},
        {"thousands without separator",
         QLocale(QLocale::English),
         -150,
         850,
         {"-500", "0", "500", "1000"}},
    };
    // setDefault changes the whole process, so the previous locale is kept and restored after the
    // cases.
    const QLocale vorher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        Plot plot;
        // One diagram with a single curve from (0, lo) to (1, hi), so the y-axis must cover lo to
        // hi.
        plot.diagramme.push_back({{},
                                  QStringLiteral("x"),
                                  QStringLiteral("y"),
                                  1,
                                  true,
                                  {{QStringLiteral("curve"),
                                    PlotReihe::Art::Kurve,
                                    {QPointF(0, c.lo), QPointF(1, c.hi)}}}});
        QChart chart;
        PlotZeigen({&chart}, plot);
        const auto achsen = chart.axes(Qt::Vertical);
        ASSERT_EQ(achsen.size(), 1);
        auto* y = qobject_cast<QCategoryAxis*>(achsen.first());
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y->categoriesLabels(), c.labels);
        // The axis runs exactly from the first labelled step to the last.
        EXPECT_EQ(y->min(), y->endValue(c.labels.first()));
        EXPECT_EQ(y->max(), y->endValue(c.labels.last()));
    }
    QLocale::setDefault(vorher);
}
