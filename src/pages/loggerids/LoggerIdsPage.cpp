/*
 * Shows the list of logger IDs held by a LoggerIdSeite in a fixed-width list, with buttons to read
 * it from the instrument, edit one entry, write all entries back, and load or save it as a file.
 * Each button handler hands its work to seite_ and then calls listeZeigen. listeZeigen rebuilds
 * the list from seite_ and enables the buttons by whether the list was read and whether it can be
 * written. Editing passes the entry through the shared EditValueText and a modal editor. The
 * delete button is created and laid out but kept hidden.
 */
#include "pages/loggerids/LoggerIdsPage.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/RuntimeError.h"
#include "widgets/DialogSupport.h"
#include "widgets/FileDialogs.h"
#include "widgets/ProgressWindow.h"
#include "widgets/ValueEditor.h"

namespace orvo {

// Every child is parented to frm_LID or to the page, so Qt deletes them with the page. seite_ is
// declared last in the class, so it is also built last here.
LoggerIdsPage::LoggerIdsPage(Geraet& geraet, QWidget* parent)
    : QWidget(parent),
      frm_LID(new QWidget(this)),
      btn_LID_Laden(new QPushButton(Text(775), frm_LID)),
      lst_LID_Strings(new QListWidget(frm_LID)),
      btn_LID_edit(new QPushButton(Text(776), frm_LID)),
      btn_LID_delete(new QPushButton(Text(777), frm_LID)),
      btn_LID_speichern(new QPushButton(Text(778), frm_LID)),
      btn_LIDloadFile(new QPushButton(Text(779), frm_LID)),
      btn_LIDsaveFile(new QPushButton(Text(780), frm_LID)),
      seite_(geraet) {
    setObjectName(QStringLiteral("LoggerIdsPage"));
    frm_LID->setObjectName(QStringLiteral("frm_LID"));
    for (auto [w, name] : {std::pair<QWidget*, const char*>{btn_LID_Laden, "btn_LID_Laden"},
                           {lst_LID_Strings, "lst_LID_Strings"},
                           {btn_LID_edit, "btn_LID_edit"},
                           {btn_LID_delete, "btn_LID_delete"},
                           {btn_LID_speichern, "btn_LID_speichern"},
                           {btn_LIDloadFile, "btn_LIDloadFile"},
                           {btn_LIDsaveFile, "btn_LIDsaveFile"}})
        w->setObjectName(QLatin1String(name));
    // The IDs stand at fixed positions of their entries.
    lst_LID_Strings->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // 24 characters of the fixed font set the list's minimum width; in a fixed font every
    // character has the same advance.
    lst_LID_Strings->setMinimumWidth(
        lst_LID_Strings->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('M'))));
    // Hidden widgets take no room in a layout, so adding it below still leaves no gap.
    btn_LID_delete->hide();
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* b : {btn_LID_Laden, btn_LID_edit, btn_LID_speichern, btn_LIDloadFile,
                           btn_LIDsaveFile, btn_LID_delete})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    auto* rahmen = new QGridLayout(frm_LID);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(lst_LID_Strings, 0, 0);
    rahmen->addLayout(knoepfe, 0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frm_LID);
    connect(btn_LID_Laden, &QPushButton::clicked, this, &LoggerIdsPage::btn_LID_Laden_Click);
    connect(btn_LID_edit, &QPushButton::clicked, this, &LoggerIdsPage::btn_LID_edit_Click);
    // A double-click on an entry runs the same handler as the edit button, so it has the same
    // guards.
    connect(lst_LID_Strings, &QListWidget::itemDoubleClicked, this,
            &LoggerIdsPage::btn_LID_edit_Click);
    connect(btn_LID_speichern, &QPushButton::clicked, this,
            &LoggerIdsPage::btn_LID_speichern_Click);
    connect(btn_LIDloadFile, &QPushButton::clicked, this, &LoggerIdsPage::btn_LIDloadFile_Click);
    connect(btn_LIDsaveFile, &QPushButton::clicked, this, &LoggerIdsPage::btn_LIDsaveFile_Click);
    // The first display shows whatever seite_ already holds; nothing is read from the instrument
    // here.
    listeZeigen();
}

