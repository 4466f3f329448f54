/*
 * Lists the instruments on the bus and runs fleet actions on the rows the user selects.
 * Aktualisieren opens the port if it is not yet held, searches the bus and adds one row per
 * instrument found. zeileLesen then reads the rows one after another on the bus thread: each
 * completion shows its row and starts the next, and a BusTransfer lives until the last row is
 * read. The actions build a FlottenLauf over the chosen instruments and show it in
 * frm_FlottenFortschritt; restore first reads every instrument, shows one preview and writes only
 * after the preview is accepted.
 */
#include "app/FleetWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

#include "app/FleetProgress.h"
#include "base/Clock.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramState.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "bus/InstrumentSearch.h"
#include "bus/PortConfig.h"
#include "fleet/FleetOperations.h"
#include "widgets/DialogSupport.h"
#include "widgets/FileDialogs.h"
#include "window/BackupDialog.h"
#include "window/BackupMenu.h"

namespace orvo {
namespace {

// Each row's first item keeps the index of its entry in zeilen_, so a row still finds its data
// after the user sorts the table.
constexpr int IndexRolle = Qt::UserRole;
constexpr int ZustandSpalte = 8;  // of UebersichtSpalten

// A dialog's title: the button's text without its accelerator and dots.
QString titelVon(EigenerText text) {
    // Example: "&Back up..." becomes "Back up": the access-key mark goes first, then every
    // trailing dot.
    QString titel = EigenerTextVon(text).remove(QLatin1Char('&'));
    while (titel.endsWith(QLatin1Char('.'))) titel.chop(1);
    return titel;
}

// An instrument in a table of results: address, type and serial number.
QString geraetZelle(const FlottenGeraet& g) {
    return QStringLiteral("%1 (%2, %3)").arg(g.adresse).arg(g.typText, g.SerienNummer());
}

// The details of a comparison: the parts that differ and how many values, or that none do.
QString vergleichDetails(const FlottenErgebnis& e) {
    // Any result other than Erledigt keeps its own text.
    if (e.art != FlottenErgebnis::Art::Erledigt) return e.text;
    if (e.unterschiede.empty())
        return EigenerTextVon(EigenerText::KeineUnterschiede) + QStringLiteral(" (") + e.text +
               QLatin1Char(')');
    QStringList teile;
    // Each part is named once, in the order of its first difference.
    for (const Unterschied& u : e.unterschiede)
        if (!teile.contains(TeilText(u.teil))) teile << TeilText(u.teil);
    return EigenerTextVon(EigenerText::UnterschiedeAnzahl).arg(e.unterschiede.size()) +
           QStringLiteral(": ") + teile.join(QStringLiteral(", "));
}

}  // namespace

frm_Busuebersicht::frm_Busuebersicht(QWidget* parent)
    : QDialog(parent),
      grd_Uebersicht(new QTableWidget(0, static_cast<int>(UebersichtSpalten().size()), this)),
      pgb_Lesen(new QProgressBar(this)),
      lbl_Zustand(new QLabel(this)),
      btn_Aktualisieren(
          Knopf(EigenerTextVon(EigenerText::UebersichtAktualisieren), "btn_Aktualisieren", this)),
      btn_UhrenStellen(
          Knopf(EigenerTextVon(EigenerText::UhrenStellenKnopf), "btn_UhrenStellen", this)),
      btn_Sichern(Knopf(EigenerTextVon(EigenerText::FlotteSichernKnopf), "btn_Sichern", this)),
      btn_Vergleichen(
          Knopf(EigenerTextVon(EigenerText::FlotteVergleichenKnopf), "btn_Vergleichen", this)),
      btn_Wiederherstellen(Knopf(EigenerTextVon(EigenerText::FlotteWiederherstellenKnopf),
                                 "btn_Wiederherstellen", this)),
      btn_CsvExport(Knopf(EigenerTextVon(EigenerText::CsvExportierenKnopf), "btn_CsvExport", this)),
      btn_Schliessen(Knopf(EigenerTextVon(EigenerText::SchliessenKnopf), "btn_Schliessen", this)) {
    // The flag stays set for the window's whole life; the destructor clears it.
    UebersichtOffen = true;
    setObjectName(QStringLiteral("frm_Busuebersicht"));
    setWindowTitle(EigenerTextVon(EigenerText::UebersichtTitel));
    grd_Uebersicht->setObjectName(QStringLiteral("grd_Uebersicht"));
    grd_Uebersicht->setHorizontalHeaderLabels(UebersichtSpalten());
    grd_Uebersicht->verticalHeader()->hide();
    grd_Uebersicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Uebersicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Uebersicht->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorted by the first column from the start; rows keep their data through IndexRolle, not
    // through their position.
    grd_Uebersicht->setSortingEnabled(true);
    grd_Uebersicht->sortByColumn(0, Qt::AscendingOrder);
    grd_Uebersicht->horizontalHeader()->setStretchLastSection(true);
    pgb_Lesen->setObjectName(QStringLiteral("pgb_Lesen"));
    lbl_Zustand->setObjectName(QStringLiteral("lbl_Zustand"));

    connect(btn_Aktualisieren, &QPushButton::clicked, this, &frm_Busuebersicht::Aktualisieren);
    connect(btn_UhrenStellen, &QPushButton::clicked, this, &frm_Busuebersicht::uhrenStellen);
    connect(btn_Sichern, &QPushButton::clicked, this, &frm_Busuebersicht::sichern);
    connect(btn_Vergleichen, &QPushButton::clicked, this, &frm_Busuebersicht::vergleichen);
    connect(btn_Wiederherstellen, &QPushButton::clicked, this,
            &frm_Busuebersicht::wiederherstellen);
    connect(btn_CsvExport, &QPushButton::clicked, this, &frm_Busuebersicht::csvExportieren);
    connect(btn_Schliessen, &QPushButton::clicked, this, &frm_Busuebersicht::reject);
    connect(grd_Uebersicht, &QTableWidget::itemSelectionChanged, this,
            &frm_Busuebersicht::knoepfeSetzen);

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {btn_Aktualisieren, btn_UhrenStellen, btn_Sichern, btn_Vergleichen,
                           btn_Wiederherstellen, btn_CsvExport})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Schliessen);
    auto* zustand = new QHBoxLayout;
    zustand->addWidget(lbl_Zustand, 1);
    zustand->addWidget(pgb_Lesen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grd_Uebersicht, 1);
    layout->addLayout(zustand);
    layout->addLayout(knoepfe);
    resize(1200, 520);
    // With no rows and no selection, only Refresh and Close can be enabled here.
    knoepfeSetzen();
}

