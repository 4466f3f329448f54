#pragma once
// The open dialog: searches the bus, lists the instruments found as check boxes and opens
// one window per chosen instrument. It stays loaded (hidden) while instrument windows use
// the port, and then lists the kept result without searching again.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace orvo {

class frm_OrvoOeffnen : public QDialog {
    Q_OBJECT
  public:
    explicit frm_OrvoOeffnen(QWidget* parent = nullptr);
    ~frm_OrvoOeffnen() override;

    // Shows the dialog modally and opens the chosen instruments on OK.
    void Zeigen();
    // Forgets the last search (start of the program).
    static void SucheZuruecksetzen();

    QWidget* pic_Wait;
    QLabel* lbl_Wait;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;
    QWidget* pic_Orvos;
    QPushButton* btn_Suchen;
    std::vector<QCheckBox*> chk_Orvo;  // index j - 1 for box j

  protected:
    void showEvent(QShowEvent* event) override;
    // Cancel, Escape and the close box all unload the dialog.
    void reject() override;

  private:
    void Suchen();
    void ListeAufbauen();
    void Aktiviert();
    // OK: opens a window for every checked instrument.
    void Oeffnen();
    void warteanzeige(bool an);
    void entladen();

    bool ersteAnzeige_ = true;
};

}  // namespace orvo
