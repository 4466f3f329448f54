/*
 * Builds the material-choice tab: a bold group box with two radio buttons for free choice or
 * favourites, a count box offering 1 to 8, and eight favourite boxes in two rows of four. Each
 * user action writes one setting through Materialwahl and then calls zeigen, which refills every
 * control from the read that follows the write. Two flags stop controls that are being set by code
 * from writing back. wahl_.OrvoMf_ReadMat_Active guards while a read runs, and
 * OrvoMf_ReadMaterialwahl guards while zeigen fills the controls. The group box stays hidden until
 * a count of favourites has been read.
 */
#include "pages/moisture/MaterialPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "base/Localisation.h"
#include "widgets/DialogSupport.h"

namespace orvo {

MaterialPage::MaterialPage(Geraet& geraet, QWidget* parent)
    : QWidget(parent),
      frm_MfMaterialwahl(new QGroupBox(this)),
      cmb_MfFavoritenzahl(new QComboBox(frm_MfMaterialwahl)),
      wahl_(geraet) {
    setObjectName(QStringLiteral("MaterialPage"));
    frm_MfMaterialwahl->setObjectName(QStringLiteral("frm_MfMaterialwahl"));
    QFont fett = frm_MfMaterialwahl->font();
    fett.setBold(true);
    frm_MfMaterialwahl->setFont(fett);
    cmb_MfFavoritenzahl->setObjectName(QStringLiteral("cmb_MfFavoritenzahl"));
    auto* layout = new QGridLayout(frm_MfMaterialwahl);
    for (int i = 0; i < 2; ++i) {
        opt_MfMaterialwahl[static_cast<std::size_t>(i)] =
            new QRadioButton(LabelText(Text(i == 0 ? 752 : 753)), frm_MfMaterialwahl);
        opt_MfMaterialwahl[static_cast<std::size_t>(i)]->setObjectName(
            Feldname("opt_MfMaterialwahl", i));
        lbl_MfMaterialzahl[static_cast<std::size_t>(i)] =
            new QLabel(Text(i == 0 ? 754 : 755), frm_MfMaterialwahl);
        lbl_MfMaterialzahl[static_cast<std::size_t>(i)]->setObjectName(
            Feldname("lbl_MfMaterialzahl", i));
    }
    layout->addWidget(opt_MfMaterialwahl[0], 0, 0, 1, 4);
    layout->addWidget(opt_MfMaterialwahl[1], 1, 0, 1, 4);
    auto* zahl = new QHBoxLayout;
    zahl->addWidget(lbl_MfMaterialzahl[0]);
    zahl->addWidget(cmb_MfFavoritenzahl);
    zahl->addWidget(lbl_MfMaterialzahl[1]);
    zahl->addStretch();
    layout->addLayout(zahl, 2, 0, 1, 4);
    for (int i = 0; i < 8; ++i) {
        auto* c = new QComboBox(frm_MfMaterialwahl);
        c->setObjectName(Feldname("cmb_MfFavorit", i));
        c->hide();
        cmb_MfFavorit[static_cast<std::size_t>(i)] = c;
        // Favourites 0–3 go to row 3 and 4–7 to row 4, with column i % 4. For example, i = 5 lands
        // at row 4, column 1.
        layout->addWidget(c, 3 + i / 4, i % 4);
        // The position is used directly as the material number. This works because zeigen fills
        // each box with the names of materials 0 up to MaterialAnzahl − 1, in order.
        connect(c, &QComboBox::activated, this, [this, i](int position) {
            if (wahl_.OrvoMf_ReadMat_Active || position < 0) return;
            Sanduhr sanduhr;
            wahl_.FavoritSchreiben(i, position);
            zeigen();
        });
    }
    auto* seite = new QVBoxLayout(this);
    seite->addWidget(frm_MfMaterialwahl);
    seite->addStretch();
    frm_MfMaterialwahl->hide();

    for (int index = 0; index < 2; ++index)
        connect(opt_MfMaterialwahl[static_cast<std::size_t>(index)], &QRadioButton::clicked, this,
                [this, index] {
                    // The flag is also held for the whole write. A second click that arrives while
                    // the write runs is therefore ignored. Index 1 writes 1 (preselection) and
                    // index 0 writes 0 (free choice).
                    if (wahl_.OrvoMf_ReadMat_Active || OrvoMf_ReadMaterialwahl) return;
                    const QScopedValueRollback klick(OrvoMf_ReadMaterialwahl, true);
                    Sanduhr sanduhr;
                    wahl_.ModusSchreiben(index == 1);
                    zeigen();
                });
    connect(cmb_MfFavoritenzahl, &QComboBox::activated, this, [this](int eintrag) {
        if (wahl_.OrvoMf_ReadMat_Active || eintrag < 0) return;
        Sanduhr sanduhr;
        // The entries are "1" to "8", so entry 0 writes a count of 1.
        wahl_.FavoritenzahlSchreiben(eintrag + 1);
        zeigen();
    });
}

void MaterialPage::MfMaterialwahlLesen() {
    {
        Sanduhr sanduhr;
        wahl_.Lesen();
    }
    zeigen();
}

// The lists are rebuilt on every call because the number of materials can change with each read. A
// count below 1 selects free choice, disables and blanks the count box, and hides the favourite
// boxes. A count of 10 shows "8" (index 7). Only the first `anzahl` favourite boxes are enabled. A
// material number beyond the list shows nothing.
void MaterialPage::zeigen() {
    const QScopedValueRollback setzen(OrvoMf_ReadMaterialwahl, true);
    cmb_MfFavoritenzahl->clear();
    for (int n = 1; n <= 8; ++n) cmb_MfFavoritenzahl->addItem(QString::number(n));
    QStringList namen;
    for (int a = 0; a < wahl_.MaterialAnzahl(); ++a) namen << wahl_.name(a);
    for (QComboBox* c : cmb_MfFavorit) {
        c->clear();
        c->addItems(namen);
    }
    if (!wahl_.favoritenzahl) {
        frm_MfMaterialwahl->hide();
        return;
    }
    frm_MfMaterialwahl->show();
    const int anzahl = *wahl_.favoritenzahl;
    opt_MfMaterialwahl[anzahl < 1 ? 0 : 1]->setChecked(true);
    cmb_MfFavoritenzahl->setEnabled(anzahl >= 1);
    cmb_MfFavoritenzahl->setCurrentIndex(anzahl >= 1 ? std::min(anzahl, 8) - 1 : -1);
    for (int i = 0; i < 8; ++i) {
        QComboBox* c = cmb_MfFavorit[static_cast<std::size_t>(i)];
        c->setVisible(anzahl >= 1);
        c->setEnabled(i < anzahl);
        // A favourite that could not be read shows nothing.
        const auto& nummer = wahl_.favoriten[static_cast<std::size_t>(i)];
        c->setCurrentIndex(nummer && *nummer < c->count() ? *nummer : -1);
    }
}

}  // namespace orvo
