/*
 * Writes a report as an A4 PDF in two passes. BerichtSeiten runs the layout with no painter and
 * only counts pages; BerichtSpeichern then runs the very same layout with a painter and that
 * count, so each footer can show "page n of N". Zeichner advances a vertical cursor in millimetres
 * and starts a new page whenever the next piece will not fit. Tables repeat their heading row
 * after a page break. Plots are scaled into stacked diagrams whose axes are chosen automatically.
 * All text is measured on the PDF writer itself, which keeps the two passes in step.
 */
#include "report/ConfigReportPdf.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "print/PdfFile.h"

namespace orvo {
namespace {

// A4 in millimetres and the area inside the margins.
constexpr double Breite = 210, Hoehe = 297;
// The usable width is Rechts − Links = 174 mm, and every table is stretched or squeezed to it.
constexpr double Links = 18, Rechts = 192, Oben = 15, Unten = 279;
constexpr double InhaltOben = 27, InhaltUnten = 272;
constexpr double Zelle = 1.6;  // the space inside a cell on either side

enum class Schrift { Titel, Kopf, Abschnitt, Tabelle, TabelleFett, Klein };

QFont schriftVon(Schrift s) {
    QFont f(QStringLiteral("Helvetica"));
    // Indexed by the Schrift value, so this table has to keep the enum's order: point size and
    // boldness.
    const std::pair<double, bool> masse[] = {{17, true}, {9, true}, {12, true},
                                             {9, false}, {9, true}, {7, false}};
    const auto& [punkte, fett] = masse[static_cast<int>(s)];
    f.setPointSizeF(punkte);
    // No ligatures: the PDF's text reads, searches and copies as it was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setBold(fett);
    return f;
}

// Lays the report out page by page; with a painter it draws, without one it only counts the
// pages, so that the first pass gives the page count the footers name.
class Zeichner {
  public:
    // proMm_ converts millimetres to device dots; at 1200 dpi it is about 47.2.
    Zeichner(QPdfWriter& pdf, QPainter* maler, const Bericht& b, int seiten)
        : pdf_(pdf), maler_(maler), b_(b), seiten_(seiten), proMm_(pdf.resolution() / 25.4) {}

    // Returns the number of pages used, which the counting pass hands on to the drawing pass.
    int zeichnen() {
        seiteBeginnen();
        text(Links, y_, b_.titel, Schrift::Titel);
        y_ += hoehe(Schrift::Titel) + 3;
        std::vector<QStringList> kopf;
        for (const auto& [name, wert] : b_.kopf) kopf.push_back({name, wert});
        // The header pairs are drawn as a two-column table with no heading row, since the table is
        // given no column names.
        tabelle({{}, kopf}, false);
        for (const BerichtAbschnitt& a : b_.abschnitte) abschnitt(a);
        seiteBeenden();
        return seite_;
    }

  private:
    // Heights and widths come from the PDF writer even in the counting pass, so both passes break
    // pages at the same places.
    double hoehe(Schrift s) const { return QFontMetricsF(schriftVon(s), &pdf_).height() / proMm_; }
    double breite(const QString& t, Schrift s) const {
        return QFontMetricsF(schriftVon(s), &pdf_).horizontalAdvance(t) / proMm_;
    }
    QPointF punkt(double x, double y) const { return {x * proMm_, y * proMm_}; }

    // Text with its top-left corner at (x, y), cut with an ellipsis to `hoechstens` mm.
    void text(double x, double y, const QString& t, Schrift s, double hoechstens = 0) {
        // Without a painter nothing is drawn, but callers still move y_, so the layout stays
        // identical.
        if (!maler_) return;
        const QFont f = schriftVon(s);
        maler_->setFont(f);
        maler_->setPen(Qt::black);
        const QFontMetricsF m(f, &pdf_);
        const QString gezeigt =
            hoechstens > 0 ? m.elidedText(t, Qt::ElideRight, hoechstens * proMm_) : t;
        // The ascent is added because drawText takes the baseline, while callers give the top
        // edge.
        maler_->drawText(punkt(x, y) + QPointF(0, m.ascent()), gezeigt);
    }
    void linie(double x1, double y1, double x2, double y2, double staerke = 0.2,
               const QColor& farbe = Qt::black) {
        if (!maler_) return;
        maler_->setPen(QPen(farbe, staerke * proMm_));
        maler_->drawLine(punkt(x1, y1), punkt(x2, y2));
    }
    void flaeche(double x, double y, double w, double h, const QColor& farbe) {
        if (maler_) maler_->fillRect(QRectF(punkt(x, y), punkt(x + w, y + h)), farbe);
    }

