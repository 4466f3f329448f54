/*
 * Builds the pressure page, lays out one row per configuration entry, and wires the buttons and
 * boxes. A read from the instrument (PrKonfigLesen) or a file (PrKonfigAnzeigen) fills PrKonfig_.
 * PrAnzeigeVon turns that table into box contents, and anzeigen shows them. After a read or an
 * acknowledged write, the boxes' contents are kept in imGeraet_. geaendert compares the boxes
 * against imGeraet_, and markieren marks the entries that differ. Writing checks the boxes through
 * PrEingabenPruefen, asks the user and sends PrKonfig_. arbeitet_ stops a second bus command from
 * starting while one is still running.
 */
#include "pages/pressure/PressurePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "widgets/DialogSupport.h"
#include "widgets/ProgressWindow.h"

namespace orvo {
namespace {

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression.
template <class W>
W* benannt(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// A frame of boxes: one row per entry with its name, its box and what stands beside it.
QGridLayout* zeilenGitter(QWidget* rahmen) {
    // Only column 3 stretches, so the name and box columns keep their size and the extra width
    // goes to the right.
    auto* gitter = new QGridLayout(rahmen);
    gitter->setColumnStretch(3, 1);
    return gitter;
}

}  // namespace

// g_ is a reference, so the Geraet passed in must live as long as the page.
PressurePage::PressurePage(Geraet& geraet, QWidget* parent) : QWidget(parent), g_(geraet) {
    setObjectName(QStringLiteral("PressurePage"));
    aufbauen();
}

void PressurePage::aufbauen() {
    btn_PrKonf_laden =
        benannt(new QPushButton(Text(602), this), QStringLiteral("btn_PrKonf_laden"));
    // The two tare captions are fixed English strings, not numbered texts; index 0 sets the tare
    // and index 1 resets it.
    const char* tara[2] = {"Set Tare", "Reset Tare"};
    for (int i = 0; i < 2; ++i)
        btn_PrKonfig_TareSet[static_cast<std::size_t>(i)] = benannt(
            new QPushButton(QLatin1String(tara[i]), this), Feldname("btn_PrKonfig_TareSet", i));
    frm_OrvoPrKonf = benannt(new QGroupBox(this), QStringLiteral("frm_OrvoPrKonf"));
    QWidget* f = frm_OrvoPrKonf;
    lbl_PrComment = benannt(new QLabel(Text(932), f), QStringLiteral("lbl_PrComment"));
    txbPr_Kommentar = benannt(new QLineEdit(Text(601), f), QStringLiteral("txbPr_Kommentar"));
    // A note on the page: nothing sends or saves it, so nothing may be typed into it.
    txbPr_Kommentar->setReadOnly(true);
    frm_USER = benannt(new QGroupBox(Text(611), f), QStringLiteral("frm_USER"));
    // frm_CALC[0] is never created; the frames are 1..3 and take their titles from texts 617..619.
    for (int k = 1; k <= 3; ++k)
        frm_CALC[static_cast<std::size_t>(k)] =
            benannt(new QGroupBox(Text(616 + k), f), Feldname("frm_CALC", k));
    frm_CALC_SpedFlo = benannt(new QWidget(f), QStringLiteral("frm_CALC_SpedFlo"));

    // Which frame holds each entry's row.
    const auto rahmenVon = [this, f](int i) -> QWidget* {
        // Entries 0..3 and 7 stay in the main frame; 4..6 go to the user frame, 8..9 to CALC 1, 10
        // to CALC 2, 11..12 to CALC 3, and 13 upward to the plain widget frm_CALC_SpedFlo.
        if (i >= 4 && i <= 6) return frm_USER;
        if (i == 8 || i == 9) return frm_CALC[1];
        if (i == 10) return frm_CALC[2];
        if (i == 11 || i == 12) return frm_CALC[3];
        if (i >= 13) return frm_CALC_SpedFlo;
        return f;
    };
    for (int i = 0; i < PrAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        QWidget* rahmen = rahmenVon(i);
        LabelName[n] = benannt(new QLabel(PrLabelText(i), rahmen), Feldname("LabelName", i));
        cmb_PrKonfig[n] = benannt(new QComboBox(rahmen), Feldname("cmb_PrKonfig", i));
        cmb_PrKonfig[n]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A list entry gets its fixed items and sizes to them. Any other entry is an editable box,
        // at least 11 characters wide, with right-aligned text.
        if (PrIstListe(i)) {
            cmb_PrKonfig[n]->addItems(PrListe(i));
            cmb_PrKonfig[n]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        } else {
            cmb_PrKonfig[n]->setEditable(true);
            cmb_PrKonfig[n]->setMinimumContentsLength(11);
            cmb_PrKonfig[n]->lineEdit()->setAlignment(Qt::AlignRight);
        }
    }
    // The three backlight choices: index 0 is Text(891), 1 is "auto" and 2 is Text(890). Only
    // "auto" enables entry 0's box (see opt_backlight_Click).
    for (int i = 0; i < 3; ++i)
        opt_backlight[static_cast<std::size_t>(i)] =
            benannt(new QRadioButton(i == 0   ? Text(891)
                                     : i == 1 ? QStringLiteral("auto")
                                              : Text(890),
                                     f),
                    Feldname("opt_backlight", i));
    chk_PrtAVG = benannt(new QCheckBox(Text(609), f), QStringLiteral("chk_PrtAVG"));
    btn_PrKonf_speichern =
        benannt(new QPushButton(EigenerTextVon(EigenerText::DruckSchreibenKnopf), f),
                QStringLiteral("btn_PrKonf_speichern"));
    btn_PrKonf_load = benannt(new QPushButton(Text(639), f), QStringLiteral("btn_PrKonf_load"));
    btn_PrKonf_save = benannt(new QPushButton(Text(640), f), QStringLiteral("btn_PrKonf_save"));

    // The rows: name, box, unit label (LabelComment) and what else belongs to the entry.
    const auto einheit = [](int i) -> QString {
        switch (i) {
            case 0:
            case 2:
                return Text(985);
            case 9:
                return QStringLiteral("s");
            case 12:
                return QStringLiteral("cm^2");
            case 14:
                return EinheitTextVon(1);
            case 15:
                return EinheitTextVon(21);
            default:
                return {};
        }
    };
    std::map<QWidget*, QGridLayout*> gitter;
    for (QWidget* rahmen :
         {f, static_cast<QWidget*>(frm_USER), static_cast<QWidget*>(frm_CALC[1]),
          static_cast<QWidget*>(frm_CALC[2]), static_cast<QWidget*>(frm_CALC[3]), frm_CALC_SpedFlo})
        gitter[rahmen] = zeilenGitter(rahmen);
    // frm_CALC_SpedFlo has no frame of its own, so without margins its rows line up with the main
    // frame's rows.
    frm_CALC_SpedFlo->layout()->setContentsMargins(0, 0, 0, 0);
    QGridLayout* haupt = gitter[f];
    haupt->addWidget(lbl_PrComment, 0, 0);
    haupt->addWidget(txbPr_Kommentar, 0, 1, 1, 3);
    // Appends a whole-width row to the main grid, which is how a sub-frame is placed among the
    // main entries.
    const auto rahmenZeile = [haupt](QWidget* w) {
        haupt->addWidget(w, haupt->rowCount(), 0, 1, 4);
    };
    int breite = 0;
    for (int i = 0; i < PrAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        QWidget* rahmen = rahmenVon(i);
        QGridLayout* g = gitter[rahmen];
        // A sub-frame's row goes into the main grid just before its first entry, so the frames
        // follow entry order. For example, entry 3's row comes first, then frm_USER holding
        // entries 4..6, then entry 7 on the main grid's next row.
        if (i == 4) rahmenZeile(frm_USER);
        if (i == 8) rahmenZeile(frm_CALC[1]);
        if (i == 10) rahmenZeile(frm_CALC[2]);
        if (i == 11) rahmenZeile(frm_CALC[3]);
        if (i == 13) rahmenZeile(frm_CALC_SpedFlo);
        const int r = g->rowCount();
        g->addWidget(LabelName[n], r, 0);
        // The unit and the switch stand right beside the box.
        auto* feld = new QHBoxLayout;
        feld->addWidget(cmb_PrKonfig[n]);
        if (const QString text = einheit(i); !text.isEmpty())
            feld->addWidget(benannt(new QLabel(text, rahmen), Feldname("LabelComment", i)));
        // The averaging switch belongs to entry 2 and enables or disables its box.
        if (i == 2) feld->addWidget(chk_PrtAVG);
        feld->addStretch();
        g->addLayout(feld, r, 1, 1, 3);
        // breite collects the widest name label across all frames, so every frame's box column can
        // start at the same x.
        breite = std::max(breite, LabelName[n]->sizeHint().width());
        // The backlight choices sit under entry 0's box, in row r + 1; the next entry's row count
        // then starts past them.
        if (i == 0) {
            auto* optionen = new QHBoxLayout;
            for (QRadioButton* o : opt_backlight) optionen->addWidget(o);
            optionen->addStretch();
            g->addLayout(optionen, r + 1, 1, 1, 3);
        }
    }
    // The boxes of every frame line up under each other.
    for (auto& [rahmen, g] : gitter)
        g->setColumnMinimumWidth(
            0, breite + (rahmen != f && qobject_cast<QGroupBox*>(rahmen) ? -12 : 0));
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {btn_PrKonf_speichern, btn_PrKonf_load, btn_PrKonf_save})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    haupt->addLayout(knoepfe, haupt->rowCount(), 0, 1, 4);

