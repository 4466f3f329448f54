#pragma once
// The corrections page: per channel offset, scale and surface correction, and the auto
// power-off time; changes are written at once.
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "pages/corrections/Corrections.h"

namespace orvo {

class AlarmSeite;

class CorrectionsPage : public QWidget {
    Q_OBJECT
  public:
    // `alarm` is the window's alarm page: while it reads, the power-off box writes nothing.
    CorrectionsPage(Geraet& geraet, const AlarmSeite& alarm, QWidget* parent);

    // Rebuilds the channel blocks and reads them (each time the page is selected).
    void KorrekturSeiteLesen();
    int KorrKanalzahl() const { return static_cast<int>(bloecke_.size()); }

    struct Block {
        QWidget* rahmen;
        QLabel* lbl_KonfigKanal;
        QLabel *lbl_Offset, *lbl_Unit3, *lbl_Scale, *lbl_Surface;
        QLineEdit *txb_Offset, *txb_Scale, *txb_Surface;
    };
    Block& block(int i) { return bloecke_.at(static_cast<std::size_t>(i - 1)); }

    QLabel* lbl_Poff;
    QLineEdit* txb_Poff;
    QLabel* lbl_Poffminute;

  private:
    void blockAnlegen();
    void schreiben(QLineEdit* box, const std::function<KorrekturErgebnis()>& schreiber);

    KorrekturSeite seite_;
    const AlarmSeite& alarm_;
    QVBoxLayout* blockLayout_;
    std::vector<Block> bloecke_;
    bool schreibt_ = false;
};

}  // namespace orvo
