#pragma once
// The trend tab of an instrument window: the values the poll reads, drawn as they come (one
// strip per channel), the statistics of the span in view, and the recording into a CSV
// file. It takes readings from the window; it sends no request of its own.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <memory>

#include "base/OwnTexts.h"
#include "trend/CsvRecording.h"
#include "trend/TrendChart.h"

namespace orvo {

class TrendPage : public QWidget {
    Q_OBJECT
  public:
    // `intervallMs`: the time between readings; a few of them without one is a gap.
    TrendPage(int intervallMs, QWidget* parent);
    ~TrendPage() override;

    // Starts taking readings of these channels; `titel` heads the page's messages and
    // `vorschlag` is the name proposed for a recording.
    void starten(std::vector<TrendKanal> kanaele, const QString& titel, const QString& vorschlag);
    bool laeuft() const { return verlauf_ != nullptr; }
    int kanalzahl() const { return laeuft() ? verlauf_->kanalzahl() : 0; }
    void zeileNehmen(const TrendZeile& zeile);
    void grenzenSetzen(std::vector<TrendGrenzen> grenzen);
    // The instrument stopped answering: a running recording ends with its file in place.
    // The note for the status, empty when nothing was recorded.
    QString instrumentVerloren();
    // The instrument answers again: a new recording may start.
    void instrumentWieder();

    // Modest, so that the window does not grow for the chart; it takes the room there is.
    QSize sizeHint() const override { return {420, 300}; }

    const Verlauf* verlauf() const { return verlauf_.get(); }
    bool nimmtAuf() const { return aufzeichnung_ != nullptr; }
    // Starts a recording into `pfad` (the record button asks for it); false after a
    // message.
    bool aufzeichnen(const QString& pfad);
    // Ends the recording; its file is in place.
    void stoppen();

    QPushButton* btn_TrendPause;
    QComboBox* cbo_TrendSpanne;
    QCheckBox* chk_TrendAutoskala;
    QPushButton* btn_TrendAufzeichnen;
    QPushButton* btn_TrendStopp;
    TrendChart* pic_Trend;
    QTableWidget* grd_TrendStatistik;
    QLabel* lbl_TrendStatus;

  private:
    void knoepfeSetzen();
    void statistikZeigen();
    void ansichtGeaendert();
    // Ends the recording and says how with `text` (AufzeichnungBeendet or ...Verloren).
    QString beenden(EigenerText text);

    std::unique_ptr<Verlauf> verlauf_;
    std::unique_ptr<CsvAufzeichnung> aufzeichnung_;
    QString titel_;
    QString vorschlag_;
    bool verloren_ = false;
};

}  // namespace orvo
