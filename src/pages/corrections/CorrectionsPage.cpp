/*
 * Builds the corrections page's widgets and routes their edits to KorrekturSeite, which talks to
 * the instrument. The page keeps one Block of labels and boxes per channel. KorrekturSeiteLesen
 * trims the blocks back to the first, lets KorrekturSeite read, then adds blocks as needed and
 * fills each one from the read values. Every box's editingFinished goes through schreiben, which
 * blocks re-entry, runs the write, and shows or marks what came back. The power-off box writes
 * nothing while the window's alarm page is reading.
 */
#include "pages/corrections/CorrectionsPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>

#include "base/Localisation.h"
#include "base/Messages.h"
#include "bus/BusTexts.h"
#include "pages/alarm/Alarm.h"
#include "widgets/DialogSupport.h"

namespace orvo {

CorrectionsPage::CorrectionsPage(Geraet& geraet, const AlarmSeite& alarm, QWidget* parent)
    : QWidget(parent),
      lbl_Poff(new QLabel(Text(981), this)),
      txb_Poff(new QLineEdit(this)),
      lbl_Poffminute(new QLabel(Text(986), this)),
      seite_(geraet),
      alarm_(alarm),
      blockLayout_(new QVBoxLayout) {
    setObjectName(QStringLiteral("CorrectionsPage"));
    lbl_Poff->setObjectName(QStringLiteral("lbl_Poff"));
    txb_Poff->setObjectName(QStringLiteral("txb_Poff"));
    lbl_Poffminute->setObjectName(QStringLiteral("lbl_Poffminute"));
    txb_Poff->setAlignment(Qt::AlignRight);
    ZahlenBreite(*txb_Poff);
    // Hidden until a read shows the instrument gave the power-off time.
    txb_Poff->hide();
    auto* poff = new QHBoxLayout;
    poff->addWidget(lbl_Poff);
    poff->addWidget(txb_Poff);
    poff->addWidget(lbl_Poffminute);
    poff->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(poff);
    layout->addLayout(blockLayout_);
    layout->addStretch();
    connect(txb_Poff, &QLineEdit::editingFinished, this, [this] {
        // Nothing while the alarm page of this window is reading its rows.
        if (alarm_.AlarmLesenAktiv) return;
        schreiben(txb_Poff, [this] {
            return seite_.PoffSchreiben(txb_Poff->text(), [this] { txb_Poff->setFocus(); });
        });
    });
    // The page starts with exactly one channel block, and KorrekturSeiteLesen never deletes that
    // first one.
    blockAnlegen();
}

void CorrectionsPage::schreiben(QLineEdit* box,
                                const std::function<KorrekturErgebnis()>& schreiber) {
    // A message box of the write takes the focus; that must not write again.
    if (schreibt_) return;
    // The rollback sets schreibt_ back to false when schreiben returns, so the next edit can write
    // again.
    const QScopedValueRollback schreibend(schreibt_, true);
    Sanduhr sanduhr;
    const KorrekturErgebnis ergebnis = schreiber();
    // A typed value the instrument did not take stays, marked.
    if (ergebnis.text) box->setText(*ergebnis.text);
    // Only a refused value with no replacement text is marked. When the instrument kept its own
    // value (`behalten`), the box shows that value and is unmarked.
    UnbestaetigtMarkieren(box, !ergebnis.ok && !ergebnis.text);
}

void CorrectionsPage::blockAnlegen() {
    // The new block's channel number is one more than the current block count, and each widget
    // name is derived from it through Feldname.
    const int i = KorrKanalzahl() + 1;
    Block b{};
    b.rahmen = new QWidget(this);
    auto label = [&](const char* name) {
        auto* l = new QLabel(b.rahmen);
        l->setObjectName(Feldname(name, i));
        return l;
    };
    auto eingabe = [&](const char* name) {
        auto* e = new QLineEdit(b.rahmen);
        e->setObjectName(Feldname(name, i));
        e->setAlignment(Qt::AlignRight);
        ZahlenBreite(*e);
        return e;
    };
    b.lbl_KonfigKanal = label("lbl_KonfigKanal");
    QFont fett = b.lbl_KonfigKanal->font();
    fett.setBold(true);
    b.lbl_KonfigKanal->setFont(fett);
    b.lbl_Offset = label("lbl_Offset");
    b.txb_Offset = eingabe("txb_Offset");
    b.lbl_Unit3 = label("lbl_Unit3");
    b.lbl_Scale = label("lbl_Scale");
    b.txb_Scale = eingabe("txb_Scale");
    b.lbl_Surface = label("lbl_Surface");
    b.txb_Surface = eingabe("txb_Surface");
    b.txb_Surface->setReadOnly(true);  // shown, never written
    auto* grid = new QGridLayout(b.rahmen);
    grid->addWidget(b.lbl_KonfigKanal, 0, 0, 1, 4);
    grid->addWidget(b.lbl_Offset, 1, 0);
    grid->addWidget(b.txb_Offset, 1, 1);
    grid->addWidget(b.lbl_Unit3, 1, 2);
    grid->addWidget(b.lbl_Scale, 2, 0);
    grid->addWidget(b.txb_Scale, 2, 1);
    grid->addWidget(b.lbl_Surface, 3, 0);
    grid->addWidget(b.txb_Surface, 3, 1);
    grid->setColumnStretch(3, 1);
    // The boxes of all blocks line up under each other.
    int breite = 0;
    // Only the three label texts are measured here. The later pass in KorrekturSeiteLesen widens
    // the column again for labels that carry text 739.
    for (int text : {973, 974, 975})
        breite = std::max(breite, b.lbl_Offset->fontMetrics().horizontalAdvance(Text(text)));
    grid->setColumnMinimumWidth(0, breite + 8);
    blockLayout_->addWidget(b.rahmen);
    b.rahmen->show();  // at once, not when the events run: the window sizes itself to it
    // The frame stays visible but every widget inside starts hidden. KorrekturSeiteLesen shows
    // only what was read.
    for (QWidget* w : b.rahmen->findChildren<QWidget*>()) w->hide();
    // The box is looked up through block(i) when the edit ends. A reference to `b` would be left
    // dangling once push_back moves the vector's elements.
    connect(b.txb_Offset, &QLineEdit::editingFinished, this, [this, i] {
        QLineEdit* box = block(i).txb_Offset;
        schreiben(box, [this, i, box] {
            return seite_.OffsetSchreiben(i, box->text(), [box] { box->setFocus(); });
        });
    });
    connect(b.txb_Scale, &QLineEdit::editingFinished, this, [this, i] {
        QLineEdit* box = block(i).txb_Scale;
        schreiben(box, [this, i, box] {
            return seite_.ScaleSchreiben(i, box->text(), [box] { box->setFocus(); });
        });
    });
    bloecke_.push_back(b);
}

void CorrectionsPage::KorrekturSeiteLesen() {
    // Deleting the frame also deletes its child widgets, and with them their connections, so only
    // block 1 survives.
    while (KorrKanalzahl() > 1) {
        delete bloecke_.back().rahmen;
        bloecke_.pop_back();
    }
    Sanduhr sanduhr;
    // What could not be read shows text 739; a failure of the bus is told once as well.
    if (const std::int16_t fehler = seite_.Lesen())
        Meldung(BusFehlerText(fehler), MessageIcon::Warning, seite_.geraet().Titel);
    txb_Poff->setVisible(seite_.poff.gelesen);
    txb_Poff->setText(seite_.poff.text);
    UnbestaetigtMarkieren(txb_Poff, false);
    txb_Poff->setEnabled(seite_.poff.aenderbar);
    lbl_Poffminute->setText(Text(seite_.poff.gelesen ? 986 : 739));

    const Geraet& g = seite_.geraet();
    // Blocks are created only when the instrument reports more channels than the page already has.
    for (int i = 1; i <= seite_.KorrKanalzahl(); ++i) {
        if (i > KorrKanalzahl()) blockAnlegen();
        Block& b = block(i);
        const KorrekturKanal& k = seite_.kanaele[static_cast<std::size_t>(i - 1)];
        // The heading is text 915 and the channel's bus address, then its measurement type. For
        // example, Basisadresse 5 and channel 3 give address 7.
        b.lbl_KonfigKanal->setText(Text(915) + QLatin1Char(' ') +
                                   QString::number(g.Basisadresse + i - 1) + QStringLiteral(": ") +
                                   g.kanal(i).KanalMessartText);
        b.lbl_KonfigKanal->show();
        // A value the instrument does not give shows why instead of a box.
        const auto zeigen = [](const KorrekturWert& w, QLabel* l, QLineEdit* e, int text) {
            // An unread value keeps its label, with text 739 added, and its box is hidden.
            l->setText(w.gelesen ? Text(text) : Text(text) + QLatin1Char(' ') + Text(739));
            e->setVisible(w.gelesen);
            e->setText(w.text);
            UnbestaetigtMarkieren(e, false);
            e->setEnabled(w.aenderbar);
        };
        zeigen(k.offset, b.lbl_Offset, b.txb_Offset, 973);
        b.lbl_Offset->show();
        b.lbl_Unit3->setText(g.kanal(i).KanalEinheitText);
        b.lbl_Unit3->setVisible(k.offset.gelesen);
        zeigen(k.scale, b.lbl_Scale, b.txb_Scale, 974);
        b.lbl_Scale->show();
        zeigen(k.surface, b.lbl_Surface, b.txb_Surface, 975);
        // Unlike offset and scale, an unread surface correction also hides its label.
        b.lbl_Surface->setVisible(k.surface.gelesen);
    }
    // The boxes of all blocks line up, also when a label says why a value is missing.
    int breite = 0;
    // sizeHint covers the labels' final texts, which may include the 739 suffix. One common width
    // is then applied to every block.
    for (const Block& b : bloecke_)
        for (const QLabel* l : {b.lbl_Offset, b.lbl_Scale, b.lbl_Surface})
            if (!l->isHidden()) breite = std::max(breite, l->sizeHint().width());
    for (const Block& b : bloecke_)
        static_cast<QGridLayout*>(b.rahmen->layout())->setColumnMinimumWidth(0, breite + 8);
}

}  // namespace orvo
