/*
 * Builds the language dialog: three labels holding the question in each language sit above a row
 * of three buttons. A click on button i passes i to SpracheWaehlen and then accepts the dialog.
 */
#include "app/LanguageDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/LanguageChoice.h"
#include "base/Localisation.h"
#include "base/ProgramInfo.h"

namespace orvo {

frm_ConfigSprache::frm_ConfigSprache(QWidget* parent) : FesterDialog(parent) {
    setObjectName(QStringLiteral("frm_ConfigSprache"));
    setWindowTitle(ProduktName());
    auto* layout = new QVBoxLayout(this);
    // Fixed ids, not offsets: the question and the names stand in every language at once.
    for (int i = 0; i < 3; ++i) {
        lbl_Query[i] = new QLabel(TextVonId(1799 + 1000 * i), this);
        lbl_Query[i]->setObjectName(Feldname("lbl_Query", i));
        layout->addWidget(lbl_Query[i]);
    }
    auto* knoepfe = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // Button i takes text id i, and its click hands the same i to SpracheWaehlen, so the
        // button order matches the language chosen.
        btn_Language[i] = new QPushButton(TextVonId(i), this);
        btn_Language[i]->setObjectName(Feldname("btn_Language", i));
        // No button becomes the default, so Enter alone does not pick a language.
        btn_Language[i]->setAutoDefault(false);
        connect(btn_Language[i], &QPushButton::clicked, this, [this, i] { btn_Language_Click(i); });
        knoepfe->addWidget(btn_Language[i]);
    }
    layout->addSpacing(8);
    layout->addLayout(knoepfe);
    // The size is fixed to the layout's hint only once every widget is in, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
}

void frm_ConfigSprache::btn_Language_Click(int i) {
    SpracheWaehlen(i);
    accept();
}

}  // namespace orvo