    void seiteBeginnen() {
        ++seite_;
        y_ = InhaltOben;
        text(Links, Oben, b_.titel, Schrift::Kopf);
        const double w = breite(b_.geraet, Schrift::Kopf);
        // The device line is right-aligned by subtracting its measured width.
        text(Rechts - w, Oben, b_.geraet, Schrift::Kopf);
        linie(Links, Oben + hoehe(Schrift::Kopf) + 1, Rechts, Oben + hoehe(Schrift::Kopf) + 1, 0.4);
    }
    void seiteBeenden() {
        linie(Links, Unten - 1.5, Rechts, Unten - 1.5);
        text(Links, Unten, b_.fuss, Schrift::Klein);
        const QString nummer =
            EigenerTextVon(EigenerText::BerichtSeite).arg(seite_).arg(std::max(seiten_, seite_));
        text(Rechts - breite(nummer, Schrift::Klein), Unten, nummer, Schrift::Klein);
    }
    void neueSeite() {
        seiteBeenden();
        // Only the drawing pass adds a page to the PDF; the counting pass just counts.
        if (maler_) pdf_.newPage();
        seiteBeginnen();
    }
    // Room for `h` mm more on this page, else a new page.
    void platz(double h) {
        // With y_ at 260 mm and 15 mm needed, 275 > 272 starts a new page.
        if (y_ + h > InhaltUnten) neueSeite();
    }

    void abschnitt(const BerichtAbschnitt& a) {
        // A heading never stands alone at the foot of a page.
        platz(hoehe(Schrift::Abschnitt) + 4 + 3 * zeilenHoehe());
        y_ += 4;
        text(Links, y_, a.titel, Schrift::Abschnitt);
        y_ += hoehe(Schrift::Abschnitt) + 1.5;
        for (const BerichtTabelle& t : a.tabellen) {
            tabelle(t, true);
            y_ += 2.5;
        }
        // A plot follows its section's tables.
        if (a.plot) plot(*a.plot);
    }

    double zeilenHoehe() const { return hoehe(Schrift::Tabelle) + 1.4; }

    // Columns as wide as their widest value (and the longest word of their heading) needs,
    // stretched or squeezed to the page's width; headings wrap.
    std::vector<double> spaltenBreiten(const BerichtTabelle& t) const {
        // The column count is the larger of the headings and the first row; cells beyond it in
        // later rows are not shown.
        const int n = std::max<int>(static_cast<int>(t.spalten.size()),
                                    t.zeilen.empty() ? 0 : static_cast<int>(t.zeilen[0].size()));
        // Every column starts at 8 mm, so a narrow or empty column still gets some width.
        std::vector<double> w(static_cast<std::size_t>(n), 8);
        const auto messen = [&](int c, const QString& text, Schrift s) {
            auto& x = w[static_cast<std::size_t>(c)];
            x = std::max(x, breite(text, s) + 2 * Zelle);
        };
        // Headings are measured word by word, because they wrap at blanks.
        for (int c = 0; c < n && c < t.spalten.size(); ++c)
            for (const QString& wort : t.spalten[c].split(QLatin1Char(' ')))
                messen(c, wort, Schrift::TabelleFett);
        for (const QStringList& zeile : t.zeilen)
            for (int c = 0; c < n && c < zeile.size(); ++c) messen(c, zeile[c], Schrift::Tabelle);
        double summe = 0;
        for (double x : w) summe += x;
        // Scales to 174 mm: widths 30 and 60 (sum 90) become 58 and 116. When squeezed, body cells
        // are cut with an ellipsis.
        for (double& x : w) x *= (Rechts - Links) / summe;
        return w;
    }

