/*
 * Shows an AlarmSeite as one block of controls per row and implements AlarmAnzeige, so that the
 * page's writes can fill, mark and focus its boxes. Blocks are created on demand by zeileAnlegen
 * and filled from the AlarmSeite data by zeileZeigen. AlarmSeiteAufbauen drops every block but the
 * first, rebuilds the data and shows each offered row. Edits and clicks go straight to the
 * AlarmSeite write methods; limit and delay edits are guarded by schreibt_ against a second write
 * while a message box is open.
 */
#include "pages/alarm/AlarmPage.h"

#include <QGridLayout>
#include <QScopedValueRollback>

#include "base/Localisation.h"
#include "widgets/DialogSupport.h"

namespace orvo {

// Row 1 is created at once and never deleted, so zeile(1) is valid for the whole life of the page.
AlarmPage::AlarmPage(Geraet& geraet, QWidget* parent)
    : QWidget(parent), seite_(geraet), zeilenLayout_(new QVBoxLayout) {
    setObjectName(QStringLiteral("AlarmPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(zeilenLayout_);
    layout->addStretch();
    zeileAnlegen();
}

// Appends the next block; r is its 1-based row number, and every widget's object name carries r
// through Feldname.
void AlarmPage::zeileAnlegen() {
    const int r = zeilenAnzahl() + 1;
    Zeile z{};
    z.rahmen = new QWidget(this);
    auto name = [r](QWidget* w, const char* n) { w->setObjectName(Feldname(n, r)); };
    auto label = [&](const QString& text, const char* n) {
        auto* l = new QLabel(text, z.rahmen);
        name(l, n);
        return l;
    };
    // Number boxes are right-aligned and sized by ZahlenBreite.
    auto eingabe = [&](const char* n) {
        auto* e = new QLineEdit(z.rahmen);
        name(e, n);
        e->setAlignment(Qt::AlignRight);
        ZahlenBreite(*e);
        return e;
    };
    z.lbl_AlarmKanal = label(QString(), "lbl_AlarmKanal");
    QFont fett = z.lbl_AlarmKanal->font();
    fett.setBold(true);
    z.lbl_AlarmKanal->setFont(fett);
    z.chk_AlarmAn = new QCheckBox(Text(965), z.rahmen);
    name(z.chk_AlarmAn, "chk_AlarmAn");
    z.lbl_AlarmMin = label(Text(967), "lbl_AlarmMin");
    z.txb_MinAlarm = eingabe("txb_MinAlarm");
    z.lbl_Unit1 = label(QString(), "lbl_Unit1");
    z.lbl_AlarmMax = label(Text(966), "lbl_AlarmMax");
    z.txb_MaxAlarm = eingabe("txb_MaxAlarm");
    z.lbl_Unit2 = label(QString(), "lbl_Unit2");
    z.lbl_AlarmDelay = label(Text(968), "lbl_AlarmDelay");
    z.txb_AlarmDelay = eingabe("txb_AlarmDelay");
    // The delay box starts as a disabled "---" until zeileZeigen fills it from a read.
    z.txb_AlarmDelay->setText(QStringLiteral("---"));
    z.txb_AlarmDelay->setEnabled(false);
    z.lbl_minute = label(QStringLiteral("min"), "lbl_minute");
    z.lbl_AlarmHupe = label(Text(969), "lbl_AlarmHupe");
    z.chk_AlarmHupe = new QCheckBox(z.rahmen);
    name(z.chk_AlarmHupe, "chk_AlarmHupe");

    auto* grid = new QGridLayout(z.rahmen);
    grid->addWidget(z.lbl_AlarmKanal, 0, 0, 1, 4);
    grid->addWidget(z.chk_AlarmAn, 1, 0, 1, 4);
    grid->addWidget(z.lbl_AlarmMin, 2, 0);
    grid->addWidget(z.txb_MinAlarm, 2, 1);
    grid->addWidget(z.lbl_Unit1, 2, 2);
    grid->addWidget(z.lbl_AlarmMax, 3, 0);
    grid->addWidget(z.txb_MaxAlarm, 3, 1);
    grid->addWidget(z.lbl_Unit2, 3, 2);
    grid->addWidget(z.lbl_AlarmDelay, 4, 0);
    grid->addWidget(z.txb_AlarmDelay, 4, 1);
    grid->addWidget(z.lbl_minute, 4, 2);
    grid->addWidget(z.lbl_AlarmHupe, 5, 0);
    grid->addWidget(z.chk_AlarmHupe, 5, 1);
    grid->setColumnStretch(3, 1);
    int breite = 0;
    // Column 0 gets the width of the widest of the four label texts plus 8 pixels. Every block
    // computes the same width, so the labels of all rows line up in any language.
    for (int text : {966, 967, 968, 969})
        breite = std::max(breite, z.lbl_AlarmMin->fontMetrics().horizontalAdvance(Text(text)));
    grid->setColumnMinimumWidth(0, breite + 8);
    zeilenLayout_->addWidget(z.rahmen);
    z.rahmen->show();  // at once, not when the events run: the window sizes itself to it

    connect(z.txb_MinAlarm, &QLineEdit::editingFinished, this, [this, r] { grenzenSchreiben(r); });
    connect(z.txb_MaxAlarm, &QLineEdit::editingFinished, this, [this, r] { grenzenSchreiben(r); });
    connect(z.txb_AlarmDelay, &QLineEdit::editingFinished, this, [this, r] {
        // The handlers capture r by value. Row 1's block can outlive the data's rows, so each
        // handler first checks that r is still a row of the AlarmSeite.
        if (schreibt_ || r > seite_.AlarmAnzahl()) return;
        const QScopedValueRollback schreibend(schreibt_, true);
        Sanduhr sanduhr;
        UnbestaetigtMarkieren(zeile(r).txb_AlarmDelay, false);
        seite_.DelaySchreiben(r, zeile(r).txb_AlarmDelay->text(), *this);
    });
    connect(z.chk_AlarmAn, &QCheckBox::clicked, this, [this, r](bool an) {
        if (r > seite_.AlarmAnzahl()) return;
        Sanduhr sanduhr;
        // Only a row read again is shown again; otherwise the switch shows what the
        // instrument took (or kept), and nothing else changes.
        if (seite_.SchalterSchreiben(r, an).gelesen)
            zeileZeigen(r);
        else
            zeile(r).chk_AlarmAn->setChecked(seite_.zeile(r).schalter.wert == 1);
    });
    connect(z.chk_AlarmHupe, &QCheckBox::clicked, this, [this, r](bool an) {
        if (r > seite_.AlarmAnzahl()) return;
        Sanduhr sanduhr;
        const SchaltErgebnis e = seite_.HupeSchreiben(r, an);
        // A refused write has read the row again; otherwise every row's horn was re-read.
        if (!e.geschrieben && e.gelesen) zeileZeigen(r);
        // Each shown row's horn box is set from the data. The loop is bounded by both the data's
        // rows and the existing blocks, since the write may have changed every row's horn.
        for (int i = 1; i <= seite_.AlarmAnzahl() && i <= zeilenAnzahl(); ++i)
            if (seite_.zeile(i).gezeigt)
                zeile(i).chk_AlarmHupe->setChecked(seite_.zeile(i).hupe.wert == 1);
    });
    zeilen_.push_back(z);
    // All children start hidden while the frame itself stays shown in the layout; zeileZeigen
    // reveals only what the row offers.
    for (QWidget* w : z.rahmen->findChildren<QWidget*>()) w->hide();
}

// Deleting a frame also deletes its child widgets, and their connections go with them.
void AlarmPage::AlarmSeiteAufbauen() {
    while (zeilenAnzahl() > 1) {
        delete zeilen_.back().rahmen;
        zeilen_.pop_back();
    }
    Zeile& erste = zeile(1);
    for (QWidget* w : erste.rahmen->findChildren<QWidget*>()) w->hide();
    erste.lbl_AlarmKanal->clear();
    // Without an instrument the page stays empty.
    if (seite_.geraet().Basisadresse == 0) return;
    {
        Sanduhr sanduhr;
        erste.lbl_AlarmKanal->setText(Text(32));
        erste.lbl_AlarmKanal->show();
        // repaint draws the waiting text at once, before the blocking bus reads of Aufbauen.
        erste.lbl_AlarmKanal->repaint();
        std::int16_t fehler = 0;
        const bool gefunden = seite_.Aufbauen(&fehler);
        // zeileZeigen creates blocks as needed, so a shown row r gets blocks up to r even when
        // rows before it are not offered.
        for (int r = 1; r <= seite_.AlarmAnzahl(); ++r)
            if (seite_.zeile(r).gezeigt) zeileZeigen(r);
        // A read that failed (reported already) is no news that the alarms are missing.
        if (!gefunden)
            zeile(1).lbl_AlarmKanal->setText(
                fehler != 0 ? Text(739) : Text(732) + QLatin1Char('\n') + Text(733));
    }
}

// Fills row r's block from the data. Everything is hidden first; then the title and each part are
// shown only when the instrument offers them, and enabled only when their write-back test passed.
void AlarmPage::zeileZeigen(int r) {
    // Hiding a box that has the focus ends its editing: that must not write the old text.
    const QScopedValueRollback lesend(seite_.AlarmLesenAktiv, true);
    while (zeilenAnzahl() < r) zeileAnlegen();
    Zeile& z = zeile(r);
    const AlarmZeile& daten = seite_.zeile(r);
    // A row the instrument offers nothing for keeps its block, created but hidden.
    if (!daten.gezeigt) return;
    for (QWidget* w : z.rahmen->findChildren<QWidget*>()) w->hide();
    z.lbl_AlarmKanal->setText(seite_.titel(r));
    z.lbl_AlarmKanal->show();
    z.chk_AlarmAn->setVisible(daten.schalter.da);
    z.chk_AlarmAn->setChecked(daten.schalter.wert == 1);
    z.chk_AlarmAn->setEnabled(daten.schalter.aenderbar);
    // The limits are written as a pair: a box whose partner cannot be written stays
    // disabled, so that nothing typed looks written.
    const auto grenze = [&](const AlarmTeil& t, QLabel* l, QLineEdit* e, QLabel* u) {
        l->setVisible(t.da);
        e->setVisible(t.da);
        u->setVisible(t.da);
        e->setText(seite_.grenzText(r, t.wert));
        UnbestaetigtMarkieren(e, false);
        e->setEnabled(seite_.GrenzenSchreibbar(r));
    };
    grenze(daten.min, z.lbl_AlarmMin, z.txb_MinAlarm, z.lbl_Unit1);
    grenze(daten.max, z.lbl_AlarmMax, z.txb_MaxAlarm, z.lbl_Unit2);
    z.lbl_Unit1->setText(seite_.einheit(r));
    z.lbl_Unit2->setText(seite_.einheit(r));
    z.lbl_AlarmDelay->setVisible(daten.delay.da);
    z.txb_AlarmDelay->setVisible(daten.delay.da);
    z.lbl_minute->setVisible(daten.delay.da);
    // An absent delay shows "---", as at creation.
    z.txb_AlarmDelay->setText(daten.delay.da ? QString::number(daten.delay.wert)
                                             : QStringLiteral("---"));
    z.txb_AlarmDelay->setEnabled(daten.delay.aenderbar);
    UnbestaetigtMarkieren(z.txb_AlarmDelay, false);
    z.lbl_AlarmHupe->setVisible(daten.hupe.da);
    z.chk_AlarmHupe->setVisible(daten.hupe.da);
    z.chk_AlarmHupe->setChecked(daten.hupe.wert == 1);
    z.chk_AlarmHupe->setEnabled(daten.hupe.aenderbar);
}

// Same guard as the delay box: no re-entry during a write, and no write for a row the data does
// not have.
void AlarmPage::grenzenSchreiben(int r) {
    if (schreibt_ || r > seite_.AlarmAnzahl()) return;
    const QScopedValueRollback schreibend(schreibt_, true);
    Sanduhr sanduhr;
    // A write marks what the instrument did not take.
    UnbestaetigtMarkieren(zeile(r).txb_MinAlarm, false);
    UnbestaetigtMarkieren(zeile(r).txb_MaxAlarm, false);
    seite_.GrenzenSchreiben(r, zeile(r).txb_MinAlarm->text(), zeile(r).txb_MaxAlarm->text(), *this);
}

// Maps a field to its box in row r; anything other than Min or Max gives the delay box.
QLineEdit* AlarmPage::box(int r, AlarmFeld feld) {
    Zeile& z = zeile(r);
    return feld == AlarmFeld::Min   ? z.txb_MinAlarm
           : feld == AlarmFeld::Max ? z.txb_MaxAlarm
                                    : z.txb_AlarmDelay;
}

// Showing the instrument's value also clears a not-written mark.
void AlarmPage::wertZeigen(int r, AlarmFeld feld, const QString& text) {
    box(r, feld)->setText(text);
    UnbestaetigtMarkieren(box(r, feld), false);
}

void AlarmPage::nichtGeschrieben(int r, AlarmFeld feld) {
    UnbestaetigtMarkieren(box(r, feld), true);
}

void AlarmPage::fokus(int r, AlarmFeld feld) {
    box(r, feld)->setFocus();
}

}  // namespace orvo
