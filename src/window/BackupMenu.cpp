/*
 * `SicherungsMenue` adds four actions to an instrument window's menu, in front of `vor`: save
 * backup, compare, restore and report. Each action needs a nonzero base address of the instrument
 * and checks it again after its first dialog returns. Save and report show a file dialog, read the
 * instrument under the progress window, then write a JSON backup or a PDF. Compare and restore
 * first pick a backup file, then read the instrument. Restore also checks the family, asks for
 * confirmation, writes, emits `geschrieben` and lists the result per part. `BerichtAusDatei`
 * builds a report from a backup file alone, without an instrument.
 */
#include "window/BackupMenu.h"

#include <QFileInfo>

#include "backup/Backup.h"
#include "backup/BackupTransfer.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "report/ConfigReport.h"
#include "report/ConfigReportPdf.h"
#include "widgets/DialogSupport.h"
#include "widgets/FileDialogs.h"
#include "widgets/ProgressWindow.h"
#include "window/BackupDialog.h"

namespace orvo {
namespace {

QAction* eintrag(QMenu& menue, QAction* vor, EigenerText text, const char* name) {
    auto* a = new QAction(EigenerTextVon(text), &menue);
    a->setObjectName(QLatin1String(name));
    // Every entry goes in front of the same `vor`, so the entries keep the order in which they are
    // made; a null `vor` appends them.
    menue.insertAction(vor, a);
    return a;
}

// A dialog's title: the menu entry without its dots.
QString titelVon(EigenerText text) {
    QString titel = EigenerTextVon(text);
    while (titel.endsWith(QLatin1Char('.'))) titel.chop(1);
    return titel;
}

// The report into the PDF file the user chooses; a failure is told.
void berichtSpeichern(const Sicherung& s, const QString& herkunft, int adresse,
                      const QString& pfad) {
    int fehler = 0;
    {
        // The hourglass covers only building and writing the report, and is gone before any error
        // box.
        const Sanduhr warten;
        fehler = BerichtSpeichern(BerichtErstellen(s, herkunft, adresse), pfad);
    }
    if (fehler)
        Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error,
                titelVon(EigenerText::BerichtMenue));
}

}  // namespace

SicherungsMenue::SicherungsMenue(QWidget& fenster, Geraet& geraet, QMenu& menue, QAction* vor)
    : QObject(&fenster),
      mnu_DSicherungSpeichern(
          eintrag(menue, vor, EigenerText::SicherungSpeichernMenue, "mnu_DSicherungSpeichern")),
      mnu_DSicherungVergleichen(
          eintrag(menue, vor, EigenerText::SicherungVergleichenMenue, "mnu_DSicherungVergleichen")),
      mnu_DSicherungWiederherstellen(eintrag(menue, vor,
                                             EigenerText::SicherungWiederherstellenMenue,
                                             "mnu_DSicherungWiederherstellen")),
      mnu_DBericht(eintrag(menue, vor, EigenerText::BerichtMenue, "mnu_DBericht")),
      fenster_(fenster),
      g_(geraet) {
    connect(mnu_DBericht, &QAction::triggered, this, &SicherungsMenue::bericht);
    connect(mnu_DSicherungSpeichern, &QAction::triggered, this, &SicherungsMenue::speichern);
    connect(mnu_DSicherungVergleichen, &QAction::triggered, this, &SicherungsMenue::vergleichen);
    connect(mnu_DSicherungWiederherstellen, &QAction::triggered, this,
            &SicherungsMenue::wiederherstellen);
}

void SicherungsMenue::Aktualisieren() {
    for (QAction* a : {mnu_DSicherungSpeichern, mnu_DSicherungVergleichen,
                       mnu_DSicherungWiederherstellen, mnu_DBericht})
        a->setEnabled(g_.Basisadresse != 0);
}

