/*
 * Runs a FlottenLauf one instrument at a time inside a modal window. Ausfuehren queues the first
 * step and enters the modal loop. Each step runs one instrument under the hourglass, adds its
 * result row and queues the next, so the event loop runs between instruments. When the run reports
 * no more work, ende writes the counts and turns Cancel into Close; until then, reject only asks
 * the run to stop.
 */
#include "app/FleetProgress.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "widgets/DialogSupport.h"

namespace orvo {
namespace {

QString geraetText(const FlottenGeraet& g) {
    QString text = g.Titel();
    // A type id of 0 shows only the title, without type and serial.
    if (g.typId != 0)
        text += QStringLiteral(": ") + g.typText + QStringLiteral(", ") + Text(919) +
                QLatin1Char(' ') + g.SerienNummer();
    return text;
}

}  // namespace

frm_FlottenFortschritt::frm_FlottenFortschritt(const QString& titel, FlottenLauf& lauf,
                                               QWidget* parent, Details details)
    : QDialog(parent),
      lbl_InArbeit(new QLabel(this)),
      pgb_Fortschritt(new QProgressBar(this)),
      grd_Ergebnisse(new QTableWidget(0, 3, this)),
      btn_Abbrechen(new QPushButton(Text(201), this)),
      lauf_(lauf),
      details_(std::move(details)) {
    setObjectName(QStringLiteral("frm_FlottenFortschritt"));
    setWindowTitle(titel);
    lbl_InArbeit->setObjectName(QStringLiteral("lbl_InArbeit"));
    lbl_InArbeit->setWordWrap(true);
    pgb_Fortschritt->setObjectName(QStringLiteral("pgb_Fortschritt"));
    pgb_Fortschritt->setRange(0, static_cast<int>(lauf_.geraete().size()));
    pgb_Fortschritt->setValue(0);
    grd_Ergebnisse->setObjectName(QStringLiteral("grd_Ergebnisse"));
    grd_Ergebnisse->setHorizontalHeaderLabels({EigenerTextVon(EigenerText::SpalteGeraet),
                                               EigenerTextVon(EigenerText::SpalteErgebnis),
                                               EigenerTextVon(EigenerText::SpalteDetails)});
    grd_Ergebnisse->verticalHeader()->hide();
    grd_Ergebnisse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Ergebnisse->setWordWrap(false);
    grd_Ergebnisse->horizontalHeader()->setStretchLastSection(true);
    btn_Abbrechen->setObjectName(QStringLiteral("btn_Abbrechen"));
    connect(btn_Abbrechen, &QPushButton::clicked, this, &frm_FlottenFortschritt::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_InArbeit);
    layout->addWidget(pgb_Fortschritt);
    layout->addWidget(grd_Ergebnisse, 1);
    layout->addLayout(knoepfe);
    resize(760, 420);
}

void frm_FlottenFortschritt::Ausfuehren() {
    // Queued before the modal loop starts, so the first step runs inside that loop.
    QTimer::singleShot(0, this, &frm_FlottenFortschritt::schritt);
    ModalAusfuehren(*this);
}

void frm_FlottenFortschritt::reject() {
    // Once the run is over, Close and Escape end the window as usual.
    if (fertig_) {
        QDialog::reject();
        return;
    }
    // Only between two instruments does a click get here: the next step ends the run.
    lauf_.Abbrechen();
    // Disabled so that the run is asked to stop only once; ende enables the button again as Close.
    btn_Abbrechen->setEnabled(false);
}

void frm_FlottenFortschritt::schritt() {
    if (!lauf_.weiter()) {
        ende();
        return;
    }
    const FlottenGeraet g = lauf_.naechstes();
    lbl_InArbeit->setText(EigenerTextVon(EigenerText::InArbeit).arg(geraetText(g)));
    // Painted now, because the step below holds the thread until the instrument is done.
    lbl_InArbeit->repaint();
    FlottenErgebnis e;
    {
        Sanduhr sanduhr;
        e = lauf_.Schritt();
    }
    const int zeile = grd_Ergebnisse->rowCount();
    grd_Ergebnisse->insertRow(zeile);
    // Without a details function, the column shows the result's own text.
    const QString texte[] = {geraetText(g), ArtText(e.art), details_ ? details_(e) : e.text};
    for (int spalte = 0; spalte < 3; ++spalte) {
        auto* item = new QTableWidgetItem(texte[spalte]);
        item->setToolTip(texte[spalte]);
        // Failed results show in dark red across the whole row.
        if (e.art == FlottenErgebnis::Art::Gescheitert) item->setForeground(Qt::darkRed);
        grd_Ergebnisse->setItem(zeile, spalte, item);
    }
    grd_Ergebnisse->resizeColumnToContents(0);
    grd_Ergebnisse->resizeColumnToContents(1);
    grd_Ergebnisse->scrollToBottom();
    // Rows are only ever appended, so the row count after this one is the number of instruments
    // done.
    pgb_Fortschritt->setValue(zeile + 1);
    // Back to the event loop between two instruments, so that Cancel is heard.
    QTimer::singleShot(0, this, &frm_FlottenFortschritt::schritt);
}

void frm_FlottenFortschritt::ende() {
    fertig_ = true;
    int anzahl[3] = {0, 0, 0};
    // The kind of each result is the index of its counter, so the three counts reach the text in
    // the enum's order.
    for (const FlottenErgebnis& e : lauf_.ergebnisse()) ++anzahl[static_cast<int>(e.art)];
    QString text =
        EigenerTextVon(EigenerText::FlotteFertig).arg(anzahl[0]).arg(anzahl[1]).arg(anzahl[2]);
    if (lauf_.abgebrochen())
        text += QLatin1Char(' ') + EigenerTextVon(EigenerText::FlotteAbgebrochen)
                                       .arg(lauf_.geraete().size() - lauf_.ergebnisse().size());
    lbl_InArbeit->setText(text);
    btn_Abbrechen->setText(EigenerTextVon(EigenerText::SchliessenKnopf));
    btn_Abbrechen->setEnabled(true);
}

}  // namespace orvo