frm_Busuebersicht::~frm_Busuebersicht() {
    UebersichtOffen = false;
}

void frm_Busuebersicht::reject() {
    // A row on the bus thread comes back first; the window closes then.
    if (liest()) {
        // schliessen_ makes zeileLesen stop at its next call, and lesenBeendet then closes the
        // window.
        schliessen_ = true;
        btn_Schliessen->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void frm_Busuebersicht::knoepfeSetzen() {
    const bool frei = !liest();
    // The actions need a selection and an idle bus; the export needs at least one row.
    const bool gewaehlt = frei && grd_Uebersicht->selectionModel()->hasSelection();
    btn_Aktualisieren->setEnabled(frei);
    for (QPushButton* k : {btn_UhrenStellen, btn_Sichern, btn_Vergleichen, btn_Wiederherstellen})
        k->setEnabled(gewaehlt);
    btn_CsvExport->setEnabled(frei && grd_Uebersicht->rowCount() > 0);
}

void frm_Busuebersicht::Aktualisieren() {
    if (liest()) return;
    grd_Uebersicht->setRowCount(0);
    zeilen_.clear();
    pgb_Lesen->setValue(0);
    // The port is opened once and then held. A negative status is a bus error: it is shown with
    // its text, and no search runs.
    if (!SchnittstelleBelegt) {
        const std::int16_t status = PortOeffnen(ComPort);
        if (status < 0) {
            Meldung(Text(718) + QStringLiteral(": ") + BusFehlerText(status), MessageIcon::Error,
                    windowTitle());
            return;
        }
        SchnittstelleBelegt = true;
    }
    lbl_Zustand->setText(Text(22) + QString::number(ComPort));
    // Painted now, since the search below holds the thread.
    lbl_Zustand->repaint();
    int n = 0;
    {
        Sanduhr sanduhr;
        n = BusDurchsuchen();
    }
    lbl_Zustand->clear();
    // A negative count is a bus error code; otherwise, finding no instrument gives the plain
    // notice.
    if (n < 0 || AnzahlGefunden <= 0) {
        Meldung(n < 0 ? BusFehlerText(static_cast<std::int16_t>(n)) : Text(710),
                MessageIcon::Information, windowTitle());
        knoepfeSetzen();
        return;
    }
    for (const FlottenGeraet& g : GefundeneFlotte()) {
        UebersichtZeile z;
        z.geraet = g;
        zeilen_.push_back(z);
    }
    // Sorting is off while the rows are filled, so the table does not move a row between its
    // setItem and the zeileZeigen of the same index.
    grd_Uebersicht->setSortingEnabled(false);
    grd_Uebersicht->setRowCount(static_cast<int>(zeilen_.size()));
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        auto* erste = new QTableWidgetItem;
        // The first item holds the index before zeileZeigen runs, because that index is how
        // zeileZeigen finds the row.
        erste->setData(IndexRolle, static_cast<int>(i));
        grd_Uebersicht->setItem(static_cast<int>(i), 0, erste);
        zeileZeigen(i);
        // The state column says the row is being read until its read comes back.
        grd_Uebersicht->item(static_cast<int>(i), ZustandSpalte)
            ->setText(EigenerTextVon(EigenerText::ZeileWirdGelesen));
    }
    grd_Uebersicht->setSortingEnabled(true);
    pgb_Lesen->setRange(0, static_cast<int>(zeilen_.size()));
    // The poll keeps off the bus until every row is read.
    transfer_ = std::make_unique<BusTransfer>();
    knoepfeSetzen();
    zeileLesen(0);
}

void frm_Busuebersicht::zeileLesen(std::size_t i) {
    // Past the last row, or when the window waits to close, the chain stops.
    if (i >= zeilen_.size() || schliessen_) {
        lesenBeendet();
        return;
    }
    // Shared by both callbacks: the bus thread fills it, and the completion copies it into
    // zeilen_.
    auto ergebnis = std::make_shared<UebersichtZeile>();
    bus().imHintergrund([g = zeilen_[i].geraet, ergebnis](Bus&) { *ergebnis = ZeileLesen(g); },
                        [fenster = QPointer<frm_Busuebersicht>(this), i, ergebnis] {
                            // The QPointer is null once the window is gone, and the completion
                            // then does nothing.
                            if (!fenster) return;
                            fenster->zeilen_[i] = *ergebnis;
                            fenster->zeileZeigen(i);
                            fenster->pgb_Lesen->setValue(static_cast<int>(i + 1));
                            // The next row is read only after this one is shown, so this chain
                            // keeps one read at a time.
                            fenster->zeileLesen(i + 1);
                        });
}

void frm_Busuebersicht::zeileZeigen(std::size_t i) {
    int zeile = -1;
    // Rows may be sorted, so the row is found by its stored index; if no row matches, there is
    // nothing to do.
    for (int r = 0; r < grd_Uebersicht->rowCount() && zeile < 0; ++r)
        if (grd_Uebersicht->item(r, 0)->data(IndexRolle).toInt() == static_cast<int>(i)) zeile = r;
    if (zeile < 0) return;
    const bool sortiert = grd_Uebersicht->isSortingEnabled();
    // With sorting on, each changed cell could re-sort the table and move the row under the loop;
    // the previous setting comes back afterwards.
    grd_Uebersicht->setSortingEnabled(false);
    const QVariantList werte = ZeilenWerte(zeilen_[i]);
    for (int c = 0; c < werte.size(); ++c) {
        QTableWidgetItem* item = grd_Uebersicht->item(zeile, c);
        if (!item) {
            item = new QTableWidgetItem;
            grd_Uebersicht->setItem(zeile, c, item);
        }
        item->setData(Qt::DisplayRole, werte[c]);
        item->setToolTip(werte[c].toString());
        // Any status other than Ok colours every cell of the row dark red.
        if (zeilen_[i].status != BusStatus::Ok) item->setForeground(Qt::darkRed);
    }
    grd_Uebersicht->setSortingEnabled(sortiert);
}

void frm_Busuebersicht::lesenBeendet() {
    // Dropping the transfer lets the poll use the bus again.
    transfer_.reset();
    grd_Uebersicht->resizeColumnsToContents();
    knoepfeSetzen();
    // A close asked for during reading happens here.
    if (schliessen_) QDialog::reject();
}

std::vector<FlottenGeraet> frm_Busuebersicht::auswahl() {
    std::vector<FlottenGeraet> geraete;
    for (int r = 0; r < grd_Uebersicht->rowCount(); ++r) {
        // Rows are taken in the table's present order, and each maps to its instrument through
        // IndexRolle.
        if (!grd_Uebersicht->selectionModel()->isRowSelected(r)) continue;
        const int i = grd_Uebersicht->item(r, 0)->data(IndexRolle).toInt();
        geraete.push_back(zeilen_.at(static_cast<std::size_t>(i)).geraet);
    }
    if (geraete.empty())
        Meldung(EigenerTextVon(EigenerText::KeineAuswahl), MessageIcon::Information, windowTitle());
    return geraete;
}

void frm_Busuebersicht::uhrenStellen() {
    auto geraete = auswahl();
    if (geraete.empty()) return;
    FlottenLauf lauf(std::move(geraete), UhrStellen);
    frm_FlottenFortschritt(titelVon(EigenerText::UhrenStellenKnopf), lauf, this).Ausfuehren();
    // The clock column shows the new differences.
    Aktualisieren();
}

void frm_Busuebersicht::sichern() {
    auto geraete = auswahl();
    if (geraete.empty()) return;
    const QString titel = titelVon(EigenerText::FlotteSichernKnopf);
    const auto ordner = dateiDialoge().Ordner(this, titel);
    if (!ordner) return;
    // One date serves the whole run, so each instrument's backup is made with the same day even
    // across midnight.
    const QDate heute = clock().now().date();
    FlottenLauf lauf(std::move(geraete),
                     [&](const FlottenGeraet& g) { return Sichern(g, *ordner, heute); });
    frm_FlottenFortschritt(titel, lauf, this).Ausfuehren();
}

void frm_Busuebersicht::vergleichen() {
    auto geraete = auswahl();
    if (geraete.empty()) return;
    const QString titel = titelVon(EigenerText::FlotteVergleichenKnopf);
    const auto ordner = dateiDialoge().Ordner(this, titel);
    if (!ordner) return;
    // Built once from the folder and used by every instrument's comparison.
    const SicherungsOrdner sicherungen(*ordner);
    FlottenLauf lauf(std::move(geraete), [&](const FlottenGeraet& g) {
        return MitSicherungVergleichen(g, sicherungen);
    });
    frm_FlottenFortschritt(titel, lauf, this, vergleichDetails).Ausfuehren();
    // Every differing value in one table: the instrument, then as a single comparison lists it.
    std::vector<QStringList> zeilen;
    // Results follow the order of geraete, so result i belongs to instrument i. A cancelled run
    // has fewer results, and the loop stops at the last one.
    for (std::size_t i = 0; i < lauf.ergebnisse().size(); ++i)
        for (const Unterschied& u : lauf.ergebnisse()[i].unterschiede)
            zeilen.push_back(
                {geraetZelle(lauf.geraete()[i]), TeilText(u.teil), u.eintrag, u.links, u.rechts});
    // If no instrument has a differing value, no table is shown.
    if (zeilen.empty()) return;
    frm_Sicherung tabelle(titel, {}, QStringList{Text(2)} + UnterschiedSpalten(), zeilen, false,
                          this);
    tabelle.resize(960, 480);
    ModalAusfuehren(tabelle);
}

void frm_Busuebersicht::wiederherstellen() {
    auto geraete = auswahl();
    if (geraete.empty()) return;
    const QString titel = titelVon(EigenerText::FlotteWiederherstellenKnopf);
    const auto vorlage = SicherungWaehlen(this, titel);
    if (!vorlage) return;
    // First every instrument is read: what would change on each, in one preview.
    std::vector<std::unique_ptr<FlottenWiederherstellung>> arbeiten;
    // Each call pushes one entry, left null when reading fails, so arbeiten[i] stays beside
    // geraete[i].
    FlottenLauf lesen(geraete, [&](const FlottenGeraet& g) {
        arbeiten.push_back(std::make_unique<FlottenWiederherstellung>(g, *vorlage));
        // Lesen returns a result only when it ends the work for this instrument; that result is
        // reported and the entry is dropped.
        if (auto ende = arbeiten.back()->Lesen()) {
            arbeiten.back().reset();
            return std::move(*ende);
        }
        const auto& liste = arbeiten.back()->unterschiede();
        return FlottenErgebnis{
            FlottenErgebnis::Art::Erledigt,
            liste.empty() ? EigenerTextVon(EigenerText::KeineUnterschiede)
                          : EigenerTextVon(EigenerText::UnterschiedeAnzahl).arg(liste.size()),
            {}};
    });
    frm_FlottenFortschritt(titel, lesen, this).Ausfuehren();
    std::vector<FlottenGeraet> schreiben;
    std::vector<FlottenWiederherstellung*> zuSchreiben;
    std::vector<QStringList> vorschau;
    for (std::size_t i = 0; i < arbeiten.size(); ++i) {
        // Only instruments read without error and with differences are written. Example: of A, B
        // and C, if B fails to read and C matches the backup, only A is written.
        if (!arbeiten[i] || arbeiten[i]->unterschiede().empty()) continue;
        schreiben.push_back(geraete[i]);
        zuSchreiben.push_back(arbeiten[i].get());
        for (const QStringList& zeile :
             UnterschiedZeilen(arbeiten[i]->geraet(), arbeiten[i]->unterschiede()))
            vorschau.push_back(QStringList{geraetZelle(geraete[i])} + zeile);
    }
    // After a cancelled read, nothing is written.
    if (lesen.abgebrochen()) return;
    if (schreiben.empty()) {
        Meldung(EigenerTextVon(EigenerText::FlotteNichtsZuSchreiben), MessageIcon::Information,
                titel);
        return;
    }
    {
        frm_Sicherung frage(titel, EigenerTextVon(EigenerText::FlotteWiederherstellenFrage),
                            QStringList{Text(2)} + UnterschiedSpalten(), vorschau, true, this);
        frage.resize(960, 480);  // the instrument's column beside those of a single restore
        // Nothing is written unless the preview is accepted.
        if (ModalAusfuehren(frage) != QDialog::Accepted) return;
    }
    // The run works on its instruments in their order.
    std::size_t naechste = 0;
    // The step ignores its argument: naechste walks zuSchreiben, which runs parallel to schreiben.
    FlottenLauf schreibLauf(std::move(schreiben), [&](const FlottenGeraet&) {
        return zuSchreiben.at(naechste++)->Schreiben();
    });
    frm_FlottenFortschritt(titel, schreibLauf, this).Ausfuehren();
}

void frm_Busuebersicht::csvExportieren() {
    const QString titel = titelVon(EigenerText::CsvExportierenKnopf);
    const QString filter = EigenerTextVon(EigenerText::CsvFilter);
    const auto pfad = dateiDialoge().Speichern(
        this, titel, filter,
        QStringLiteral("bus_%1.csv").arg(clock().now().date().toString(Qt::ISODate)));
    if (!pfad) return;
    // As the table shows them: sorted as the user sorted it.
    std::vector<QStringList> zeilen;
    for (int r = 0; r < grd_Uebersicht->rowCount(); ++r) {
        QStringList zeile;
        for (int c = 0; c < grd_Uebersicht->columnCount(); ++c)
            zeile << (grd_Uebersicht->item(r, c) ? grd_Uebersicht->item(r, c)->text() : QString());
        zeilen.push_back(zeile);
    }
    // A nonzero code from DateiSchreiben is a failed write and is shown as an error.
    if (const int fehler = DateiSchreiben(*pfad, CsvText(UebersichtSpalten(), zeilen)))
        Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, titel);
}

}  // namespace orvo
