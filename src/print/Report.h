#pragma once
// The record table on paper: header with title and comment, footer with the print name
// and date, and as many blocks of records side by side as fit on a page. Measures are
// millimetres of the usable area, origin at its top-left corner.
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

#include "print/PrintChecks.h"
#include "print/PrintSource.h"

namespace orvo {

// Draws text and lines in millimetres on a paged device (a printer or a PDF file). The
// painter starts with the first drawing, so a page that never gets drawn opens no file.
class Druckziel {
  public:
    enum class Schrift { Titel, Kommentar, Tabelle, Allgemein };

    explicit Druckziel(QPagedPaintDevice& geraet);
    virtual ~Druckziel();
    Druckziel(const Druckziel&) = delete;
    Druckziel& operator=(const Druckziel&) = delete;

    // The printable size of the page as the device reports it.
    double DruckbarBreite() const;
    double DruckbarHoehe() const;
    // Page set-up: the usable area inside the margins.
    void SeiteEinrichten(const Raender& raender);
    double DruckBreite = 0;
    double DruckHoehe = 0;

    void schrift(Schrift s);
    void linienbreite(int punkte) { linienbreite_ = punkte; }
    double textBreite(const QString& text) const;
    double textHoehe() const;  // the height of a line of the current font

    // Text with its top-left corner at (x, y).
    virtual void text(double x, double y, const QString& text);
    virtual void linie(double x1, double y1, double x2, double y2);
    virtual bool neueSeite();
    // Ends the document; false when the device failed.
    bool beenden();
    bool fehlgeschlagen() const { return fehler_; }

  private:
    bool malbereit();
    QPointF punkt(double x, double y) const;

    QPagedPaintDevice& geraet_;
    QPainter maler_;
    QFont schrift_;
    QFontMetricsF metrik_;  // of schrift_ on the device
    Raender raender_;
    int linienbreite_ = 1;
    bool fehler_ = false;
};

struct DruckOptionen {
    QString PrintName;  // left in the footer
    bool Druckdatum = true;
    bool Kommentar = true;
};

// The comment's lines, broken at a blank, "-", ",", ";" or "." (which stays at the line's
// end) where a line would grow wider than `breite`, hard where no such character is.
QStringList KommentarUmbrechen(const QString& text, double breite,
                                const std::function<double(const QString&)>& textBreite);

// Where the header of a page ends and the footer begins.
struct KopfMasse {
    double HeaderEndeY;
    double FooterAnfangY;
};
KopfMasse Header(Druckziel& ziel, const Druckquelle& quelle, const DruckOptionen& optionen,
                 int seitenNr, bool zeichnen = true);

// Whether a page inside these margins has room for the two heading rows and one record.
bool ZeilenPassen(Druckziel& ziel, const Druckquelle& quelle, const Raender& raender,
                  const DruckOptionen& optionen);

enum class DruckErgebnis { Gedruckt, ZuWenigZeilen, Fehlgeschlagen };

// Prints records bereich.start..bereich.stop of the source. `fortschritt` gets percent once
// per block. Nothing is drawn when a page has no room for a record row.
DruckErgebnis ReportTabelle(Druckziel& ziel, const Druckquelle& quelle, const Bereich& bereich,
                            const Raender& raender, const DruckOptionen& optionen,
                            const std::function<void(int)>& fortschritt);

}  // namespace orvo
