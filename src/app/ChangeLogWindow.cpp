/*
 * Shows the journal's write entries in a table, filtered by instrument and by a range of days.
 * Aktualisieren reads every entry into alle_ and rebuilds the instrument list. zeigen then filters
 * alle_ into gezeigt_ and fills the table newest first, and every change of the combo box or of
 * either date runs zeigen again. The export writes gezeigt_, so the file holds just what the
 * filter lets through.
 */
#include "app/ChangeLogWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "widgets/FileDialogs.h"

namespace orvo {
namespace {

// An instrument of the list: its type id and serial number, as the combo box keeps them.
QString geraetSchluessel(const JournalEintrag& e) {
    // The separator lets filter() split the key back apart: the part before the first "/" is the
    // type id, and all after it is the serial.
    return e.typId + QLatin1Char('/') + e.serie;
}

}  // namespace

frm_Aenderungen::frm_Aenderungen(QWidget* parent)
    : QDialog(parent),
      cmb_Geraet(new QComboBox(this)),
      dtp_Von(new QDateEdit(this)),
      dtp_Bis(new QDateEdit(this)),
      grd_Aenderungen(new QTableWidget(this)),
      btn_Export(new QPushButton(EigenerTextVon(EigenerText::JournalCsvExport), this)),
      btn_Schliessen(new QPushButton(Text(200), this)) {
    setObjectName(QStringLiteral("frm_Aenderungen"));
    setWindowTitle(EigenerTextVon(EigenerText::JournalMenue));
    cmb_Geraet->setObjectName(QStringLiteral("cmb_Geraet"));
    dtp_Von->setObjectName(QStringLiteral("dtp_Von"));
    dtp_Bis->setObjectName(QStringLiteral("dtp_Bis"));
    for (QDateEdit* d : {dtp_Von, dtp_Bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    grd_Aenderungen->setObjectName(QStringLiteral("grd_Aenderungen"));
    grd_Aenderungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Aenderungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Aenderungen->verticalHeader()->hide();
    btn_Export->setObjectName(QStringLiteral("btn_Export"));
    btn_Schliessen->setObjectName(QStringLiteral("btn_Schliessen"));

    auto* filterZeile = new QHBoxLayout;
    filterZeile->addWidget(new QLabel(EigenerTextVon(EigenerText::JournalSpalteGeraet), this));
    filterZeile->addWidget(cmb_Geraet, 1);
    filterZeile->addWidget(new QLabel(EigenerTextVon(EigenerText::JournalVon), this));
    filterZeile->addWidget(dtp_Von);
    filterZeile->addWidget(new QLabel(EigenerTextVon(EigenerText::JournalBis), this));
    filterZeile->addWidget(dtp_Bis);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_Export);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterZeile);
    layout->addWidget(grd_Aenderungen, 1);
    layout->addLayout(knoepfe);
    resize(1100, 520);

    // The combo box and both dates filter again at once. Aktualisieren runs last, once every
    // widget exists, to fill the list, the dates and the table.
    connect(cmb_Geraet, &QComboBox::currentIndexChanged, this, &frm_Aenderungen::zeigen);
    connect(dtp_Von, &QDateEdit::dateChanged, this, &frm_Aenderungen::zeigen);
    connect(dtp_Bis, &QDateEdit::dateChanged, this, &frm_Aenderungen::zeigen);
    connect(btn_Export, &QPushButton::clicked, this, &frm_Aenderungen::btn_Export_Click);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QDialog::close);
    Aktualisieren();
}

void frm_Aenderungen::geraeteFuellen(const std::vector<JournalEintrag>& alle) {
    // Blocked so that clearing and refilling the list do not run zeigen on a half-built list;
    // Aktualisieren shows the table once the list is done.
    const QSignalBlocker stumm(cmb_Geraet);
    const QString vorher = cmb_Geraet->currentData().toString();
    cmb_Geraet->clear();
    // This first entry carries an empty key, which filter() reads as no instrument filter.
    cmb_Geraet->addItem(EigenerTextVon(EigenerText::JournalAlleGeraete), QString());
    for (const JournalEintrag& e : alle) {
        const QString schluessel = geraetSchluessel(e);
        // Each instrument appears once, however many journal entries it has.
        if (cmb_Geraet->findData(schluessel) >= 0) continue;
        cmb_Geraet->addItem(
            QStringLiteral("%1 (%2), %3 %4")
                .arg(e.typ, e.typId, EigenerTextVon(EigenerText::JournalSpalteSerie))
                .arg(e.serie),
            schluessel);
    }
    // The choice made before the refresh stays. If its instrument is no longer listed, findData
    // gives -1 and the choice falls back to the all-instruments entry at 0.
    cmb_Geraet->setCurrentIndex(std::max(0, cmb_Geraet->findData(vorher)));
}

