#pragma once
// Typing into a grid as into a spreadsheet: a key starts editing the current cell, Enter
// takes the value and goes down to the next row, Tab along the row.
class QAbstractItemDelegate;
class QTableWidget;

namespace orvo {

// Installs the editing on the grid and returns its delegate, whose closeEditor signal tells
// that a typed value has been taken. `bearbeitbar` switches typing on and off.
QAbstractItemDelegate* ZeilenweiseEingeben(QTableWidget& grid);
void EingabeErlauben(QTableWidget& grid, bool bearbeitbar);

}  // namespace orvo
