/*
 * Builds the rows and column heads of a backup comparison and the `frm_Sicherung` dialog that
 * shows them. The dialog has a wrapped text above a read-only table, with Ok and an optional
 * Cancel. An empty text hides the label, and no rows hide the table and make the dialog shorter.
 */
#include "window/BackupDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "backup/BackupItemNames.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"

namespace orvo {

std::vector<QStringList> UnterschiedZeilen(const Geraet& g, const std::vector<Unterschied>& liste) {
    std::vector<QStringList> zeilen;
    for (const Unterschied& u : liste)
        zeilen.push_back({TeilText(u.teil), EintragName(g, u.eintrag), u.links, u.rechts});
    return zeilen;
}

QStringList UnterschiedSpalten() {
    return {EigenerTextVon(EigenerText::SpalteTeil), EigenerTextVon(EigenerText::SpalteEintrag),
            EigenerTextVon(EigenerText::SpalteGeraet), EigenerTextVon(EigenerText::SpalteDatei)};
}

frm_Sicherung::frm_Sicherung(const QString& titel, const QString& text, const QStringList& spalten,
                             const std::vector<QStringList>& zeilen, bool frage, QWidget* parent)
    : QDialog(parent),
      lbl_Text(new QLabel(text, this)),
      grd_Sicherung(new QTableWidget(static_cast<int>(zeilen.size()),
                                     static_cast<int>(spalten.size()), this)),
      btn_Ok(new QPushButton(Text(200), this)),
      btn_Cancel(new QPushButton(Text(201), this)) {
    setObjectName(QStringLiteral("frm_Sicherung"));
    setWindowTitle(titel);
    lbl_Text->setObjectName(QStringLiteral("lbl_Text"));
    lbl_Text->setWordWrap(true);
    lbl_Text->setVisible(!text.isEmpty());
    grd_Sicherung->setObjectName(QStringLiteral("grd_Sicherung"));
    grd_Sicherung->setHorizontalHeaderLabels(spalten);
    grd_Sicherung->verticalHeader()->hide();
    grd_Sicherung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Sicherung->setVisible(!zeilen.empty());
    for (int r = 0; r < static_cast<int>(zeilen.size()); ++r)
        for (int c = 0; c < static_cast<int>(spalten.size()); ++c)
            grd_Sicherung->setItem(
                r, c, new QTableWidgetItem(zeilen[static_cast<std::size_t>(r)].value(c)));
    grd_Sicherung->resizeColumnsToContents();
    // Columns are fitted to their contents first, and then the last one takes the remaining width.
    grd_Sicherung->horizontalHeader()->setStretchLastSection(true);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // Without `frage`, Ok is the only answer.
    btn_Cancel->setVisible(frage);
    btn_Ok->setDefault(true);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Text);
    layout->addWidget(grd_Sicherung, 1);
    layout->addLayout(knoepfe);
    // 120 pixels high when there is only text, 420 with a table.
    resize(640, zeilen.empty() ? 120 : 420);
}

}  // namespace orvo
