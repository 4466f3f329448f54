// The instrument window's layout: page 0 with its blocks and the grid of measured values, and
// the size the window takes in the main window.
#include "window/InstrumentWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "base/Localisation.h"
#include "bus/BusGuard.h"
#include "widgets/DialogSupport.h"
#include "widgets/PageScrollArea.h"

namespace orvo {
namespace {

// A block of page 0 headed by a bold text; its contents go into the returned layout.
QVBoxLayout* blockMitTitel(QWidget* block, int textOffset) {
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(Text(textOffset).toHtmlEscaped()), block));
    return layout;
}

// Brings the layouts below a widget up to date at once, the innermost first.
void layoutsNachziehen(QWidget& w) {
    for (QObject* kind : w.children())
        if (auto* k = qobject_cast<QWidget*>(kind); k && !k->isWindow()) layoutsNachziehen(*k);
    if (w.layout()) w.layout()->activate();
}

}  // namespace

void frm_Orvo::seite0Aufbauen() {
    QWidget* seite = Seite[0];
    pic_Messungen = new QWidget(seite);
    pic_Messungen->setObjectName(QStringLiteral("pic_Messungen"));
    grd_Messungen = new QTableWidget(0, 3, pic_Messungen);
    grd_Messungen->setObjectName(QStringLiteral("grd_Messungen"));
    grd_Messungen->setHorizontalHeaderLabels({Text(908), Text(912), Text(911)});
    grd_Messungen->verticalHeader()->hide();
    grd_Messungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Messungen->setSelectionMode(QAbstractItemView::NoSelection);
    grd_Messungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Messungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btn_Aktualisieren = new QPushButton(Text(218), pic_Messungen);
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_Aktualisieren"));
    auto* messLayout = new QVBoxLayout(pic_Messungen);
    messLayout->setContentsMargins(0, 0, 0, 0);
    messLayout->addWidget(grd_Messungen);
    messLayout->addWidget(btn_Aktualisieren);

    pic_Echtzeit = new QWidget(seite);
    pic_Echtzeit->setObjectName(QStringLiteral("pic_Echtzeit"));
    lbl_OrvoZeit = new QLabel(pic_Echtzeit);
    lbl_OrvoZeit->setObjectName(QStringLiteral("lbl_OrvoZeit"));
    btn_Gleichsetzen = new QPushButton(Text(214), pic_Echtzeit);
    btn_Gleichsetzen->setObjectName(QStringLiteral("btn_Gleichsetzen"));
    btn_Gleichsetzen->hide();
    QVBoxLayout* zeitLayout = blockMitTitel(pic_Echtzeit, 901);
    zeitLayout->addWidget(lbl_OrvoZeit);
    zeitLayout->addWidget(btn_Gleichsetzen);

    pic_Logger = new QWidget(seite);
    pic_Logger->setObjectName(QStringLiteral("pic_Logger"));
    lbl_Logger = new QLabel(pic_Logger);
    lbl_Logger->setObjectName(QStringLiteral("lbl_Logger"));
    blockMitTitel(pic_Logger, 902)->addWidget(lbl_Logger);

    // The blocks keep their own height and stand at the top of the page.
    for (QWidget* block : {pic_Messungen, pic_Echtzeit, pic_Logger})
        block->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(seite);
    layout->addWidget(pic_Messungen);
    layout->addSpacing(8);
    layout->addWidget(pic_Echtzeit);
    layout->addSpacing(8);
    layout->addWidget(pic_Logger);
    layout->addStretch();
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] {
        if (geraet_.Basisadresse == 0) return;
        const BusTransfer transfer(geraet_.Basisadresse);
        MesswerteLesen();
    });
    connect(btn_Gleichsetzen, &QPushButton::clicked, this, [this] {
        if (geraet_.Basisadresse == 0) return;
        const BusTransfer transfer(geraet_.Basisadresse);
        geraet_.Gleichsetzen();
    });
}

void frm_Orvo::MessgitterAufbauen() {
    grd_Messungen->setRowCount(geraet_.Kanalzahl);
    for (int k = 1; k <= geraet_.Kanalzahl; ++k) {
        grd_Messungen->setItem(k - 1, 0, new QTableWidgetItem(QString::number(k)));
        grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(geraet_.kanal(k).KanalMessartText));
        grd_Messungen->setItem(k - 1, 2, new QTableWidgetItem(QString()));
    }
    btn_Aktualisieren->setVisible(geraet_.Basisadresse != 0);
}

void frm_Orvo::gitterEinpassen() {
    // The grid shows every row and column without scrolling; the window grows with it.
    grd_Messungen->resizeColumnsToContents();
    grd_Messungen->horizontalHeader()->setStretchLastSection(true);
    int breite = 2 * grd_Messungen->frameWidth();
    for (int c = 0; c < grd_Messungen->columnCount(); ++c) breite += grd_Messungen->columnWidth(c);
    int hoehe = 2 * grd_Messungen->frameWidth() + grd_Messungen->horizontalHeader()->height();
    for (int r = 0; r < grd_Messungen->rowCount(); ++r) hoehe += grd_Messungen->rowHeight(r);
    grd_Messungen->setFixedSize(std::max(breite + 20, 260), hoehe);
    Einpassen();
}

QSize frm_Orvo::sizeHint() const {
    // The page control caps its tab row's hint; the window asks for the whole row.
    const QMargins rand = layout()->contentsMargins();
    const int tabzeile = Register->tabBar()->sizeHint().width() + rand.left() + rand.right() + 8;
    return QWidget::sizeHint().expandedTo(QSize(tabzeile, 0));
}

void frm_Orvo::Einpassen() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (laedt_ || !sub || !sub->mdiArea()) return;
    // A page built since the last time asks for more room once its layouts have caught up
    // with the controls it showed (the layouts would do so one level per event).
    for (PageScrollArea* rahmen : seitenRahmen_) {
        layoutsNachziehen(*rahmen->widget());
        rahmen->updateGeometry();
    }
    Register->updateGeometry();
    layoutsNachziehen(*this);
    updateGeometry();
    const QSize flaeche = sub->mdiArea()->viewport()->size();
    const QSize ziel = sub->size().expandedTo(sub->sizeHint()).boundedTo(flaeche);
    if (ziel != sub->size()) sub->resize(ziel);
    for (PageScrollArea* rahmen : seitenRahmen_) {
        QEvent anfrage(QEvent::LayoutRequest);  // the page takes its new size at once
        QCoreApplication::sendEvent(rahmen, &anfrage);
    }
    // Moved back inside the area when the grown window would stick out of it.
    const QPoint zurueck(std::min(0, flaeche.width() - sub->geometry().right() - 1),
                         std::min(0, flaeche.height() - sub->geometry().bottom() - 1));
    if (!zurueck.isNull()) sub->move(sub->pos() + zurueck);
}

}  // namespace orvo
