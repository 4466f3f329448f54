#pragma once
// The small dialog of a backup's compare and restore: a text above a table (the differing
// values, or the result per part), closed with Ok, or answered with Ok or Cancel.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <vector>

#include "backup/Backup.h"

namespace orvo {

class Geraet;

// The differences as a preview lists them, parts and items by the pages' names of the
// instrument `g`; and the heads of those columns.
std::vector<QStringList> UnterschiedZeilen(const Geraet& g, const std::vector<Unterschied>& liste);
QStringList UnterschiedSpalten();

class frm_Sicherung : public QDialog {
    Q_OBJECT
  public:
    // `frage`: Ok and Cancel, else Ok alone.
    frm_Sicherung(const QString& titel, const QString& text, const QStringList& spalten,
                  const std::vector<QStringList>& zeilen, bool frage, QWidget* parent);

    QLabel* lbl_Text;
    QTableWidget* grd_Sicherung;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;
};

}  // namespace orvo