void frm_Aenderungen::Aktualisieren() {
    alle_ = journal().eintraege();
    geraeteFuellen(alle_);
    // The range opens over every day of the journal up to today; a range the user narrowed
    // stays, only an end at the last day shown moves on to today.
    const QDate heute = clock().now().date();
    // The start date is the local day of the front entry of alle_; an empty journal starts today.
    const QDate erster = alle_.empty() ? heute : alle_.front().zeit.toLocalTime().date();
    {
        // Blocked so that setting both dates runs zeigen once, below, and not once per date.
        const QSignalBlocker a(dtp_Von), b(dtp_Bis);
        // heute_ is invalid only before the first read, so the start date is set just once and
        // later reads keep what the user chose.
        if (!heute_.isValid()) dtp_Von->setDate(erster);
        // Example: the window is opened on one day, so Bis is that day. Read again after midnight,
        // Bis still equals heute_ and moves on to the new day, while a Bis the user set earlier
        // stays.
        if (!heute_.isValid() || dtp_Bis->date() == heute_) dtp_Bis->setDate(heute);
    }
    heute_ = heute;
    zeigen();
}

JournalFilter frm_Aenderungen::filter() const {
    JournalFilter f;
    const QString schluessel = cmb_Geraet->currentData().toString();
    if (!schluessel.isEmpty()) {
        f.typId = schluessel.section(QLatin1Char('/'), 0, 0);
        // A section from 1 with no end takes everything after the first "/", so a serial that
        // holds "/" stays whole.
        f.serie = schluessel.section(QLatin1Char('/'), 1);
    }
    f.seit = dtp_Von->date();
    f.bis = dtp_Bis->date();
    return f;
}

void frm_Aenderungen::zeigen() {
    gezeigt_ = JournalFiltern(alle_, filter());
    const QStringList spalten = JournalSpalten();
    // clear() drops the header labels too, so they are set again each time.
    grd_Aenderungen->clear();
    grd_Aenderungen->setColumnCount(static_cast<int>(spalten.size()));
    grd_Aenderungen->setHorizontalHeaderLabels(spalten);
    grd_Aenderungen->setRowCount(static_cast<int>(gezeigt_.size()));
    // Newest first: the change just made is at the top.
    for (int r = 0; r < static_cast<int>(gezeigt_.size()); ++r) {
        // Row r takes entry size-1-r: with three entries, row 0 shows the last one and row 2 the
        // first.
        const QStringList felder =
            JournalFelder(gezeigt_[gezeigt_.size() - 1 - static_cast<std::size_t>(r)]);
        for (int c = 0; c < felder.size(); ++c)
            grd_Aenderungen->setItem(r, c, new QTableWidgetItem(felder[c]));
    }
    grd_Aenderungen->resizeColumnsToContents();
    grd_Aenderungen->horizontalHeader()->setStretchLastSection(true);
    // There is nothing to export when the filter lets no entry through.
    btn_Export->setEnabled(!gezeigt_.empty());
}

void frm_Aenderungen::btn_Export_Click() {
    const QString filter = EigenerTextVon(EigenerText::CsvFilter);
    const QString titel = EigenerTextVon(EigenerText::JournalCsvExport);
    const auto pfad = dateiDialoge().Speichern(this, titel, filter, QStringLiteral("changes.csv"));
    if (!pfad) return;
    // DateiSchreiben returns nonzero on failure, and that code becomes a warning. The file keeps
    // the journal's order, not the table's newest-first order.
    if (const int fehler = DateiSchreiben(*pfad, JournalCsv(gezeigt_)))
        Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Warning, titel);
}

}  // namespace orvo