// The selected row is remembered before the list is cleared and then put back, clamped to the new
// size. For example, row 7 with 5 entries left becomes row 4, and no selection (-1) becomes row 0.
void LoggerIdsPage::listeZeigen() {
    const int zeile = lst_LID_Strings->currentRow();
    lst_LID_Strings->clear();
    const QStringList& eintraege = seite_.eintraege();
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* item = new QListWidgetItem(eintraege.at(i), lst_LID_Strings);
        if (!seite_.bestaetigt(i)) item->setForeground(QColor(255, 0, 0));
    }
    if (!eintraege.isEmpty())
        lst_LID_Strings->setCurrentRow(
            std::clamp(zeile, 0, static_cast<int>(eintraege.size()) - 1));
    const bool gelesen = seite_.gelesen();
    btn_LID_edit->setEnabled(gelesen);
    btn_LIDloadFile->setEnabled(gelesen);
    btn_LIDsaveFile->setEnabled(gelesen);
    btn_LID_speichern->setEnabled(seite_.schreibbar());
}

// The hourglass is scoped so it ends before the list is redrawn. The list is cleared first so old
// entries are not shown while the read runs.
void LoggerIdsPage::btn_LID_Laden_Click() {
    {
        Sanduhr sanduhr;
        lst_LID_Strings->clear();
        seite_.Lesen();
    }
    listeZeigen();
}

// Returns without a message before a read. A row outside the list, such as -1 with nothing
// selected, gives a warning.
void LoggerIdsPage::btn_LID_edit_Click() {
    if (!seite_.gelesen()) return;
    const int i = lst_LID_Strings->currentRow();
    if (i < 0 || i >= seite_.eintraege().size()) {
        Meldung(Laufzeitfehler(Fehlernummer::IndexAusserhalb).meldung(), MessageIcon::Warning,
                QStringLiteral("LID_edit"));
        return;
    }
    EditValueText = seite_.id(i);
    // The modal loop can delete the page. The guarded pointer turns null in that case, so nothing
    // below touches a deleted page.
    const QPointer<LoggerIdsPage> selbst(this);
    frm_EditValue editor(window());
    editor.setWindowTitle(Text(37));
    // What the instrument cannot hold is not typed at all, rather than cut off unseen.
    editor.txb_edit->setMaxLength(seite_.LIDLaenge);
    ModalAusfuehren(editor);
    if (!selbst) return;
    // Whatever EditValueText holds after the dialog closes is handed to Aendern for entry i.
    seite_.Aendern(i, EditValueText);
    listeZeigen();
}

// A missing instrument (base address 0) and a logger lock both end the handler before the user is
// asked anything.
void LoggerIdsPage::btn_LID_speichern_Click() {
    const QString titel = seite_.geraet().Titel;
    if (seite_.geraet().Basisadresse == 0) return;
    // A logger that holds records refuses the write: told before the user is asked.
    if (seite_.LoggerSperre(titel) != Geraet::LoggerSperre::Frei) return;
    if (Meldung(Text(771), MessageIcon::Question, titel, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;
    // The window may have lost its instrument while the question was up.
    if (seite_.geraet().Basisadresse == 0) return;
    {
        // The progress window is scoped so it closes before the list is redrawn. The callback
        // passes each percentage from Schreiben straight to it.
        Fortschritt fortschritt(Text(780), window());
        seite_.Schreiben([&fortschritt](int prozent) { fortschritt.setzen(prozent); });
    }
    listeZeigen();
}

void LoggerIdsPage::btn_LIDloadFile_Click() {
    // A cancelled dialog gives no file, and then nothing changes.
    const auto datei = dateiDialoge().Oeffnen(window(), Text(9), Text(406));
    if (!datei) return;
    {
        Sanduhr sanduhr;
        seite_.DateiLaden(*datei);
    }
    listeZeigen();
}

void LoggerIdsPage::btn_LIDsaveFile_Click() {
    // SpeichernUnter runs the lambda with the chosen path. gespeichert is emitted only when it
    // returns a path.
    const auto datei = SpeichernUnter(
        window(), Text(406), [this](const QString& d) { return seite_.DateiSpeichern(d); });
    if (datei) emit gespeichert(*datei);
}

}  // namespace orvo
