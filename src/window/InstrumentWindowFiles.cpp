// The instrument window's curve and configuration files: the open and save dialogs, the
// read into the editor of the page the instrument shows, the save of the page, file
// windows, and the File menu's entries for them.
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "pages/moisture/MoistureCurveFile.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/pressure/PressureFile.h"
#include "pages/pressure/PressurePage.h"
#include "pages/rtcurve/CurveFile.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "widgets/FileDialogs.h"
#include "widgets/ProgressWindow.h"
#include "window/InstrumentWindow.h"

namespace orvo {
namespace {

// DateiTyp values. Page 1 uses curve files, pages 2 and 7 use configuration files.
constexpr int KurvenDatei = 1;
constexpr int KonfigurationsDatei = 2;

// Any type other than KonfigurationsDatei gets the curve file filter.
int filterText(int dateiTyp) {
    return dateiTyp == KonfigurationsDatei ? 408 : 405;
}

}  // namespace

void frm_Orvo::dateiMenueVerbinden() {
    mnu_DOeffnen->setVisible(true);
    mnu_DSpeichern->setVisible(true);
    connect(mnu_DOeffnen, &QAction::triggered, this, &frm_Orvo::mnu_DOeffnen_Click);
    connect(mnu_DSpeichern, &QAction::triggered, this, &frm_Orvo::mnu_DSpeichern_Click);
    // Each recent entry opens the path stored in its data by LetzteDateienAnzeigen. The list is
    // then refreshed, since the open may have moved the file to the front.
    for (int k = 1; k <= 4; ++k) {
        QAction* eintrag = mnu_DLetzteDatei[static_cast<std::size_t>(k)];
        connect(eintrag, &QAction::triggered, this, [this, eintrag] {
            DateiOeffnen(eintrag->data().toString());
            rahmen_.LetzteDateienAktualisieren();
        });
    }
}

void frm_Orvo::dateiKnoepfeVerbinden(int seite) {
    // A generic lambda, so each page type's own signals are connected, and `typ` fixes the file
    // kind of that page's buttons.
    const auto verbinden = [this](auto* inhalt, int typ) {
        using Seitentyp = std::remove_pointer_t<decltype(inhalt)>;
        connect(inhalt, &Seitentyp::dateiLadenGeklickt, this,
                [this, typ] { DateiOeffnenProc(typ); });
        connect(inhalt, &Seitentyp::dateiSpeichernGeklickt, this,
                [this, typ] { DateiSpeichernUnter(typ); });
        // In a file window every edit leaves the file behind.
        connect(inhalt, &Seitentyp::dateiInhaltGeaendert, this, [this] {
            // Sets the unsaved flag only in a file window, and only on the first edit after the
            // file was read or saved. CheckMenues then enables Save.
            if (dateiSeite_ == 0 || rahmen_.Ungespeichert(MyIndex)) return;
            rahmen_.UngespeichertSetzen(MyIndex, true);
            CheckMenues();
        });
    };
    // Only pages 1, 2 and 7 have file buttons; any other `seite` connects nothing.
    if (seite == 1) verbinden(rtSeite_, KurvenDatei);
    if (seite == 2) verbinden(feuchteSeite_, KonfigurationsDatei);
    if (seite == 7) verbinden(druckSeite_, KonfigurationsDatei);
}

void frm_Orvo::mnu_DOeffnen_Click() {
    // A curve file takes precedence when page 1 is offered. Without page 1, 2 or 7 the entry does
    // nothing.
    if (geraet_.Seiten[1])
        DateiOeffnenProc(KurvenDatei);
    else if (geraet_.Seiten[2] || geraet_.Seiten[7])
        DateiOeffnenProc(KonfigurationsDatei);
}

void frm_Orvo::mnu_DSpeichern_Click() {
    // Save only works in a file window, and it writes back to the path shown as the title.
    if (geraet_.Basisadresse == 0 && dateiSeite_ != 0) DateiSpeichern(windowTitle());
}

int frm_Orvo::DateiOeffnenProc(int DateiTyp) {
    const auto datei =
        dateiDialoge().Oeffnen(rahmen_.rahmenFenster(), Text(9), Text(filterText(DateiTyp)));
    // A cancelled dialog also returns 0, the same value as a read attempt.
    if (!datei) return 0;
    return DateiOeffnen(*datei);
}

int frm_Orvo::DateiOeffnen(const QString& filename) {
    if (!QFileInfo::exists(filename)) {
        Meldung(Text(719), MessageIcon::Warning, Text(310));
        return -1;
    }
    // The result of the read is not passed on. DateiLesen has already told the user about any
    // failure.
    DateiLesen(filename);
    return 0;
}

bool frm_Orvo::DateiLesen(const QString& filename) {
    return dateiLesen(filename) != Gelesen::Fehler;
}

frm_Orvo::Gelesen frm_Orvo::dateiLesen(const QString& filename) {
    std::optional<QByteArray> inhalt;
    int fehler = 0;
    {
        // The progress window closes before any message, because it lives only in this block. On
        // failure GeraeteDateiLesen sets `fehler`, which names the run-time error.
        Fortschritt fortschritt(Text(30) + QStringLiteral(": ") + filename,
                                rahmen_.rahmenFenster());
        inhalt = GeraeteDateiLesen(filename, fehler);
    }
    if (!inhalt) {
        Meldung(Text(724) + QLatin1Char('\r') + Laufzeitfehler(fehler).meldung(),
                MessageIcon::Error, Text(639));
        return Gelesen::Fehler;
    }
    // The pages the window shows decide which reader gets the file; each takes only its own kind.
    Gelesen gelesen = Gelesen::Ja;
    // Page 2 wins over 1, and 1 over 7. For example, a window offering pages 1 and 2 gives the
    // file to the moisture reader only.
    if (geraet_.Seiten[2])
        gelesen = mcDateiLaden(*inhalt);
    else if (geraet_.Seiten[1])
        gelesen = rtDateiLaden(*inhalt);
    else if (geraet_.Seiten[7])
        gelesen = prDateiLaden(*inhalt);
    // Only a file that was taken clears the unsaved flag, enters the recent list and brings its
    // subwindow to the front.
    if (gelesen == Gelesen::Ja) {
        rahmen_.UngespeichertSetzen(MyIndex, false);
        letzteDatei(filename);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        Einpassen();
    }
    CheckMenues();
    Aktiviert();
    return gelesen;
}

bool frm_Orvo::referenzenUebernehmen(bool seiteOhneReferenzen) {
    // Asks with text 769 only when the page already holds references; only Yes replaces them.
    return seiteOhneReferenzen || Meldung(Text(769), MessageIcon::Warning, windowTitle(),
                                          MessageButtons::YesNo) == MessageAnswer::Yes;
}

frm_Orvo::Gelesen frm_Orvo::rtDateiLaden(const QByteArray& inhalt) {
    const RtDateiInhalt datei = RtKurvenDateiLesen(inhalt);
    // A file not understood changes nothing: half a curve could be written as a whole.
    if (datei.formatFehler) {
        Meldung(DateiUnverstandenMeldung(datei.fremdeSeite, 1), MessageIcon::Warning,
                windowTitle());
        return Gelesen::Unbekannt;
    }
    const bool referenzen =
        datei.hatReferenzen && referenzenUebernehmen(rtSeite()->referenzen().empty());
    // The points are always replaced. The references are replaced only with consent, and then the
    // curve is compared.
    rtSeite()->punkteLaden(datei.datei.punkte);
    if (referenzen) rtSeite()->referenzenFuellen(datei.datei.referenzen);
    rtSeite()->LinRtVergleichen();
    return Gelesen::Ja;
}

frm_Orvo::Gelesen frm_Orvo::mcDateiLaden(const QByteArray& inhalt) {
    const McDateiDaten daten = McDateiLesen(inhalt);
    if (daten.unbekanntesFormat) {
        Meldung(DateiUnverstandenMeldung(daten.fremdeSeite, 2), MessageIcon::Warning,
                windowTitle());
        return Gelesen::Unbekannt;
    }
    // The file's pairs are taken only when the file has them and the page has none or the user
    // agrees.
    const bool paare = daten.paare && referenzenUebernehmen(feuchteSeite()->referenzen().empty());
    // The points go to the curve page shown, whatever page the file was saved from.
    const int seite = feuchteSeite()->reg_McUserTab->currentIndex();
    McEditor editor = feuchteSeite()->editor(seite);
    McDateiEinsetzen(daten, editor);
    feuchteSeite()->editorZeigen(seite, editor);
    if (paare) feuchteSeite()->referenzenSetzen(*daten.paare);
    feuchteSeite()->LinMcVergleichen();
    return Gelesen::Ja;
}

frm_Orvo::Gelesen frm_Orvo::prDateiLaden(const QByteArray& inhalt) {
    // Works on a copy of the page's table. The page shows it only after the whole file was parsed.
    PrKonfigTabelle tabelle = druckSeite()->PrKonfig();
    PrDateiBefund befund;
    try {
        if (!PrKonfigDateiLesen(inhalt, tabelle, &befund)) {
            Meldung(DateiUnverstandenMeldung(befund.fremdeSeite, 7), MessageIcon::Warning,
                    windowTitle());
            return Gelesen::Unbekannt;
        }
    } catch (const Laufzeitfehler& fehler) {
        Meldung(fehler.meldung(), MessageIcon::Error, Text(639));
        return Gelesen::Fehler;
    }
    // A table that the page refuses to show counts as not understood, not as an error.
    return druckSeite()->PrKonfigAnzeigen(tabelle) == 0 ? Gelesen::Ja : Gelesen::Unbekannt;
}

int frm_Orvo::DateiSpeichernUnter(int DateiTyp) {
    // A file window keeps its own kind and offers its current path. An instrument window offers an
    // instrument-based name with ".kdm" or ".lin".
    const bool dateiFenster = geraet_.Basisadresse == 0 && dateiSeite_ != 0;
    const int filter = dateiFenster
                           ? filterText(dateiSeite_ == 1 ? KurvenDatei : KonfigurationsDatei)
                           : filterText(DateiTyp);
    QString vorschlag = dateiFenster ? windowTitle()
                                     : geraet_.DateiVorschlag(DateiTyp == KonfigurationsDatei
                                                                  ? QStringLiteral("kdm")
                                                                  : QStringLiteral("lin"));
    for (;;) {
        const auto datei =
            dateiDialoge().Speichern(rahmen_.rahmenFenster(), Text(6), Text(filter), vorschlag);
        // Cancel returns 2.
        if (!datei) return 2;
        // Another window holds that file: its save would undo this one.
        if (rahmen_.DateiFensterOffen(*datei, MyIndex)) {
            Meldung(Text(728), MessageIcon::Warning, windowTitle());
            vorschlag = *datei;
            continue;
        }
        const int ergebnis = DateiSpeichern(*datei);
        // Only a file window takes the new path as its title and as geraet_.Titel.
        if (ergebnis == 0 && dateiFenster) {
            setWindowTitle(*datei);
            geraet_.Titel = *datei;
        }
        return ergebnis;
    }
}

int frm_Orvo::DateiSeite() const {
    // A file window always saves its file's page. Otherwise the selected tab decides, among pages
    // 1, 2 and 7.
    if (dateiSeite_ != 0) return dateiSeite_;
    for (int seite : {1, 2, 7})
        if (TabVonSeite(seite) >= 0 && Register->currentIndex() == TabVonSeite(seite)) return seite;
    return 0;
}

QByteArray frm_Orvo::dateiInhalt(int seite) {
    const QDateTime jetzt = clock().now();
    if (seite == 1) {
        const auto inhalt = RtKurvenDateiSchreiben({rtSeite()->editor(), rtSeite()->referenzen()},
                                                   ProduktName(), jetzt);
        // A curve that cannot be converted throws, and DateiSpeichern reports it before the file
        // is touched.
        if (!inhalt) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
        return *inhalt;
    }
    if (seite == 2) {
        // Moisture files hold only the curve selected on the page.
        const int kurve = feuchteSeite()->reg_McUserTab->currentIndex();
        return McDateiText(ProduktName(), jetzt, kurve, feuchteSeite()->editor(kurve),
                           feuchteSeite()->referenzen());
    }
    // Every other `seite` writes the pressure configuration. From DateiSpeichern only 7 reaches
    // this line.
    return PrKonfigDateiText(druckSeite()->PrKonfig(), jetzt, ProduktName());
}

int frm_Orvo::DateiSpeichern(const QString& filename) {
    // A file of the three common lines only would hold nothing, yet replace a curve file.
    const int seite = DateiSeite();
    // 0 means no page to save, so the message is shown and -1 returned without writing.
    if (seite == 0) {
        Meldung(EigenerTextVon(EigenerText::NichtsZuSpeichern), MessageIcon::Warning,
                windowTitle());
        return -1;
    }
    // The boxes become the table's values; a value the page refuses is told there.
    if (seite == 7 && druckSeite()->OrvoPr_KonfigWert_CheckEingaben() != 0) return -1;
    int fehler = 0;
    {
        Fortschritt fortschritt(Text(24), rahmen_.rahmenFenster());
        try {
            // Every cell is converted before the file is touched.
            fehler = DateiSchreiben(filename, dateiInhalt(seite));
        } catch (const Laufzeitfehler& f) {
            // A conversion error turns into its run-time error number, which is handled like a
            // write error.
            fehler = f.nummer();
        }
    }
    // The progress window is already closed here, and the message shows the error number's text.
    if (fehler != 0) {
        Meldung(Laufzeitfehler(fehler).meldung(), MessageIcon::Error, Text(6));
        return fehler;
    }
    rahmen_.UngespeichertSetzen(MyIndex, false);
    // The reference points are kept in the file: closing no longer loses them.
    if (seite == 1) rtSeite()->ReferenzenGesichert();
    Filename = filename;
    letzteDatei(filename);
    CheckMenues();
    return 0;
}

void frm_Orvo::letzteDatei(const QString& datei) {
    // The absolute path lets one file opened through different relative paths give a single recent
    // entry.
    Einstellungen::LetzteDateiHinzufuegen(QFileInfo(datei).absoluteFilePath());
    rahmen_.LetzteDateienAktualisieren();
}

bool frm_Orvo::DateiFensterLaden(const QString& filename, int seite) {
    // The page list is reduced to `seite` alone before seitenZeigen, so exactly that page gets
    // built and becomes a tab.
    dateiSeite_ = seite;
    geraet_.Seiten.fill(false);
    geraet_.Seiten[static_cast<std::size_t>(seite)] = true;
    seitenZeigen();
    // No instrument, no measurements: the window shows the file's page alone.
    Register->removeTab(TabVonSeite(0));
    if (seite == 1) rtSeite()->DateiFenster();
    if (seite == 2) feuchteSeite()->DateiFenster();
    if (seite == 7) druckSeite()->DateiFenster();
    Register->setCurrentIndex(TabVonSeite(seite));
    // True only when the file's reader took it. A file that could not be read or was not
    // understood gives false.
    return dateiLesen(filename) == Gelesen::Ja;
}

}  // namespace orvo
