#pragma once
// A PDF file drawn into memory and put in place of its file only once complete, by the
// program's safe save: a full disk or a failed write keeps the previous file as it was.
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <memory>

namespace orvo {

class PdfDatei {
  public:
    explicit PdfDatei(const QPageLayout& layout);
    PdfDatei(const PdfDatei&) = delete;
    PdfDatei& operator=(const PdfDatei&) = delete;

    // The device to draw on; the document must be ended before it is saved.
    QPdfWriter& pdf() { return *pdf_; }
    // Writes the document to `pfad`: 0, or the run-time error number of the failure.
    int speichern(const QString& pfad) const;

  private:
    QBuffer puffer_;
    std::unique_ptr<QPdfWriter> pdf_;
};

}  // namespace orvo
