/*
 * Makes Enter in a grid's cell editor work like a spreadsheet. An event filter on the delegate's
 * editors commits the value, closes the editor and moves down one row. `ZeilenweiseEingeben`
 * installs that delegate, owned by the grid, and `EingabeErlauben` picks the actions that start
 * editing.
 */
#include "widgets/GridEntry.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace orvo {
namespace {

class NachUntenDelegate : public QStyledItemDelegate {
  public:
    explicit NachUntenDelegate(QTableWidget& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        auto* editor = qobject_cast<QWidget*>(objekt);
        if (editor && ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            // Both the main Return key and the keypad Enter key are handled.
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                // Commit comes first so the item holds the value before closeEditor tells
                // listeners it was taken.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                const int zeile = grid_.currentRow() + 1;
                // On the last row the cursor stays where it is.
                if (zeile < grid_.rowCount()) grid_.setCurrentCell(zeile, grid_.currentColumn());
                // Returning true swallows the key, so the base delegate does not handle it a
                // second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objekt, ereignis);
    }

  private:
    QTableWidget& grid_;
};

}  // namespace

QAbstractItemDelegate* ZeilenweiseEingeben(QTableWidget& grid) {
    auto* delegate = new NachUntenDelegate(grid);
    grid.setItemDelegate(delegate);
    grid.setTabKeyNavigation(true);
    return delegate;
}

void EingabeErlauben(QTableWidget& grid, bool bearbeitbar) {
    grid.setEditTriggers(bearbeitbar ? QAbstractItemView::DoubleClicked |
                                           QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

}  // namespace orvo