    // The height of a heading row: its highest wrapped heading.
    double kopfHoehe(const QStringList& felder, const std::vector<double>& w) const {
        const QFontMetricsF m(schriftVon(Schrift::TabelleFett), &pdf_);
        double h = zeilenHoehe();
        for (std::size_t c = 0; c < w.size(); ++c) {
            const QRectF rahmen =
                m.boundingRect(QRectF(0, 0, (w[c] - 2 * Zelle) * proMm_, 1e6), Qt::TextWordWrap,
                               felder.value(static_cast<int>(c)));
            // Uses the same 1.4 mm padding as a body row, so a heading that fits on one line is
            // never lower than a body row.
            h = std::max(h, rahmen.height() / proMm_ + 1.4);
        }
        return h;
    }

    void zeile(const QStringList& felder, const std::vector<double>& w, bool kopf) {
        const double h = kopf ? kopfHoehe(felder, w) : zeilenHoehe();
        // Only heading rows get a shaded background.
        if (kopf) flaeche(Links, y_, Rechts - Links, h, QColor(225, 230, 238));
        double x = Links;
        for (std::size_t c = 0; c < w.size(); ++c) {
            const QString feld = felder.value(static_cast<int>(c));
            if (kopf && maler_) {
                maler_->setFont(schriftVon(Schrift::TabelleFett));
                maler_->setPen(Qt::black);
                maler_->drawText(
                    QRectF(punkt(x + Zelle, y_ + 0.7), punkt(x + w[c] - Zelle, y_ + h)),
                    Qt::TextWordWrap, feld);
            } else if (!kopf) {
                // Body cells are cut to their column's inner width instead of wrapping, so every
                // body row keeps the same height.
                text(x + Zelle, y_ + 0.7, feld, Schrift::Tabelle, w[c] - 2 * Zelle);
            }
            // The left rule of each column, and after the loop the table's right edge.
            linie(x, y_, x, y_ + h);
            x += w[c];
        }
        linie(Rechts, y_, Rechts, y_ + h);
        // The top rule lies on the previous row's bottom rule; heading rules are drawn heavier.
        linie(Links, y_, Rechts, y_, kopf ? 0.3 : 0.15);
        y_ += h;
        linie(Links, y_, Rechts, y_, kopf ? 0.3 : 0.15);
    }

    void tabelle(const BerichtTabelle& t, bool mitKopf) {
        const std::vector<double> w = spaltenBreiten(t);
        const bool kopf = mitKopf && !t.spalten.isEmpty();
        // Keeps a table's heading from ending a page without a row beneath it.
        platz((kopf ? 2 : 1) * zeilenHoehe());
        if (kopf) zeile(t.spalten, w, true);
        if (t.zeilen.empty())
            zeile({EigenerTextVon(EigenerText::BerichtKeineWerte)}, {Rechts - Links}, false);
        for (const QStringList& z : t.zeilen) {
            // A row that would cross the content's lower limit moves to a new page, and the
            // heading is drawn again there.
            if (y_ + zeilenHoehe() > InhaltUnten) {
                neueSeite();
                if (kopf) zeile(t.spalten, w, true);
            }
            zeile(z, w, false);
        }
    }

    void plot(const Plot& p);
    void diagramm(const PlotDiagramm& d, QRectF flaeche, double xMin, double xMax);