namespace {

// Reads the whole instrument under the progress window; nothing after telling why not.
std::optional<Sicherung> geraetLesen(SicherungsArbeit& arbeit, const Geraet& g, QWidget* parent,
                                     QStringList* hinweise = nullptr) {
    SicherungGelesen gelesen;
    {
        // The progress window lives only for the read, so it is closed before any message appears.
        Fortschritt fortschritt(g.Titel, parent);
        gelesen = arbeit.Lesen();
    }
    // The error is shown only when no backup was read; the notes are handed back in either case.
    if (!gelesen.sicherung) Meldung(gelesen.fehler, MessageIcon::Error, g.Titel);
    if (hinweise) *hinweise = gelesen.hinweise;
    return gelesen.sicherung;
}

}  // namespace

std::optional<Sicherung> SicherungWaehlen(QWidget* parent, const QString& titel,
                                          QString* gewaehlt) {
    const auto pfad =
        dateiDialoge().Oeffnen(parent, titel, EigenerTextVon(EigenerText::SicherungFilter));
    if (!pfad) return std::nullopt;
    QString fehler;
    auto s = SicherungLaden(*pfad, &fehler);
    if (!s)
        Meldung(EigenerTextVon(EigenerText::SicherungUnlesbar).arg(*pfad, fehler),
                MessageIcon::Warning, titel);
    // The chosen path is returned even when loading failed, once the user picked a file.
    if (gewaehlt) *gewaehlt = *pfad;
    return s;
}

void SicherungsMenue::speichern() {
    if (g_.Basisadresse == 0) return;
    QWidget* parent = fenster_.window();
    const QString titel = titelVon(EigenerText::SicherungSpeichernMenue);
    const auto pfad =
        dateiDialoge().Speichern(parent, titel, EigenerTextVon(EigenerText::SicherungFilter),
                                 g_.DateiVorschlag(QStringLiteral("json")));
    // The base address is checked again after the dialog, before anything is read from the
    // instrument.
    if (!pfad || g_.Basisadresse == 0) return;
    SicherungsArbeit arbeit(g_);
    QStringList hinweise;
    const auto s = geraetLesen(arbeit, g_, parent, &hinweise);
    if (!s) return;
    // An empty string from `SicherungSpeichern` means the file was written.
    if (const QString fehler = SicherungSpeichern(*s, *pfad); !fehler.isEmpty()) {
        Meldung(fehler, MessageIcon::Error, titel);
        return;
    }
    // Notes collected while reading are shown only after a successful save.
    if (!hinweise.isEmpty())
        Meldung(hinweise.join(QLatin1Char('\n')), MessageIcon::Information, g_.Titel);
}

void SicherungsMenue::bericht() {
    if (g_.Basisadresse == 0) return;
    QWidget* parent = fenster_.window();
    const auto pfad = dateiDialoge().Speichern(parent, titelVon(EigenerText::BerichtMenue),
                                               EigenerTextVon(EigenerText::PdfFilter),
                                               g_.DateiVorschlag(QStringLiteral("pdf")));
    if (!pfad || g_.Basisadresse == 0) return;
    SicherungsArbeit arbeit(g_);
    const auto s = geraetLesen(arbeit, g_, parent);
    if (!s) return;
    // The origin line names the base address, which is also passed on for the report.
    berichtSpeichern(*s, EigenerTextVon(EigenerText::BerichtAdresse).arg(g_.Basisadresse),
                     g_.Basisadresse, *pfad);
}

void BerichtAusDatei(QWidget* parent) {
    const QString titel = titelVon(EigenerText::BerichtMenue);
    QString quelle;
    const auto s = SicherungWaehlen(parent, titel, &quelle);
    if (!s) return;
    const auto pfad =
        dateiDialoge().Speichern(parent, titel, EigenerTextVon(EigenerText::PdfFilter),
                                 QFileInfo(quelle).completeBaseName() + QStringLiteral(".pdf"));
    if (!pfad) return;
    // A report made from a file takes the file's name as its origin and 0 as its address.
    berichtSpeichern(*s, QFileInfo(quelle).fileName(), 0, *pfad);
}

