#pragma once
// The cells of a grid as the pages fill and read them: a missing item is made on writing
// and reads as empty text.
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace orvo {

inline QTableWidgetItem* Zelle(QTableWidget* grid, int zeile, int spalte) {
    if (!grid->item(zeile, spalte)) grid->setItem(zeile, spalte, new QTableWidgetItem);
    return grid->item(zeile, spalte);
}

inline QString ZellText(const QTableWidget* grid, int zeile, int spalte) {
    const QTableWidgetItem* item = grid->item(zeile, spalte);
    return item ? item->text() : QString();
}

// The width a column of numbers needs: its heading or its widest cell, with a margin. The
// cells are measured sign by sign (without kerning, which only narrows a number): shaping a
// hundred cells as text took longer than reading them from the instrument.
inline int ZahlenSpaltenBreite(const QTableWidget* grid, int spalte) {
    constexpr int Rand = 16;
    const QTableWidgetItem* kopf = grid->horizontalHeaderItem(spalte);
    int breite = kopf ? grid->horizontalHeader()->fontMetrics().horizontalAdvance(kopf->text()) : 0;
    const QFontMetrics masse = grid->fontMetrics();
    for (int zeile = 0; zeile < grid->rowCount(); ++zeile) {
        int b = 0;
        for (const QChar zeichen : ZellText(grid, zeile, spalte))
            b += masse.horizontalAdvance(zeichen);
        breite = std::max(breite, b);
    }
    return breite + Rand;
}

}  // namespace orvo