    QPdfWriter& pdf_;
    QPainter* maler_;
    const Bericht& b_;
    int seiten_;
    double proMm_;
    int seite_ = 0;
    double y_ = 0;
};

// Bounds of a range with a round step between about four to eight ticks.
struct Achse {
    double min, max, schritt;
};
Achse achseVon(double lo, double hi) {
    // An empty range is widened by one on each side: 3..3 becomes 2..4, with a step of 0.5.
    if (hi <= lo) {
        lo -= 1;
        hi += 1;
    }
    // Aims for about five steps, rounded up to 1, 2, 2.5, 5 or 10 times a power of ten. With
    // 0..37, the raw step 7.4 becomes 10 and the axis runs 0..40.
    const double roh = (hi - lo) / 5;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = zehner;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * zehner >= roh) {
            schritt = f * zehner;
            break;
        }
    return {std::floor(lo / schritt) * schritt, std::ceil(hi / schritt) * schritt, schritt};
}

void Zeichner::plot(const Plot& p) {
    // All diagrams share one x range, so stacked diagrams line up.
    int anteile = 0;
    double xMin = 0, xMax = 0;
    bool erster = true;
    for (const PlotDiagramm& d : p.diagramme) {
        anteile += d.anteil;
        for (const PlotReihe& r : d.reihen)
            for (const QPointF& q : r.punkte) {
                xMin = erster ? q.x() : std::min(xMin, q.x());
                xMax = erster ? q.x() : std::max(xMax, q.x());
                erster = false;
            }
    }
    // Nothing is drawn, and no space is taken, when no series has a point or the shares add up to
    // zero.
    if (erster || anteile == 0) return;
    // 40 mm per share: shares 2 and 1 give 120 mm in total, split into 80 mm and 40 mm.
    const double gesamt = 40.0 * anteile;
    platz(gesamt + 4);
    y_ += 2;
    double oben = y_;
    for (const PlotDiagramm& d : p.diagramme) {
        const double h = gesamt * d.anteil / anteile;
        // The insets leave room for y labels at the left, the title above, and ticks and the x
        // title below.
        diagramm(d, QRectF(Links + 16, oben + 5, Rechts - Links - 20, h - 16), xMin, xMax);
        oben += h;
    }
    y_ = oben + 2;
}

void Zeichner::diagramm(const PlotDiagramm& d, QRectF r, double xMin, double xMax) {
    // Each diagram gets its own y range; one without points ends up with −1..1 from achseVon.
    double yMin = 0, yMax = 0;
    bool erster = true;
    for (const PlotReihe& reihe : d.reihen)
        for (const QPointF& q : reihe.punkte) {
            yMin = erster ? q.y() : std::min(yMin, q.y());
            yMax = erster ? q.y() : std::max(yMax, q.y());
            erster = false;
        }
    const Achse ax = achseVon(xMin, xMax), ay = achseVon(yMin, yMax);
    const auto abbilden = [&](const QPointF& q) {
        return QPointF(r.left() + (q.x() - ax.min) / (ax.max - ax.min) * r.width(),
                       r.bottom() - (q.y() - ay.min) / (ay.max - ay.min) * r.height());
    };
    // Grid, ticks and axis titles.
    for (double x = ax.min; x <= ax.max + ax.schritt / 2; x += ax.schritt) {
        const double px = abbilden({x, ay.min}).x();
        linie(px, r.top(), px, r.bottom(), 0.1, QColor(200, 200, 200));
        const QString t = QLocale().toString(x, 'g', 6);
        text(px - breite(t, Schrift::Klein) / 2, r.bottom() + 0.8, t, Schrift::Klein);
    }
    for (double y = ay.min; y <= ay.max + ay.schritt / 2; y += ay.schritt) {
        const double py = abbilden({ax.min, y}).y();
        linie(r.left(), py, r.right(), py, 0.1, QColor(200, 200, 200));
        const QString t = QLocale().toString(y, 'g', 6);
        text(r.left() - breite(t, Schrift::Klein) - 1, py - hoehe(Schrift::Klein) / 2, t,
             Schrift::Klein);
    }
    linie(r.left(), r.top(), r.left(), r.bottom(), 0.3);
    linie(r.left(), r.bottom(), r.right(), r.bottom(), 0.3);
    text(r.left() + r.width() / 2 - breite(d.xTitel, Schrift::Klein) / 2,
         r.bottom() + hoehe(Schrift::Klein) + 1, d.xTitel, Schrift::Klein);
    text(r.left() - 15, r.top() - hoehe(Schrift::Klein) - 1, d.yTitel, Schrift::Klein);
    // The counting pass stops here; a plot's height is fixed in advance, so nothing below changes
    // the layout.
    if (!maler_) return;

    // The series inside the frame, then their legend at its top right.
    const auto stiftVon = [this](PlotReihe::Art art) {
        const QColor farbe = art == PlotReihe::Art::Kurve       ? QColor(30, 80, 170)
                             : art == PlotReihe::Art::Vergleich ? QColor(120, 120, 120)
                             : art == PlotReihe::Art::Marken    ? QColor(20, 140, 60)
                                                                : QColor(200, 30, 30);
        QPen stift(farbe, 0.35 * proMm_);
        if (art == PlotReihe::Art::Vergleich) stift.setStyle(Qt::DashLine);
        return stift;
    };
    maler_->save();
    // Clipped 1 mm beyond the frame, so points lying on the edge stay whole.
    maler_->setClipRect(
        QRectF(punkt(r.left() - 1, r.top() - 1), punkt(r.right() + 1, r.bottom() + 1)));
    for (const PlotReihe& reihe : d.reihen) {
        QPolygonF linienzug;
        for (const QPointF& q : reihe.punkte) linienzug << punkt(abbilden(q).x(), abbilden(q).y());
        const QPen stift = stiftVon(reihe.art);
        maler_->setPen(stift);
        // Only curve points are filled, in the pen's colour; the other marks are outlines.
        maler_->setBrush(reihe.art == PlotReihe::Art::Kurve ? stift.color()
                                                            : QColor(Qt::transparent));
        if (reihe.art == PlotReihe::Art::Kurve || reihe.art == PlotReihe::Art::Vergleich)
            maler_->drawPolyline(linienzug);
        // Comparison series are dashed lines without point marks.
        if (reihe.art == PlotReihe::Art::Vergleich) continue;
        // Marker size in dots: a 0.5 mm radius for curves and 1 mm for other series.
        const double g = (reihe.art == PlotReihe::Art::Kurve ? 0.5 : 1.0) * proMm_;
        for (const QPointF& q : linienzug) {
            if (reihe.art == PlotReihe::Art::Marken)
                maler_->drawPolygon(QPolygonF{q + QPointF(0, -g), q + QPointF(g, 0),
                                              q + QPointF(0, g), q + QPointF(-g, 0)});
            else
                maler_->drawEllipse(q, g, g);
        }
    }
    maler_->restore();
    double legendeY = r.top() + 1;
    for (const PlotReihe& reihe : d.reihen) {
        // A legend entry needs a legend switched on for the diagram, a name and at least one
        // point; names are cut to 37 mm.
        if (!d.legende || reihe.name.isEmpty() || reihe.punkte.isEmpty()) continue;
        const double lx = r.right() - 45;
        maler_->setPen(stiftVon(reihe.art));
        maler_->drawLine(punkt(lx, legendeY + 1.3), punkt(lx + 6, legendeY + 1.3));
        text(lx + 7.5, legendeY, reihe.name, Schrift::Klein, 37);
        legendeY += hoehe(Schrift::Klein) + 0.5;
    }
    if (!d.titel.isEmpty())
        text(r.left(), r.top() - hoehe(Schrift::TabelleFett) - 3, d.titel, Schrift::TabelleFett);
}

QPageLayout a4() {
    // Zero margins, so the millimetre coordinates measure from the sheet's edge.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

int BerichtSeiten(const Bericht& bericht) {
    // A PDF used only for measuring; nothing is saved from it.
    PdfDatei pdf(a4());
    return Zeichner(pdf.pdf(), nullptr, bericht, 0).zeichnen();
}

int BerichtSpeichern(const Bericht& bericht, const QString& pfad) {
    // The page count comes first, because every footer drawn below names it.
    const int seiten = BerichtSeiten(bericht);
    PdfDatei pdf(a4());
    pdf.pdf().setTitle(bericht.titel + QStringLiteral(": ") + bericht.geraet);
    {
        QPainter maler;
        // The painter is ended inside this block before saving; a painter that fails to begin or
        // end gives the file access error.
        if (!maler.begin(&pdf.pdf())) return Fehlernummer::Dateizugriff;
        Zeichner(pdf.pdf(), &maler, bericht, seiten).zeichnen();
        if (!maler.end()) return Fehlernummer::Dateizugriff;
    }
    // Otherwise the result is whatever PdfDatei's save returns.
    return pdf.speichern(pfad);
}

}  // namespace orvo
