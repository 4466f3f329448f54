/*
 * Lays out and draws the printed table of a Druckquelle in millimetres. Druckziel wraps a paged
 * device: it keeps the margins and the font, converts millimetres to device units, opens its
 * painter on the first drawing call and records a failure, after which later drawing calls do
 * nothing. Header draws or only measures the title, the wrapped comment on page 1, a rule and the
 * footer, and returns where the table starts and ends. ReportTabelle fills pages with blocks of
 * record rows placed left to right. Each column is as wide as its widest text, and a new page
 * starts when the next block does not fit.
 */
#include "print/Report.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"

namespace orvo {
namespace {

constexpr double MmProZoll = 25.4;
// Line widths count in dots of a 600 dpi printer, whatever the device's resolution.
constexpr double PunkteProZoll = 600;

// These are the characters after which KommentarUmbrechen may break a line; the character itself
// stays at the end of the first line.
bool trennzeichen(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char(',') ||
           c == QLatin1Char(';') || c == QLatin1Char('.');
}

QString zeitText(double tagzahl) {
    return ZeitBoxText(tagzahl);
}

// "Page" and the page number as a signed number text: a blank stands for the plus sign.
QString seitenText(int seite) {
    return Text(948) + QStringLiteral("  ") + QString::number(seite);
}

}  // namespace

// The metrics are bound to the device, so widths and heights come in its logical pixels; schrift()
// rebuilds them after each font change.
Druckziel::Druckziel(QPagedPaintDevice& geraet)
    : geraet_(geraet), metrik_(schrift_, &geraet) {}

Druckziel::~Druckziel() {
    // A painter still open ends here, for a report that stopped before beenden.
    if (maler_.isActive()) maler_.end();
}

double Druckziel::DruckbarBreite() const {
    // paintRect in millimetres is the page less the page layout's own margins; the report's
    // margins come on top of these.
    return geraet_.pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double Druckziel::DruckbarHoehe() const {
    return geraet_.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

void Druckziel::SeiteEinrichten(const Raender& raender) {
    raender_ = raender;
    // Later coordinates count from the top-left corner inside these margins, and punkt adds the
    // left and top margins back.
    DruckBreite = DruckbarBreite() - raender.links - raender.rechts;
    DruckHoehe = DruckbarHoehe() - raender.oben - raender.unten;
}

void Druckziel::schrift(Schrift s) {
    // The font's family stays as it is; only size and style change.
    schrift_.setPointSizeF(s == Schrift::Titel ? 12 : 8);
    schrift_.setBold(s == Schrift::Titel);
    schrift_.setItalic(false);
    schrift_.setUnderline(false);
    schrift_.setStrikeOut(false);
    metrik_ = QFontMetricsF(schrift_, &geraet_);
}

double Druckziel::textBreite(const QString& text) const {
    // The advance in device pixels times 25.4 over the device's dots per inch gives millimetres:
    // 300 pixels at 600 dpi is 12.7 mm.
    return metrik_.horizontalAdvance(text) * MmProZoll /
           geraet_.logicalDpiX();
}

double Druckziel::textHoehe() const {
    return metrik_.height() * MmProZoll / geraet_.logicalDpiY();
}

QPointF Druckziel::punkt(double x, double y) const {
    // This is the inverse of textBreite's conversion, with the margins added: 10 mm at 600 dpi
    // with a left margin of 0 is about 236 pixels.
    return {(raender_.links + x) * geraet_.logicalDpiX() / MmProZoll,
            (raender_.oben + y) * geraet_.logicalDpiY() / MmProZoll};
}

bool Druckziel::malbereit() {
    // After a failure, each drawing call returns at once without touching the device.
    if (fehler_) return false;
    // The painter opens on first use, so a target that is never drawn on never begins a document.
    if (!maler_.isActive() && !maler_.begin(&geraet_)) fehler_ = true;
    return !fehler_;
}

void Druckziel::text(double x, double y, const QString& text) {
    if (!malbereit()) return;
    maler_.setFont(schrift_);
    // drawText takes the point as the baseline, so the ascent is added to make y the top of the
    // text.
    maler_.drawText(punkt(x, y) + QPointF(0, metrik_.ascent()), text);
}

void Druckziel::linie(double x1, double y1, double x2, double y2) {
    if (!malbereit()) return;
    // The width counts in 600-dpi dots: width 2 on a 1200 dpi device is a pen 4 device pixels
    // wide.
    maler_.setPen(QPen(Qt::black, linienbreite_ * geraet_.logicalDpiX() / PunkteProZoll));
    maler_.drawLine(punkt(x1, y1), punkt(x2, y2));
}

bool Druckziel::neueSeite() {
    // The painter is begun first so that newPage acts on an active document; a false result from
    // newPage sets the failure flag.
    if (malbereit() && !geraet_.newPage()) fehler_ = true;
    return !fehler_;
}

bool Druckziel::beenden() {
    // With no active painter, nothing was drawn, and the call reports success unless a failure
    // came before.
    if (maler_.isActive() && !maler_.end()) fehler_ = true;
    return !fehler_;
}

QStringList KommentarUmbrechen(const QString& text, double breite,
                                const std::function<double(const QString&)>& textBreite) {
    QStringList zeilen;
    // Each CR starts a new line; a lone LF stays inside the line as a character.
    for (QString rest : text.split(QLatin1Char('\r'))) {
        if (rest.startsWith(QLatin1Char('\n'))) rest.remove(0, 1);  // CR LF ends a line too
        // The inner search starts one character short of the whole rest, which is already known to
        // be too wide.
        while (textBreite(rest) > breite) {
            // The longest start that fits (at least one character, so the loop ends).
            qsizetype n = rest.size() - 1;
            while (n > 1 && textBreite(rest.left(n)) > breite) --n;
            // The search backs up to just after the last separator within the fitting start: "abc
            // def" with "abc de" fitting is cut after the blank into "abc " and "def".
            qsizetype p = n;
            while (p > 0 && !trennzeichen(rest.at(p - 1))) --p;
            // With no separator in the fitting start, the line is cut at n, in the middle of a
            // word.
            const qsizetype laenge = p > 0 ? p : n;
            zeilen << rest.left(laenge);
            rest.remove(0, laenge);
        }
        // The remainder always becomes a line, even an empty one, so CR CR yields an empty line.
        zeilen << rest;
    }
    return zeilen;
}

// With zeichnen false nothing is drawn and only the measures come back, which lets ZeilenPassen
// size page 1 before printing.
KopfMasse Header(Druckziel& ziel, const Druckquelle& quelle, const DruckOptionen& optionen,
                 int seitenNr, bool zeichnen) {
    using S = Druckziel::Schrift;
    // The header and footer rules are 2 dots wide; ReportTabelle sets 1 again for the table.
    ziel.linienbreite(2);
    double y = 0;
    ziel.schrift(S::Titel);
    if (zeichnen) ziel.text(0, y, quelle.Caption);
    // The title takes 1.2 line heights, which leaves a gap below it.
    y += 1.2 * ziel.textHoehe();
    if (seitenNr == 1 && optionen.Kommentar) {
        ziel.schrift(S::Kommentar);
        // Trailing blanks are cut so that a comment of blanks alone adds no lines.
        QString kommentar = quelle.DatenKommentar;
        while (kommentar.endsWith(QLatin1Char(' '))) kommentar.chop(1);
        if (!kommentar.isEmpty()) {
            const QStringList zeilen =
                KommentarUmbrechen(kommentar, ziel.DruckBreite,
                                   [&ziel](const QString& t) { return ziel.textBreite(t); });
            const double th = ziel.textHoehe();
            for (qsizetype k = 0; zeichnen && k < zeilen.size(); ++k)
                ziel.text(0, y + static_cast<double>(k) * th, zeilen.at(k));
            y += static_cast<double>(zeilen.size()) * th;
        }
    }
    y += 0.2 * ziel.textHoehe();
    if (zeichnen) ziel.linie(0, y, ziel.DruckBreite, y);
    ziel.schrift(S::Allgemein);
    const double th = ziel.textHoehe();
    // The table starts 1 mm below the rule and must end 2.4 lines above the bottom, room for the
    // footer rule, its text and the page number: with DruckHoehe 250 and lines of 4 mm it ends at
    // 250 - 9.6 - 1 = 239.4.
    const KopfMasse masse{y + 1, ziel.DruckHoehe - 2.4 * th - 1};
    if (!zeichnen) return masse;
    const double fussY = masse.FooterAnfangY + 0.2 * th;
    ziel.linie(0, fussY, ziel.DruckBreite, fussY);
    const double textY = masse.FooterAnfangY + 0.4 * th;
    ziel.text(0, textY, optionen.PrintName);
    // The print date is right-aligned on the footer line.
    if (optionen.Druckdatum) {
        const QString datum =
            Text(947) + QStringLiteral(": ") + DatumText(clock().now().date());
        ziel.text(ziel.DruckBreite - ziel.textBreite(datum), textY, datum);
    }
    return masse;
}

namespace {

double zeilenHoehe(Druckziel& ziel) {
    ziel.schrift(Druckziel::Schrift::Tabelle);
    // A table row is one text line plus 1 mm.
    return ziel.textHoehe() + 1;
}

int zeilenzahl(const KopfMasse& k, double rh) {
    // The count is rounded, not floored: 54.6 mm of room with 5 mm rows gives 10.92, so 11 rows.
    return static_cast<int>(std::nearbyint((k.FooterAnfangY - k.HeaderEndeY) / rh));
}

}  // namespace

bool ZeilenPassen(Druckziel& ziel, const Druckquelle& quelle, const Raender& raender,
                  const DruckOptionen& optionen) {
    ziel.SeiteEinrichten(raender);
    // At least four rows must fit on page 1, which has the least room: two heading rows and, since
    // the record loop runs k from 3 while k < r, one record row.
    const double rh = zeilenHoehe(ziel);
    // Page 1 has the least room (the comment).
    return zeilenzahl(Header(ziel, quelle, optionen, 1, false), rh) >= 4;
}

DruckErgebnis ReportTabelle(Druckziel& ziel, const Druckquelle& quelle, const Bereich& bereich,
                            const Raender& raender, const DruckOptionen& optionen,
                            const std::function<void(int)>& fortschritt) {
    using S = Druckziel::Schrift;
    // Without room for a record row the pages would never end.
    if (!ZeilenPassen(ziel, quelle, raender, optionen)) return DruckErgebnis::ZuWenigZeilen;
    const double rh = zeilenHoehe(ziel);

    const int kanaele = quelle.DatenKanalzahl();
    // Two columns hold date and time, then one column per channel.
    const int spalten = 2 + kanaele;
    QStringList kopf1{Text(909), Text(910)};
    QStringList kopf2{QString(), QString()};
    for (int j = 0; j < kanaele; ++j) {
        kopf1 << quelle.DatenMessart.at(j);
        // The second heading row holds each channel's unit in brackets under its name.
        kopf2 << QLatin1Char('[') + quelle.DatenEinheit.at(j) + QLatin1Char(']');
    }
    const auto seiteAbschliessen = [&](int seite) {
        ziel.schrift(S::Allgemein);
        const QString text = seitenText(seite);
        ziel.text(ziel.DruckBreite - ziel.textBreite(text), ziel.DruckHoehe - ziel.textHoehe(),
                  text);
    };

    int seite = 1;
    int i = bereich.start;
    double x0 = 0;
    KopfMasse kopf{};
    int r = 0;
    std::vector<QStringList> zeilen;
    // e[c] is the right edge of column c inside the block; each column adds its widest text plus 2
    // mm, and e[0] stays 0.
    std::vector<double> e(static_cast<std::size_t>(spalten) + 1);
    while (i <= bereich.stop) {
        // x0 of 0 marks a fresh page, where the header is drawn and the rows left below it are
        // counted.
        if (x0 == 0) {
            kopf = Header(ziel, quelle, optionen, seite);
            ziel.linienbreite(1);
            r = zeilenzahl(kopf, rh);
        }
        ziel.schrift(S::Tabelle);
        zeilen.assign({kopf1, kopf2});
        const int s = i;
        // Record rows start at k = 3 after the two heading rows, so a block holds r - 3 records; r
        // = 11 gives 8.
        for (int k = 3; i <= bereich.stop && k < r; ++k, ++i) {
            const QDateTime t = DatumVonTagzahl(quelle.Daten_T[static_cast<std::size_t>(i - 1)]);
            QStringList zeile{DatumText(t.date()), zeitText(quelle.Daten_T[static_cast<std::size_t>(i - 1)])};
            for (int j = 1; j <= kanaele; ++j) {
                const double y = quelle.Daten_Y(i, j);
                // Values above 19999 print as error texts, not numbers.
                zeile << (y > 19999 ? WertFehlerText(y)
                                    : FormatZahl(y, quelle.DezimalFormat.at(j - 1)));
            }
            zeilen.push_back(std::move(zeile));
        }
        // Progress counts the records taken so far against the range: with a range of 1 to 200 and
        // i at 51, it reports 25.
        if (fortschritt)
            fortschritt(static_cast<int>((i - bereich.start) * 100.0 /
                                         (bereich.stop - bereich.start + 1)));
        for (int c = 1; c <= spalten; ++c) {
            double breitest = 0;
            for (const QStringList& z : zeilen)
                breitest = std::max(breitest, ziel.textBreite(z.at(c - 1)));
            e[static_cast<std::size_t>(c)] = e[static_cast<std::size_t>(c - 1)] + 2 + breitest;
        }
        const double w = e[static_cast<std::size_t>(spalten)];
        // A block beside an earlier one needs its width plus 6 mm of room; the first block on a
        // page is drawn even when it is wider, so the loop always moves on.
        if (x0 != 0 && x0 + w + 6 > ziel.DruckBreite) {
            // Not beside the previous block: the same records open the next page.
            seiteAbschliessen(seite);
            // A failed page break stops the report at once.
            if (!ziel.neueSeite()) return DruckErgebnis::Fehlgeschlagen;
            i = s;
            ++seite;
            x0 = 0;
            continue;
        }
        // The top rule runs across the whole block, from x0 to its right edge.
        ziel.linie(x0, kopf.HeaderEndeY, x0 + w + 2, kopf.HeaderEndeY);
        for (int c = 1; c <= spalten; ++c) {
            const double links = x0 + e[static_cast<std::size_t>(c - 1)];
            const double rechts = x0 + e[static_cast<std::size_t>(c)] + 2;
            for (std::size_t z = 0; z < zeilen.size(); ++z) {
                const double oben = kopf.HeaderEndeY + static_cast<double>(z) * rh;
                const QString& text = zeilen[z].at(c - 1);
                // Date and time sit 2 mm inside the left of their cells. Values are right-aligned
                // to the column's edge, so decimals line up within a column.
                const double x = c <= 2 ? links + 2
                                        : x0 + e[static_cast<std::size_t>(c)] - ziel.textBreite(text);
                ziel.text(x, oben + 0.5, text);
                // A rule goes under each row except the first, so the two heading rows read as one
                // cell.
                if (z > 0) ziel.linie(links, oben + rh, rechts, oben + rh);
                // Vertical rules are drawn only at the block's outer left and right edges.
                if (c == 1) ziel.linie(links, oben, links, oben + rh);
                if (c == spalten) ziel.linie(rechts, oben, rechts, oben + rh);
            }
        }
        // The next block starts at this block's right rule.
        x0 += w + 2;
        // Drawing calls do not report a failure themselves, so the flag is checked once per block.
        if (ziel.fehlgeschlagen()) return DruckErgebnis::Fehlgeschlagen;
    }
    // The last page gets its page number before the document is ended.
    seiteAbschliessen(seite);
    return ziel.beenden() ? DruckErgebnis::Gedruckt : DruckErgebnis::Fehlgeschlagen;
}

}  // namespace orvo
