/*
 * The writer draws into a buffer opened at construction, and speichern passes the buffer's bytes
 * to DateiSchreiben in one piece.
 */
#include "print/PdfFile.h"

#include "base/TextFiles.h"

namespace orvo {

PdfDatei::PdfDatei(const QPageLayout& layout) {
    puffer_.open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(&puffer_);
    pdf_->setPageLayout(layout);
}

int PdfDatei::speichern(const QString& pfad) const {
    return DateiSchreiben(pfad, puffer_.data());
}

}  // namespace orvo