    auto* oben = new QHBoxLayout;
    oben->addWidget(btn_PrKonf_laden);
    for (QPushButton* b : btn_PrKonfig_TareSet) oben->addWidget(b);
    oben->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(frm_OrvoPrKonf);
    layout->addStretch();

    // All frames start hidden. frm_OrvoPrKonf appears after a complete read or a file load, and
    // the sub-frames only through cmb_PrKonfig_Click.
    frm_OrvoPrKonf->hide();
    frm_USER->hide();
    for (int k = 1; k <= 3; ++k) frm_CALC[static_cast<std::size_t>(k)]->hide();
    frm_CALC_SpedFlo->hide();

    connect(btn_PrKonf_laden, &QPushButton::clicked, this, &PressurePage::btn_PrKonf_laden_Click);
    connect(btn_PrKonf_speichern, &QPushButton::clicked, this,
            &PressurePage::btn_PrKonf_speichern_Click);
    for (int i = 0; i < 2; ++i)
        connect(btn_PrKonfig_TareSet[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { btn_PrKonfig_TareSet_Click(i); });
    // toggled fires for the button being unchecked as well, so only the newly checked one acts.
    for (int i = 0; i < 3; ++i)
        connect(opt_backlight[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
                [this, i](bool an) {
                    if (an) opt_backlight_Click(i);
                });
    connect(chk_PrtAVG, &QCheckBox::toggled, this, &PressurePage::chk_PrtAVG_Click);
    connect(btn_PrKonf_load, &QPushButton::clicked, this, &PressurePage::dateiLadenGeklickt);
    connect(btn_PrKonf_save, &QPushButton::clicked, this, [this] {
        // The save signal goes out only when the input check returns 0; a failed check has already
        // reported and focused the entry.
        if (OrvoPr_KonfigWert_CheckEingaben() == 0) emit dateiSpeichernGeklickt();
    });
    // Any box the user changes changes what a file of the page would hold, and whether it
    // differs from the instrument.
    for (QComboBox* box : cmb_PrKonfig) {
        connect(box, &QComboBox::currentIndexChanged, this, &PressurePage::dateiInhaltGeaendert);
        connect(box, &QComboBox::editTextChanged, this, &PressurePage::dateiInhaltGeaendert);
        connect(box, &QComboBox::currentIndexChanged, this, &PressurePage::markieren);
        connect(box, &QComboBox::editTextChanged, this, &PressurePage::markieren);
    }
    // Backlight and averaging are not marked as changed; they only alter what a file would hold.
    for (QRadioButton* o : opt_backlight)
        connect(o, &QRadioButton::toggled, this, &PressurePage::dateiInhaltGeaendert);
    connect(chk_PrtAVG, &QCheckBox::toggled, this, &PressurePage::dateiInhaltGeaendert);
    // Entries 3 and 7 decide which sub-frames are visible. Because this also runs while anzeigen
    // fills the boxes, the frames follow the loaded values.
    for (int i : {3, 7})
        connect(cmb_PrKonfig[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { cmb_PrKonfig_Click(i); });
}

// Entry 0's box can be edited only while "auto" (index 1) is chosen.
void PressurePage::opt_backlight_Click(int index) {
    cmb_PrKonfig[0]->setEnabled(index == 1);
}

// With averaging off, entry 2 shows Text(891) and is disabled. Turning it on replaces that text
// with "1" but keeps any number already there.
void PressurePage::chk_PrtAVG_Click() {
    QComboBox* box = cmb_PrKonfig[2];
    const bool an = chk_PrtAVG->isChecked();
    box->setEnabled(an);
    if (an && box->currentText() == Text(891))
        box->setEditText(QStringLiteral("1"));
    else if (!an)
        box->setEditText(Text(891));
}

// Entry 3 at position 10 shows the user frame. Entry 7 at position k in 1..3 shows CALC k, and
// positions 2 and 3 also show the SpedFlo rows. For example, position 2 shows entry 10 and entries
// 13 upward.
void PressurePage::cmb_PrKonfig_Click(int index) {
    const int position = cmb_PrKonfig[static_cast<std::size_t>(index)]->currentIndex();
    if (index == 3) frm_USER->setVisible(position == 10);
    if (index == 7) {
        for (int k = 1; k <= 3; ++k)
            frm_CALC[static_cast<std::size_t>(k)]->setVisible(position == k);
        frm_CALC_SpedFlo->setVisible(position == 2 || position == 3);
    }
    emit inhaltGeaendert();
}

// a.backlight indexes the three radio buttons directly, so it must lie in 0..2; list entries take
// a.box[i].position, and the others take a.box[i].text.
void PressurePage::anzeigen(const PrAnzeige& a) {
    opt_backlight[static_cast<std::size_t>(a.backlight)]->setChecked(true);
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        QComboBox* box = cmb_PrKonfig[i];
        if (PrIstListe(static_cast<int>(i)))
            box->setCurrentIndex(a.box[i].position);
        else
            box->setEditText(a.box[i].text);
    }
    chk_PrtAVG->setChecked(a.avg);
    // The same state whether or not a setting changed.
    opt_backlight_Click(a.backlight);
    chk_PrtAVG_Click();
    cmb_PrKonfig_Click(3);
    cmb_PrKonfig_Click(7);
}

void PressurePage::btn_PrKonf_laden_Click() {
    // Without a base address there is no instrument to read. The rollback clears arbeitet_ on
    // every way out of the method.
    if (arbeitet_ || g_.Basisadresse == 0) return;
    const QScopedValueRollback arbeitend(arbeitet_, true);
    PrLeseErgebnis e;
    {
        // The inner block ends the progress window's lifetime before the resize signal and any
        // error report.
        Fortschritt fortschritt(QStringLiteral("Daten vom Gerät laden"), window());
        // Boxes behind a failed read would show stale values: only a complete read shows.
        frm_OrvoPrKonf->hide();
        e = PrKonfigLesen(g_, PrKonfig_);
        if (e.ok()) {
            anzeigen(*PrAnzeigeVon(PrKonfig_));
            // The instrument's state is recorded from the boxes as shown, so later comparisons use
            // the same positions and texts the user edits. The markieren call then clears the
            // marks that anzeigen left against the old state.
            imGeraet_ = eingaben();
            geladen_ = false;
            markieren();
            frm_OrvoPrKonf->show();
        }
    }
    emit inhaltGeaendert();
    // On a failed read the frame stays hidden, and imGeraet_ and geladen_ keep their former
    // values.
    if (!e.ok()) PrLeseFehlerMelden(g_, e);
}

// Both the text and the index are kept for every box; geaendert compares positions for list
// entries and texts for the others.
PrEingaben PressurePage::eingaben() const {
    PrEingaben e;
    for (int i = 0; i < 3; ++i)
        if (opt_backlight[static_cast<std::size_t>(i)]->isChecked()) e.backlight = i;
    e.avg = chk_PrtAVG->isChecked();
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        e.text[i] = cmb_PrKonfig[i]->currentText();
        e.position[i] = cmb_PrKonfig[i]->currentIndex();
    }
    return e;
}

// With neither a read nor a file, nothing is marked. After only a file, every entry counts as
// changed, since the instrument's values are unknown.
std::vector<int> PressurePage::geaendert() const {
    std::vector<int> liste;
    if (!imGeraet_ && !geladen_) return liste;
    const PrEingaben jetzt = eingaben();
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        const bool anders = !imGeraet_ || (PrIstListe(static_cast<int>(i))
                                               ? jetzt.position[i] != imGeraet_->position[i]
                                               : jetzt.text[i] != imGeraet_->text[i]);
        if (anders) liste.push_back(static_cast<int>(i));
    }
    return liste;
}

// Each box is marked exactly when its entry is in the list from geaendert; all others are
// unmarked.
void PressurePage::markieren() {
    const std::vector<int> anders = geaendert();
    for (std::size_t i = 0; i < PrAnzahl; ++i)
        UnbestaetigtMarkieren(cmb_PrKonfig[i], std::ranges::count(anders, static_cast<int>(i)) > 0);
}

// PrEingabenPruefen may rewrite entry 12's text in e, and that text goes back into its box, which
// can mark it and change the file content. A result of n + 2 names entry n; for example, 5 means
// entry 3.
int PressurePage::OrvoPr_KonfigWert_CheckEingaben() {
    PrEingaben e = eingaben();
    const int ergebnis = PrEingabenPruefen(e, PrKonfig_);
    cmb_PrKonfig[12]->setEditText(e.text[12]);
    if (ergebnis != 0) {
        QComboBox* box = cmb_PrKonfig[static_cast<std::size_t>(ergebnis - 2)];
        PrEingabeFehlerMelden(g_.Titel, ergebnis - 2);
        if (box->isVisible()) box->setFocus();
    }
    return ergebnis;
}

void PressurePage::btn_PrKonf_speichern_Click() {
    // The logger lock and the input check both refuse before the question, so a user who answered
    // yes always gets a write attempt.
    if (arbeitet_ || g_.Basisadresse == 0) return;
    const QScopedValueRollback arbeitend(arbeitet_, true);
    // What would refuse the write refuses it before the user is asked.
    if (g_.LoggerSperrePruefen(772, g_.Titel) != Geraet::LoggerSperre::Frei ||
        OrvoPr_KonfigWert_CheckEingaben() != 0)
        return;
    // The question lists the changed entries by their label text. With none changed it still
    // offers to write the whole table.
    QStringList namen;
    for (const int i : geaendert())
        namen << LabelText(LabelName[static_cast<std::size_t>(i)]->text());
    const QString was = namen.isEmpty() ? EigenerTextVon(EigenerText::DruckNichtsGeaendert)
                                        : namen.join(QStringLiteral(", "));
    if (Meldung(EigenerTextVon(EigenerText::DruckSchreibenFrage).arg(was), MessageIcon::Question,
                g_.Titel, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    std::int16_t status = 0;
    {
        // The bus transfer and the progress window last only for the write and the unit readback.
        const BusTransfer transfer(g_.Basisadresse);
        Fortschritt fortschritt(Text(791), window());
        status = PrKonfigSchreiben(g_, PrKonfig_);
        // A unit the instrument refused shows the one it kept.
        cmb_PrKonfig[3]->setCurrentIndex(PrEinheitZuListe(PrKonfig_.PrKonfigWert[3]));
    }
    // Only a write the instrument took whole makes the boxes the instrument's.
    if (status == 0) {
        // Only a full acknowledgement (status 0) moves the reference point. After a partial write
        // the marks still show what the instrument may not hold.
        imGeraet_ = eingaben();
        geladen_ = false;
    }
    markieren();
    emit inhaltGeaendert();
}

// Index 0 sets the tare and 1 resets it, after a yes; PrTara's outcome is not checked here.
void PressurePage::btn_PrKonfig_TareSet_Click(int index) {
    if (arbeitet_ || g_.Basisadresse == 0) return;
    const QScopedValueRollback arbeitend(arbeitet_, true);
    const auto frage =
        index == 0 ? EigenerText::TaraSetzenFrage : EigenerText::TaraZuruecksetzenFrage;
    if (Meldung(EigenerTextVon(frage), MessageIcon::Question, g_.Titel, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;
    Sanduhr sanduhr;
    PrTara(g_, index == 0);
}

// Hides the same four controls that BusBefehle lists.
void PressurePage::DateiFenster() {
    // A file has no instrument behind it: the bus commands go, the boxes and files stay.
    for (QWidget* w :
         std::initializer_list<QWidget*>{btn_PrKonf_laden, btn_PrKonfig_TareSet[0],
                                         btn_PrKonfig_TareSet[1], btn_PrKonf_speichern})
        w->hide();
}

// PrAnzeigeVon is empty when a value has no place in its list; then the warning is shown,
// PrKonfig_ and the boxes stay as they were, and the result is 1.
int PressurePage::PrKonfigAnzeigen(const PrKonfigTabelle& geladen) {
    const auto anzeige = PrAnzeigeVon(geladen);
    if (!anzeige) {
        Meldung(Laufzeitfehler(Fehlernummer::UngueltigerWert).meldung(), MessageIcon::Warning,
                g_.Titel);
        return 1;
    }
    PrKonfig_ = geladen;
    anzeigen(*anzeige);
    // imGeraet_ is left alone: after an earlier read, marks compare the file's values with the
    // instrument; before any read, every entry is marked.
    geladen_ = true;
    markieren();
    frm_OrvoPrKonf->show();
    emit inhaltGeaendert();
    return 0;
}

}  // namespace orvo
