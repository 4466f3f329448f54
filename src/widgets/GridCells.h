#pragma once
// The cells of a grid as the pages fill and read them: a missing item is made on writing
// and reads as empty text.
#include <QTableWidget>

namespace orvo {

inline QTableWidgetItem* Zelle(QTableWidget* grid, int zeile, int spalte) {
    if (!grid->item(zeile, spalte)) grid->setItem(zeile, spalte, new QTableWidgetItem);
    return grid->item(zeile, spalte);
}

inline QString ZellText(const QTableWidget* grid, int zeile, int spalte) {
    const QTableWidgetItem* item = grid->item(zeile, spalte);
    return item ? item->text() : QString();
}

}  // namespace orvo
