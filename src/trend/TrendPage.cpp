/*
 * Builds the trend tab's controls and ties them to the chart, the statistics table and the CSV
 * recording. starten creates the series once; from then on each zeileNehmen appends a reading,
 * passes it to an open recording, redraws the chart and refreshes the statistics of the span in
 * view. Recording can start only while the page runs, the instrument is present and no recording
 * is open, and knoepfeSetzen applies that to the buttons after each change of these states. The
 * page owns the series and lends the chart a pointer to it.
 */
#include "trend/TrendPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

#include "base/Globales.h"
#include "base/Messages.h"
#include "widgets/FileDialogs.h"

namespace orvo {
namespace {

// The spans offered, in ms; 0 shows every reading.
constexpr qint64 Spannen[] = {60'000, 600'000, 3'600'000, 28'800'000, 86'400'000, 0};

// Spans under an hour show in minutes and the others in hours: 600'000 ms gives "10 min" and
// 28'800'000 ms gives "8 h".
QString spannenText(qint64 ms) {
    if (ms == 0) return EigenerTextVon(EigenerText::TrendAlles);
    return ms < 3'600'000 ? QStringLiteral("%1 min").arg(ms / 60'000)
                          : QStringLiteral("%1 h").arg(ms / 3'600'000);
}

}  // namespace

// The chart gets four reading intervals as the pause that counts as a gap: with readings every 800
// ms, a step over 3'200 ms breaks the line.
TrendPage::TrendPage(int intervallMs, QWidget* parent)
    : QWidget(parent),
      btn_TrendPause(new QPushButton(EigenerTextVon(EigenerText::TrendAnhalten), this)),
      cbo_TrendSpanne(new QComboBox(this)),
      chk_TrendAutoskala(new QCheckBox(EigenerTextVon(EigenerText::TrendAutoskala), this)),
      btn_TrendAufzeichnen(new QPushButton(EigenerTextVon(EigenerText::TrendAufzeichnen), this)),
      btn_TrendStopp(new QPushButton(EigenerTextVon(EigenerText::TrendStopp), this)),
      pic_Trend(new TrendChart(4LL * intervallMs, this)),
      grd_TrendStatistik(new QTableWidget(0, 4, this)),
      lbl_TrendStatus(new QLabel(EigenerTextVon(EigenerText::TrendHinweis), this)) {
    setObjectName(QStringLiteral("TrendPage"));
    for (auto [w, name] : {std::pair<QWidget*, const char*>{btn_TrendPause, "btn_TrendPause"},
                           {cbo_TrendSpanne, "cbo_TrendSpanne"},
                           {chk_TrendAutoskala, "chk_TrendAutoskala"},
                           {btn_TrendAufzeichnen, "btn_TrendAufzeichnen"},
                           {btn_TrendStopp, "btn_TrendStopp"},
                           {pic_Trend, "pic_Trend"},
                           {grd_TrendStatistik, "grd_TrendStatistik"},
                           {lbl_TrendStatus, "lbl_TrendStatus"}})
        w->setObjectName(QLatin1String(name));
    for (qint64 ms : Spannen) cbo_TrendSpanne->addItem(spannenText(ms), ms);
    // Index 1 is the ten-minute span, and the constructor sets the chart to the same Spannen[1] at
    // its end, so the combo and the chart agree from the start.
    cbo_TrendSpanne->setCurrentIndex(1);
    chk_TrendAutoskala->setChecked(true);
    grd_TrendStatistik->setHorizontalHeaderLabels(
        {EigenerTextVon(EigenerText::TrendKanal), EigenerTextVon(EigenerText::TrendMinimum),
         EigenerTextVon(EigenerText::TrendMaximum), EigenerTextVon(EigenerText::TrendMittel)});
    grd_TrendStatistik->verticalHeader()->hide();
    grd_TrendStatistik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_TrendStatistik->setSelectionMode(QAbstractItemView::NoSelection);
    grd_TrendStatistik->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grd_TrendStatistik->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    lbl_TrendStatus->setWordWrap(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_TrendPause);
    knoepfe->addWidget(new QLabel(EigenerTextVon(EigenerText::TrendSpanne), this));
    knoepfe->addWidget(cbo_TrendSpanne);
    knoepfe->addWidget(chk_TrendAutoskala);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_TrendAufzeichnen);
    knoepfe->addWidget(btn_TrendStopp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(knoepfe);
    layout->addWidget(pic_Trend, 1);
    layout->addWidget(grd_TrendStatistik);
    layout->addWidget(lbl_TrendStatus);

    // Toggling follow goes through ansichtGeaendert, so the pause button's text and the statistics
    // change with it.
    connect(btn_TrendPause, &QPushButton::clicked, this, [this] {
        pic_Trend->folgenSetzen(!pic_Trend->folgt());
        ansichtGeaendert();
    });
    // activated fires only on a user's choice and not on setCurrentIndex, so ansichtGeaendert
    // setting the index does not come back here.
    connect(cbo_TrendSpanne, &QComboBox::activated, this, [this](int i) {
        pic_Trend->breiteSetzen(cbo_TrendSpanne->itemData(i).toLongLong());
        statistikZeigen();
    });
    connect(chk_TrendAutoskala, &QCheckBox::toggled, pic_Trend, &TrendChart::autoskalaSetzen);
    connect(pic_Trend, &TrendChart::ansichtGeaendert, this, &TrendPage::ansichtGeaendert);
    connect(btn_TrendAufzeichnen, &QPushButton::clicked, this, [this] {
        const auto pfad = dateiDialoge().Speichern(
            window(), EigenerTextVon(EigenerText::TrendAufzeichnen).remove(QStringLiteral("...")),
            EigenerTextVon(EigenerText::CsvFilter), vorschlag_);
        // The record button's conditions are checked again once the dialog returns, because the
        // page may have lost the means to record while the dialog was open. A cancelled dialog
        // gives no path.
        if (pfad && laeuft() && !verloren_ && !nimmtAuf()) aufzeichnen(*pfad);
    });
    connect(btn_TrendStopp, &QPushButton::clicked, this, &TrendPage::stoppen);
    pic_Trend->breiteSetzen(Spannen[1]);
    knoepfeSetzen();
}

TrendPage::~TrendPage() = default;

void TrendPage::starten(std::vector<TrendKanal> kanaele, const QString& titel,
                        const QString& vorschlag) {
    titel_ = titel;
    vorschlag_ = vorschlag;
    // Each call updates the title and the proposed name, but only the first call creates the
    // series and the table rows.
    if (laeuft()) return;
    verlauf_ = std::make_unique<Verlauf>(std::move(kanaele));
    pic_Trend->verlaufSetzen(verlauf_.get());
    grd_TrendStatistik->setRowCount(verlauf_->kanalzahl());
    for (int k = 0; k < verlauf_->kanalzahl(); ++k) {
        grd_TrendStatistik->setItem(
            k, 0,
            new QTableWidgetItem(CsvSpalte(verlauf_->kanaele()[static_cast<std::size_t>(k)])));
        for (int spalte = 1; spalte < 4; ++spalte)
            grd_TrendStatistik->setItem(k, spalte, new QTableWidgetItem(QStringLiteral("---")));
    }
    // The table's height is fixed to its header, its frame and every channel row, so it shows all
    // channels without scrolling and leaves the remaining room to the chart.
    int hoehe = grd_TrendStatistik->horizontalHeader()->sizeHint().height() +
                2 * grd_TrendStatistik->frameWidth();
    for (int k = 0; k < verlauf_->kanalzahl(); ++k) hoehe += grd_TrendStatistik->rowHeight(k);
    grd_TrendStatistik->setFixedHeight(hoehe);
    knoepfeSetzen();
}

void TrendPage::zeileNehmen(const TrendZeile& zeile) {
    // Rows the series refuses reach neither the recording nor the chart. These are rows not after
    // the last one, or rows too far after the first.
    if (!laeuft() || !verlauf_->anhaengen(zeile)) return;
    if (aufzeichnung_) {
        if (aufzeichnung_->zeile(zeile)) {
            lbl_TrendStatus->setText(EigenerTextVon(EigenerText::AufzeichnungLaeuft)
                                         .arg(aufzeichnung_->pfad())
                                         .arg(aufzeichnung_->zeilen()));
        } else {
            // Told once; the box's event loop may bring the next reading, which finds the
            // recording over.
            const auto ende = std::move(aufzeichnung_);
            lbl_TrendStatus->setText(EigenerTextVon(EigenerText::AufzeichnungBeendet)
                                         .arg(ende->pfad())
                                         .arg(ende->zeilen()));
            knoepfeSetzen();
            Meldung(
                EigenerTextVon(EigenerText::AufzeichnungFehler).arg(ende->pfad(), ende->fehler()),
                MessageIcon::Warning, titel_);
            return;
        }
    }
    // The per-channel scan of the span is done only while the page is visible.
    pic_Trend->nachziehen();
    if (isVisible()) statistikZeigen();
}

void TrendPage::grenzenSetzen(std::vector<TrendGrenzen> grenzen) {
    pic_Trend->grenzenSetzen(std::move(grenzen));
}

bool TrendPage::aufzeichnen(const QString& pfad) {
    QString fehler;
    // This needs a started page, because verlauf_ is dereferenced here.
    auto neu = CsvAufzeichnung::beginnen(pfad, verlauf_->kanaele(), fehler);
    if (!neu) {
        Meldung(EigenerTextVon(EigenerText::AufzeichnungUnmoeglich).arg(pfad, fehler),
                MessageIcon::Warning, titel_);
        return false;
    }
    aufzeichnung_ = std::move(neu);
    lbl_TrendStatus->setText(
        EigenerTextVon(EigenerText::AufzeichnungLaeuft).arg(aufzeichnung_->pfad()).arg(0));
    knoepfeSetzen();
    return true;
}

QString TrendPage::beenden(EigenerText text) {
    if (!aufzeichnung_) return {};
    // The recording is moved out first, so nimmtAuf() is already false when knoepfeSetzen and the
    // message run.
    const auto ende = std::move(aufzeichnung_);
    const bool gut = ende->beenden();
    const QString notiz = EigenerTextVon(text).arg(ende->pfad()).arg(ende->zeilen());
    lbl_TrendStatus->setText(notiz);
    knoepfeSetzen();
    if (!gut)
        Meldung(EigenerTextVon(EigenerText::AufzeichnungFehler).arg(ende->pfad(), ende->fehler()),
                MessageIcon::Warning, titel_);
    // The returned note is empty when no recording was open.
    return notiz;
}

void TrendPage::stoppen() {
    beenden(EigenerText::AufzeichnungBeendet);
}

QString TrendPage::instrumentVerloren() {
    // verloren_ is set before beenden, so the knoepfeSetzen inside beenden already disables
    // recording. The call after it covers the case without a recording, where beenden returns
    // before touching the buttons.
    verloren_ = true;
    const QString notiz = beenden(EigenerText::AufzeichnungVerloren);
    knoepfeSetzen();
    return notiz;
}

void TrendPage::instrumentWieder() {
    verloren_ = false;
    knoepfeSetzen();
}

void TrendPage::knoepfeSetzen() {
    btn_TrendAufzeichnen->setEnabled(laeuft() && !verloren_ && !nimmtAuf());
    btn_TrendStopp->setEnabled(nimmtAuf());
    btn_TrendPause->setText(EigenerTextVon(pic_Trend->folgt() ? EigenerText::TrendAnhalten
                                                              : EigenerText::TrendFortsetzen));
}

void TrendPage::ansichtGeaendert() {
    // A chart width the combo does not offer gives index -1, and the combo then shows no span.
    const int i = cbo_TrendSpanne->findData(pic_Trend->breite());
    cbo_TrendSpanne->setCurrentIndex(i);
    knoepfeSetzen();
    statistikZeigen();
}

void TrendPage::statistikZeigen() {
    if (!laeuft()) return;
    for (int k = 0; k < verlauf_->kanalzahl(); ++k) {
        const Statistik s = SpannenStatistik(*verlauf_, k, pic_Trend->spanne());
        const int dezimalen = verlauf_->kanaele()[static_cast<std::size_t>(k)].dezimalen;
        // A channel with no valued reading in the span shows "---" in its cells. The mean gets one
        // decimal more than the channel: with 2 decimals, min and max show 2 and the mean shows 3.
        const auto text = [&](double w, int stellen) {
            return s.anzahl == 0 ? QStringLiteral("---") : Dezimalzahl(w, stellen);
        };
        grd_TrendStatistik->item(k, 1)->setText(text(s.min, dezimalen));
        grd_TrendStatistik->item(k, 2)->setText(text(s.max, dezimalen));
        grd_TrendStatistik->item(k, 3)->setText(text(s.mittel, dezimalen + 1));
    }
}

}  // namespace orvo
