#pragma once
// The progress window of a fleet run: the instrument in work, a row with the result of each
// instrument done, and Cancel, which lets the instrument in work finish and begins no other.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "fleet/Fleet.h"

namespace orvo {

class frm_FlottenFortschritt : public QDialog {
    Q_OBJECT
  public:
    // `details`: the details column of a result (its text unless given).
    using Details = std::function<QString(const FlottenErgebnis&)>;
    frm_FlottenFortschritt(const QString& titel, FlottenLauf& lauf, QWidget* parent,
                           Details details = {});

    // Shows the window and runs the work to its end or its cancel; closed by the user.
    void Ausfuehren();

    QLabel* lbl_InArbeit;
    QProgressBar* pgb_Fortschritt;
    QTableWidget* grd_Ergebnisse;
    QPushButton* btn_Abbrechen;  // Cancel while it runs, Close after

  protected:
    void reject() override;

  private:
    void schritt();
    void ende();

    FlottenLauf& lauf_;
    Details details_;
    bool fertig_ = false;
};

}  // namespace orvo