std::optional<std::pair<Sicherung, Sicherung>> SicherungsMenue::dateiUndGeraet(
    SicherungsArbeit& arbeit, const QString& titel) {
    if (g_.Basisadresse == 0) return std::nullopt;
    QWidget* parent = fenster_.window();
    // The file is chosen before the instrument is read, so cancelling costs no bus transfer.
    auto datei = SicherungWaehlen(parent, titel);
    if (!datei || g_.Basisadresse == 0) return std::nullopt;
    auto geraet = geraetLesen(arbeit, g_, parent);
    if (!geraet) return std::nullopt;
    // The pair holds the file's backup first and the instrument's second.
    return std::pair{std::move(*datei), std::move(*geraet)};
}

void SicherungsMenue::vergleichen() {
    QWidget* parent = fenster_.window();
    const QString titel = titelVon(EigenerText::SicherungVergleichenMenue);
    SicherungsArbeit arbeit(g_);
    const auto beide = dateiUndGeraet(arbeit, titel);
    if (!beide) return;
    const auto& [datei, geraet] = *beide;
    const auto unterschiede = Vergleichen(geraet, datei);
    frm_Sicherung dialog(
        titel, unterschiede.empty() ? EigenerTextVon(EigenerText::KeineUnterschiede) : QString(),
        UnterschiedSpalten(), UnterschiedZeilen(g_, unterschiede), false, parent);
    ModalAusfuehren(dialog);
}

void SicherungsMenue::wiederherstellen() {
    QWidget* parent = fenster_.window();
    const QString titel = titelVon(EigenerText::SicherungWiederherstellenMenue);
    SicherungsArbeit arbeit(g_);
    const auto beide = dateiUndGeraet(arbeit, titel);
    if (!beide) return;
    const auto& [datei, geraet] = *beide;
    // A backup of another family is refused before anything is compared or written.
    if (PassungVon(geraet, datei) == Passung::AndereFamilie) {
        Meldung(FremdeFamilieText(geraet, datei), MessageIcon::Warning, g_.Titel);
        return;
    }
    const auto unterschiede = Vergleichen(geraet, datei);
    {
        frm_Sicherung frage(titel,
                            unterschiede.empty()
                                ? EigenerTextVon(EigenerText::KeineUnterschiede)
                                : EigenerTextVon(EigenerText::WiederherstellenFrage),
                            UnterschiedSpalten(), UnterschiedZeilen(g_, unterschiede),
                            !unterschiede.empty(), parent);
        // With no differences only Ok is shown, and nothing is written even when it is pressed;
        // the scope closes the question before the write starts.
        if (ModalAusfuehren(frage) != QDialog::Accepted || unterschiede.empty()) return;
    }
    std::vector<TeilErgebnis> ergebnisse;
    {
        Fortschritt fortschritt(titel, parent);
        // The same `arbeit` that read the instrument writes the file's values back.
        ergebnisse = arbeit.Schreiben(datei);
    }
    // Emitted after every write attempt, whatever the results were.
    emit geschrieben();
    const QString abbruch = AbbruchText(ergebnisse);
    // A non-empty abort text is shown with the reason of the last result in front of it.
    if (!abbruch.isEmpty())
        Meldung(ergebnisse.back().grund + QStringLiteral("\n\n") + abbruch, MessageIcon::Error,
                g_.Titel);
    std::vector<QStringList> zeilen;
    for (const TeilErgebnis& e : ergebnisse)
        zeilen.push_back({TeilText(e.teil), ArtText(e.art), e.grund});
    frm_Sicherung ergebnis(
        titel, abbruch,
        {EigenerTextVon(EigenerText::SpalteTeil), EigenerTextVon(EigenerText::SpalteErgebnis),
         EigenerTextVon(EigenerText::SpalteGrund)},
        zeilen, false, parent);
    ModalAusfuehren(ergebnis);
}

}  // namespace orvo
