/*
 * Supplies the program's own texts in German, English and Czech, choosing one from the current
 * SprachBasis at each call. eigen maps each EigenerText to a triple of UTF-8 literals.
 * FehlerBeschreibung gives the text for a runtime error number, and MessartName the name for a
 * measuring kind code. Markers %1 to %3 are left for callers to fill with QString::arg. "&" marks
 * a keyboard accelerator, and filter texts alternate description and pattern fields split by "|".
 */
#include "base/OwnTexts.h"

#include "base/Localisation.h"

namespace orvo {
namespace {

// Holds only pointers to string literals, which live for the whole run, so copies are cheap and
// never dangle.
struct Dreisprachig {
    const char* deutsch;
    const char* englisch;
    const char* tschechisch;
};

// Any SprachBasis other than the German or Czech one, an unknown value included, gets the English
// text.
QString inSprache(const Dreisprachig& t) {
    const char* s = SprachBasis == texts::GermanBase  ? t.deutsch
                    : SprachBasis == texts::CzechBase ? t.tschechisch
                                                      : t.englisch;
    // The literals hold letters such as ä, č and °, so they must be decoded as UTF-8 to show
    // correctly.
    return QString::fromUtf8(s);
}

// Each case must give all three languages. Every language must carry the same %n markers, since
// callers fill them by number.
Dreisprachig eigen(EigenerText text) {
    switch (text) {
        case EigenerText::BibliothekUnbrauchbar:
            // %1 is the quoted library and %2 a reason. The Grund texts that follow start in lower
            // case and end with a full stop, so they read on after the colon.
            return {
                "Die Bus-Bibliothek \"%1\" kann nicht verwendet werden: %2\n"
                "Stattdessen wird der eingebaute Gerätesimulator verwendet.",
                "The bus library \"%1\" cannot be used: %2\n"
                "The built-in instrument simulator is used instead.",
                "Knihovnu sběrnice \"%1\" nelze použít: %2\n"
                "Místo ní se použije vestavěný simulátor přístrojů."};
        case EigenerText::GrundNichtAbsolut:
            return {"der Pfad ist nicht absolut.", "the path is not absolute.",
                    "cesta není absolutní."};
        case EigenerText::GrundNichtGefunden:
            return {"die Datei wurde nicht gefunden.", "the file was not found.",
                    "soubor nebyl nalezen."};
        // This reason carries its own %1, which needs its own arg call before the reason goes into
        // the outer message.
        case EigenerText::GrundNichtLadbar:
            return {"sie lässt sich nicht laden (%1).", "it cannot be loaded (%1).",
                    "nelze ji načíst (%1)."};
        // %1 is the routine's name, filled the same way as the load reason above.
        case EigenerText::GrundRoutineFehlt:
            return {"die Routine %1 fehlt.", "the routine %1 is missing.", "chybí rutina %1."};
        case EigenerText::BeschreibungUnlesbar:
            return {"Die Busbeschreibung \"%1\" ist nicht lesbar: %2",
                    "The bus description \"%1\" cannot be read: %2",
                    "Popis sběrnice \"%1\" nelze přečíst: %2"};
        case EigenerText::TraceUnbrauchbar:
            return {"Die Protokolldatei \"%1\" kann nicht geschrieben werden: %2",
                    "The trace file \"%1\" cannot be written: %2",
                    "Do souboru protokolu \"%1\" nelze zapisovat: %2"};
        // %1 is what is already running and %2 its process number, in the same order in all three
        // languages.
        case EigenerText::InstanzStumm:
            return {
                "%1 läuft bereits (Prozess %2), antwortet aber nicht. Beenden Sie das "
                "laufende Programm und starten Sie es neu.",
                "%1 is already running (process %2) but does not answer. End the running "
                "program and start it again.",
                "%1 již běží (proces %2), ale neodpovídá. Ukončete běžící program a "
                "spusťte jej znovu."};
        // %1 is the count the instrument holds and %2 how many can be read.
        case EigenerText::KalNichtAlle:
            return {"Das Gerät hält %1 Kalibrierungen; nur die ersten %2 können gelesen werden.",
                    "The instrument holds %1 calibrations; only the first %2 can be read.",
                    "Přístroj uchovává %1 kalibrací; lze načíst jen prvních %2."};
        case EigenerText::PunktzahlFalsch:
            // The range 1 to 50 is written into the wording itself, so any change to it means
            // changing all three texts.
            return {"Das Gerät meldet %1 Stützpunkte; eine Kennlinie hat 1 bis 50.",
                    "The instrument reports %1 support points; a curve has 1 to 50.",
                    "Přístroj hlásí %1 opěrných bodů; křivka jich má 1 až 50."};
        case EigenerText::KurveUnvollstaendig:
            // %1 is the number of valid points needed. The text also says that nothing was sent.
            return {"Die Kennlinie braucht %1 gültige Stützpunkte. Es wurde nichts gesendet.",
                    "The curve needs %1 valid support points. Nothing was sent.",
                    "Křivka potřebuje %1 platných opěrných bodů. Nic nebylo odesláno."};
        case EigenerText::BeiPunkt:
            // %1 is the number of the support point at which the transfer stopped.
            return {"Übertragung bei Stützpunkt %1 abgebrochen.",
                    "Transfer stopped at support point %1.", "Přenos přerušen u opěrného bodu %1."};
        case EigenerText::PrNichtGesendet:
            // %1 is a count of settings.
            return {"%1 weitere Einstellungen wurden nicht gesendet.",
                    "%1 further settings were not sent.", "Dalších %1 nastavení nebylo odesláno."};
        case EigenerText::PdfDatei:
            return {"PDF-Datei", "PDF file", "Soubor PDF"};
        case EigenerText::PdfFilter:
            // Only the description fields are translated; the pattern fields "*.pdf" and "*.*"
            // must stay the same in every language.
            return {"PDF-Dateien (*.pdf)|*.pdf|alle Dateien(*.*)|*.*",
                    "PDF files (*.pdf)|*.pdf|all files(*.*)|*.*",
                    "Soubory PDF (*.pdf)|*.pdf|všechny soubory(*.*)|*.*"};
        case EigenerText::NichtsZuSpeichern:
            return {"Diese Seite hat keinen Inhalt, der in einer Datei gespeichert werden kann.",
                    "This page holds nothing that can be saved to a file.",
                    "Tato stránka neobsahuje nic, co lze uložit do souboru."};
        case EigenerText::FremdeDateiArt:
            // %1 is what the file holds and %2 what the page takes. The DateiArt texts below read
            // as such fillers: German and English start them with a lower-case article.
            return {"Die Datei enthält %1, diese Seite nimmt nur %2. Es wurde nichts geladen.",
                    "The file holds %1; this page takes only %2. Nothing was loaded.",
                    "Soubor obsahuje %1, tato stránka přijímá jen %2. Nic nebylo načteno."};
        case EigenerText::DateiArtRtKurve:
            return {"eine Widerstandsthermometer-Kennlinie", "a resistance-thermometer curve",
                    "charakteristiku odporového teploměru"};
        case EigenerText::DateiArtFeuchtekurve:
            return {"eine Feuchtekennlinie", "a moisture curve", "vlhkostní charakteristiku"};
        case EigenerText::DateiArtDruck:
            return {"eine Druckkonfiguration", "a pressure configuration", "konfiguraci tlaku"};
        case EigenerText::DruckDateiLuecken:
            // %1 takes the list of entries absent from the file.
            return {
                "Die Datei ist unvollständig: es fehlen die Einträge %1. Es wurde nichts "
                "gesendet.",
                "The file is incomplete: entries %1 are missing. Nothing was sent.",
                "Soubor je neúplný: chybí položky %1. Nic nebylo odesláno."};
        case EigenerText::ZahlZuGross:
            // %1 is the number that does not fit.
            return {"%1 ist größer, als ein Feld der Datei aufnehmen kann.",
                    "%1 is larger than a field of the file can hold.",
                    "%1 je větší, než pojme pole souboru."};
        case EigenerText::KurveOhneDatum:
            // %1 is the count of points written; the text makes clear that the points themselves
            // arrived.
            return {
                "Alle %1 Stützpunkte wurden geschrieben, das Datum der Änderung konnte aber "
                "nicht gelesen werden (keine Antwort).",
                "All %1 support points were written, but the date of the change could not "
                "be read (no answer).",
                "Všech %1 opěrných bodů bylo zapsáno, datum změny se však nepodařilo "
                "přečíst (bez odpovědi)."};
        case EigenerText::GeraeteDateiFilter:
            // One description with two patterns joined by ";" in a single field, then the
            // all-files pair.
            return {
                "Kennlinien- und Konfigurationsdateien (*.lin;*.kdm)|*.lin;*.kdm|alle "
                "Dateien(*.*)|*.*",
                "curve and configuration files (*.lin;*.kdm)|*.lin;*.kdm|all files(*.*)|*.*",
                "Soubory křivek a konfigurace (*.lin;*.kdm)|*.lin;*.kdm|všechny soubory(*.*)|*.*"};
        case EigenerText::HandbuchMenue:
            return {"Benutzerhandbuch", "User guide", "Uživatelská příručka"};
        case EigenerText::HandbuchFehlt:
            // %1 is the path of the guide that was looked for.
            return {"Das Benutzerhandbuch ist nicht installiert: \"%1\" fehlt.",
                    "The user guide is not installed: \"%1\" is missing.",
                    "Uživatelská příručka není nainstalována: \"%1\" chybí."};
        case EigenerText::HandbuchNichtGeoeffnet:
            // %1 is the guide's path, quoted so that a path with blanks stays readable.
            return {
                "Das Benutzerhandbuch \"%1\" lässt sich nicht öffnen: kein Browser ist "
                "eingerichtet. Öffnen Sie die Datei von Hand.",
                "The user guide \"%1\" cannot be opened: no browser is set up. Open the "
                "file by hand.",
                "Uživatelskou příručku \"%1\" nelze otevřít: není nastaven žádný "
                "prohlížeč. Otevřete soubor ručně."};
        case EigenerText::SicherungSpeichernMenue:
            // The trailing "..." marks a menu entry that asks for more before it acts.
            return {"Geräteeinstellungen speichern...", "Save instrument settings...",
                    "Uložit nastavení přístroje..."};
        case EigenerText::SicherungVergleichenMenue:
            return {"Mit Datei vergleichen...", "Compare with file...", "Porovnat se souborem..."};
        case EigenerText::SicherungWiederherstellenMenue:
            return {"Aus Datei wiederherstellen...", "Restore from file...",
                    "Obnovit ze souboru..."};
        case EigenerText::SicherungFilter:
            return {"Geräteeinstellungen (*.json)|*.json|alle Dateien(*.*)|*.*",
                    "Instrument settings (*.json)|*.json|all files(*.*)|*.*",
                    "Nastavení přístroje (*.json)|*.json|všechny soubory(*.*)|*.*"};
        case EigenerText::SicherungUnlesbar:
            // %1 is the quoted file and %2 the reason it cannot be read.
            return {"Die Datei \"%1\" ist keine lesbare Gerätesicherung: %2",
                    "The file \"%1\" is no readable instrument backup: %2",
                    "Soubor \"%1\" není čitelná záloha přístroje: %2"};
        // The six column headers of the comparison and restore table, each a single word or close
        // to it.
        case EigenerText::SpalteTeil:
            return {"Teil", "Part", "Část"};
        case EigenerText::SpalteEintrag:
            return {"Eintrag", "Item", "Položka"};
        case EigenerText::SpalteGeraet:
            return {"Gerät", "Instrument", "Přístroj"};
        case EigenerText::SpalteDatei:
            return {"Datei", "File", "Soubor"};
        case EigenerText::SpalteErgebnis:
            return {"Ergebnis", "Result", "Výsledek"};
        case EigenerText::SpalteGrund:
            return {"Grund", "Reason", "Důvod"};
        case EigenerText::KeineUnterschiede:
            return {"Das Gerät hält die Werte der Datei.",
                    "The instrument holds the file's values.",
                    "Přístroj obsahuje hodnoty ze souboru."};
        case EigenerText::WiederherstellenFrage:
            // A question for a confirmation box. The values it means are shown with it.
            return {"Diese Werte der Datei in das Gerät schreiben?",
                    "Write these values of the file to the instrument?",
                    "Zapsat tyto hodnoty ze souboru do přístroje?"};
        case EigenerText::FremdeFamilie:
            // %1 is the file's family and %2 the instrument's family, in this order in every
            // language.
            return {
                "Die Datei gehört zur Gerätefamilie %1, das Gerät zur Familie %2. Es wurde "
                "nichts geschrieben.",
                "The file belongs to the instrument family %1, the instrument to the family "
                "%2. Nothing was written.",
                "Soubor patří do rodiny přístrojů %1, přístroj do rodiny %2. Nic nebylo "
                "zapsáno."};
        case EigenerText::WiederherstellungAbgebrochen:
            // %1 takes what was written before the failure; NichtsGeschrieben below reads as that
            // filler when nothing was.
            return {
                "Die Wiederherstellung wurde nach einem Fehler abgebrochen. Zuvor geschrieben: "
                "%1. Eine weitere Wiederherstellung schreibt den Rest.",
                "The restore stopped after a failure. Written before it: %1. Another restore "
                "writes the rest.",
                "Obnova byla po chybě přerušena. Předtím zapsáno: %1. Další obnova zapíše "
                "zbytek."};
        case EigenerText::NichtsGeschrieben:
            return {"nichts", "nothing", "nic"};
        // Short lower-case result words for a part, written to sit in a table cell.
        case EigenerText::TeilGeschrieben:
            return {"geschrieben", "written", "zapsáno"};
        case EigenerText::TeilUnveraendert:
            return {"unverändert", "unchanged", "beze změny"};
        // Same words as AusgangVerweigert but a separate entry, so the two can be reworded apart.
        case EigenerText::TeilVerweigert:
            return {"abgelehnt", "refused", "odmítnuto"};
        case EigenerText::TeilGescheitert:
            return {"fehlgeschlagen", "failed", "selhalo"};
        case EigenerText::TeilNichtAngeboten:
            return {"nicht bei beiden", "not offered by both", "není u obou"};
        case EigenerText::NichtAenderbar:
            // %1 names the item that cannot be changed.
            return {"%1 kann an diesem Gerät nicht geändert werden.",
                    "%1 cannot be changed on this instrument.",
                    "%1 nelze na tomto přístroji změnit."};
        case EigenerText::PasstNicht:
            // Three markers: %1 the item, %2 the file's value and %3 the instrument's value.
            return {"%1: die Datei hat %2, das Gerät %3.",
                    "%1: the file holds %2, the instrument %3.",
                    "%1: soubor obsahuje %2, přístroj %3."};
        // Names of the parts of an instrument backup, used where a part is named to the user.
        case EigenerText::TeilIdentitaet:
            return {"Kennung", "Identity", "Identifikace"};
        case EigenerText::TeilKanaele:
            return {"Kanäle", "Channels", "Kanály"};
        case EigenerText::TeilKorrekturen:
            return {"Korrekturen", "Corrections", "Korekce"};
        case EigenerText::TeilAlarm:
            return {"Alarm", "Alarm", "Alarm"};
        case EigenerText::TeilRtKurve:
            return {"Sensorkennlinie", "Sensor curve", "Křivka snímače"};
        case EigenerText::TeilFeuchtekurven:
            return {"Feuchtekennlinien", "Moisture curves", "Křivky vlhkosti"};
        case EigenerText::TeilMaterial:
            return {"Materialwahl", "Material choice", "Volba materiálu"};
        case EigenerText::TeilDruck:
            return {"Druckkonfiguration", "Pressure configuration", "Konfigurace tlaku"};
        case EigenerText::TeilLoggerIds:
            return {"Logger-IDs", "Logger IDs", "ID loggeru"};
        case EigenerText::TeilPhIntervall:
            return {"Kalibrierintervall", "Calibration interval", "Kalibrační interval"};
        case EigenerText::TeilPhHistorie:
            return {"Kalibrierhistorie", "Calibration history", "Historie kalibrace"};
        case EigenerText::WertBehalten:
            // %1 is the item and %2 the value the instrument kept instead of the one sent.
            return {"%1: das Gerät behielt %2.", "%1: the instrument kept %2.",
                    "%1: přístroj ponechal %2."};
        case EigenerText::TeilUngueltig:
            return {"ungültig", "invalid", "neplatný"};
        case EigenerText::TeilNichtsZuSchreiben:
            return {"nichts zu schreiben", "nothing to write", "nic k zápisu"};
        case EigenerText::DokumentUngueltig:
            // Three markers after a full sentence: %1, %2 and then %3 after the colon. The Grund
            // texts below start in lower case with no full stop, so they fit there.
            return {
                "Die Datei kann nicht zurückgeschrieben werden, nichts wurde geschrieben. "
                "%1, %2: %3",
                "The file cannot be restored; nothing was written. %1, %2: %3",
                "Soubor nelze obnovit, nic nebylo zapsáno. %1, %2: %3"};
        case EigenerText::GrundKeinSchalter:
            return {"true oder false erwartet", "true or false expected",
                    "očekává se true nebo false"};
        case EigenerText::GrundKeineZahl:
            return {"keine Zahl", "not a number", "není číslo"};
        case EigenerText::GrundKeineGanzzahl:
            // %1 is the value as given in the file.
            return {"%1 ist keine ganze Zahl, das Gerät nimmt sie so nicht",
                    "%1 is not a whole number, the instrument cannot take it as given",
                    "%1 není celé číslo, přístroj je takto nepřijme"};
        case EigenerText::GrundAusserhalb:
            // %1 is the value, and %2 and %3 are the bounds. The blank before ".." is part of the
            // wording in every language.
            return {"%1 liegt außerhalb %2 .. %3", "%1 is outside %2 .. %3", "%1 je mimo %2 .. %3"};
        case EigenerText::GrundKeinObjekt:
            return {"keine Gruppe von Werten", "not a group of values", "není skupina hodnot"};
        case EigenerText::GrundKeineListe:
            return {"keine Liste", "not a list", "není seznam"};
        case EigenerText::GrundAnzahl:
            // %1 is the file's count and %2 the instrument's.
            return {"die Datei hat %1, das Gerät %2", "the file has %1, the instrument %2",
                    "soubor má %1, přístroj %2"};
        case EigenerText::GrundKeinText:
            return {"kein Text", "not a text", "není text"};
        case EigenerText::GrundZuLang:
            // %1 is the largest allowed number of characters.
            return {"länger als %1 Zeichen", "longer than %1 characters", "delší než %1 znaků"};
        case EigenerText::GrundKeinerVon:
            // %1 takes the allowed values, written out by the caller.
            return {"keiner der Werte %1", "none of %1", "žádná z hodnot %1"};
        case EigenerText::DateiZuGross:
            // %1 is the byte limit.
            return {"die Datei ist größer als %1 Bytes", "the file is larger than %1 bytes",
                    "soubor je větší než %1 bajtů"};
        case EigenerText::KorrekturBleibt:
            // %1 names the correction. The text states that a second try was made.
            return {
                "Das Gerät hat die Korrektur %1 von Kanal 1 auch beim zweiten Versuch nicht "
                "gelöscht.",
                "The instrument did not clear the %1 correction of channel 1, also not at "
                "the second try.",
                "Přístroj nesmazal korekci %1 kanálu 1 ani na druhý pokus."};
        case EigenerText::PlotKurve:
            // Labels of the plot's series and axes; units stand in square brackets.
            return {"Kennlinie", "Curve", "Křivka"};
        case EigenerText::PlotReferenzen:
            return {"Referenzen", "References", "Reference"};
        case EigenerText::PlotAbweichend:
            return {"abweichend", "differing", "odlišné"};
        case EigenerText::PlotWiderstand:
            return {"Widerstand [Ohm]", "Resistance [Ohm]", "Odpor [Ohm]"};
        case EigenerText::PlotTemperatur:
            // The degree sign is another letter outside ASCII that needs the UTF-8 decoding.
            return {"Temperatur [°C]", "Temperature [°C]", "Teplota [°C]"};
        case EigenerText::PlotAbweichung:
            // "Pt100" is kept the same in all three languages.
            return {"Abweichung von Pt100", "Deviation from Pt100", "Odchylka od Pt100"};
        case EigenerText::PlotInternerWert:
            return {"interner Wert .REF", "internal value .REF", "interní hodnota .REF"};
        case EigenerText::PlotFeuchte:
            return {"Feuchte [%]", "Moisture [%]", "Vlhkost [%]"};
        case EigenerText::PlotAlsPng:
            // Menu entries that open a save dialog, hence the trailing "...".
            return {"Diagramm als PNG speichern...", "Save plot as PNG...",
                    "Uložit graf jako PNG..."};
        case EigenerText::PlotAlsSvg:
            return {"Diagramm als SVG speichern...", "Save plot as SVG...",
                    "Uložit graf jako SVG..."};
        case EigenerText::PngFilter:
            // Same layout as the PDF filter: description, pattern, then the all-files pair.
            return {"PNG-Bilder (*.png)|*.png|alle Dateien(*.*)|*.*",
                    "PNG images (*.png)|*.png|all files(*.*)|*.*",
                    "Obrázky PNG (*.png)|*.png|všechny soubory(*.*)|*.*"};
        case EigenerText::SvgFilter:
            return {"SVG-Grafiken (*.svg)|*.svg|alle Dateien(*.*)|*.*",
                    "SVG drawings (*.svg)|*.svg|all files(*.*)|*.*",
                    "Kresby SVG (*.svg)|*.svg|všechny soubory(*.*)|*.*"};
        case EigenerText::UngeschriebeneSeiten:
            // %1 names the window and %2 lists the pages with unwritten changes.
            return {
                "%1: Auf diesen Seiten stehen Änderungen, die nicht ins Gerät geschrieben "
                "wurden: %2.",
                "%1: these pages hold changes that were not written to the instrument: %2.",
                "%1: na těchto stránkách jsou změny, které nebyly zapsány do přístroje: %2."};
        case EigenerText::OhneSchreibenSchliessen:
            return {"Das Fenster schließen, ohne sie zu schreiben?",
                    "Close the window without writing them?", "Zavřít okno bez jejich zápisu?"};
        case EigenerText::ErstInDateiSpeichern:
            // The question itself says what No does, so the dialog's buttons need no wording of
            // their own.
            return {
                "Zuerst in eine Datei speichern? (Nein schließt das Fenster, ohne sie zu "
                "schreiben.)",
                "Save them to a file first? (No closes the window without writing them.)",
                "Nejprve je uložit do souboru? (Ne zavře okno bez jejich zápisu.)"};
        case EigenerText::Offline:
            return {"nicht verbunden", "offline", "odpojeno"};
        // The note tells the user that the window's changes are still held while the instrument
        // does not answer.
        case EigenerText::OfflineHinweis:
            return {
                "Das Gerät antwortet nicht. Das Fenster behält Ihre Änderungen: speichern Sie "
                "sie in eine Datei oder verbinden Sie neu.",
                "The instrument does not answer. The window keeps your changes: save them to "
                "a file, or reconnect.",
                "Přístroj neodpovídá. Okno si ponechává vaše změny: uložte je do souboru, "
                "nebo se znovu připojte."};
        case EigenerText::Wiederverbinden:
            return {"Neu verbinden", "Reconnect", "Znovu připojit"};
        case EigenerText::AnderesGeraet:
            // %1 is the address and %2 what the other instrument reports about itself.
            return {
                "An Adresse %1 antwortet ein anderes Gerät (%2). Das Fenster bleibt ohne "
                "Verbindung.",
                "Another instrument answers at address %1 (%2). The window stays offline.",
                "Na adrese %1 odpovídá jiný přístroj (%2). Okno zůstává odpojené."};
        case EigenerText::DruckSchreibenFrage:
            // The line break puts %1, the text shown below the question, on lines of its own.
            return {"Diese Einstellungen ins Gerät schreiben?\n%1",
                    "Write these settings to the instrument?\n%1",
                    "Zapsat tato nastavení do přístroje?\n%1"};
        case EigenerText::DruckNichtsGeaendert:
            return {
                "Keine Einstellung wurde geändert; die Konfiguration wird so geschrieben, wie "
                "sie angezeigt wird.",
                "No setting was changed; the configuration is written as shown.",
                "Žádné nastavení nebylo změněno; konfigurace se zapíše tak, jak je zobrazena."};
        case EigenerText::DruckSchreibenKnopf:
            // English and Czech start this button text in lower case; German capitalises the noun.
            return {"Konfiguration ins Gerät schreiben", "write configuration to instrument",
                    "zapsat konfiguraci do přístroje"};
        case EigenerText::TaraSetzenFrage:
            // The two tare questions ask before the instrument is changed, one to set the tare and
            // one to reset it.
            return {"Die Tara des Geräts auf den jetzigen Messwert setzen?",
                    "Set the instrument's tare to its present reading?",
                    "Nastavit táru přístroje na současnou naměřenou hodnotu?"};
        case EigenerText::TaraZuruecksetzenFrage:
            return {"Die Tara des Geräts zurücksetzen?", "Reset the instrument's tare?",
                    "Vynulovat táru přístroje?"};
        case EigenerText::UebersichtMenue:
            // The letter after "&" becomes the keyboard shortcut, so each language picks its own
            // letter within its own word.
            return {"&Busübersicht...", "&Bus overview...", "&Přehled sběrnice..."};
        case EigenerText::UebersichtTitel:
            return {"Busübersicht", "Bus overview", "Přehled sběrnice"};
        case EigenerText::UebersichtAktualisieren:
            return {"&Aktualisieren", "&Refresh", "&Obnovit"};
        // Button labels of the bus overview; each language places its own accelerator.
        case EigenerText::UhrenStellenKnopf:
            return {"&Uhren stellen", "Set &clocks", "Nastavit &hodiny"};
        case EigenerText::FlotteSichernKnopf:
            return {"&Sichern...", "&Back up...", "Zá&lohovat..."};
        case EigenerText::FlotteVergleichenKnopf:
            return {"Mit Sicherungen &vergleichen...", "Com&pare with backups...",
                    "&Porovnat se zálohami..."};
        case EigenerText::FlotteWiederherstellenKnopf:
            return {"Aus Vorlage &wiederherstellen...", "Restore &template...",
                    "Obnovit ze zálohy do &více přístrojů..."};
        case EigenerText::CsvExportierenKnopf:
            return {"Als CSV &exportieren...", "&Export as CSV...", "&Exportovat jako CSV..."};
        case EigenerText::CsvFilter:
            // Same pattern fields as the other filters; only the descriptions are translated.
            return {"CSV-Dateien (*.csv)|*.csv|Alle Dateien(*.*)|*.*",
                    "CSV files (*.csv)|*.csv|all files(*.*)|*.*",
                    "Soubory CSV (*.csv)|*.csv|Všechny soubory(*.*)|*.*"};
        case EigenerText::SpalteTyp:
            return {"Typ", "Type", "Typ"};
        case EigenerText::SpalteTypId:
            return {"Typ-ID", "Type id", "ID typu"};
        case EigenerText::SpalteFirmware:
            return {"Firmware", "Firmware", "Firmware"};
        case EigenerText::SpalteUhrAbweichung:
            // Uses the minus sign "−" rather than a hyphen, one more reason the literals are
            // decoded as UTF-8.
            return {"Uhr − Computer (s)", "Clock − computer (s)", "Hodiny − počítač (s)"};
        case EigenerText::SpalteLogger:
            return {"Logger", "Logger", "Logger"};
        case EigenerText::SpalteDatensaetze:
            return {"Datensätze", "Records", "Záznamy"};
        case EigenerText::SpalteSeiten:
            return {"Seiten", "Pages", "Stránky"};
        case EigenerText::SpalteZustand:
            return {"Zustand", "Status", "Stav"};
        case EigenerText::SpalteDetails:
            return {"Einzelheiten", "Details", "Podrobnosti"};
        // The four states shown for a logger in the overview table.
        case EigenerText::LoggerKeiner:
            return {"keiner", "none", "žádný"};
        case EigenerText::LoggerAus:
            return {"ausgeschaltet", "switched off", "vypnutý"};
        case EigenerText::LoggerLaeuft:
            return {"zeichnet auf", "recording", "zaznamenává"};
        case EigenerText::LoggerSteht:
            return {"angehalten", "stopped", "zastavený"};
        // Row states while the overview reads an instrument; the trailing "..." shows that the
        // work goes on.
        case EigenerText::ZeileNichtGelesen:
            return {"nicht gelesen", "not read", "nenačteno"};
        case EigenerText::ZeileWirdGelesen:
            return {"wird gelesen...", "reading...", "načítá se..."};
        case EigenerText::KeineAuswahl:
            return {"Bitte zuerst die Messgeräte in der Tabelle auswählen.",
                    "Select the instruments in the table first.",
                    "Nejprve vyberte přístroje v tabulce."};
        case EigenerText::FlotteErledigt:
            return {"erledigt", "done", "hotovo"};
        case EigenerText::UhrGestellt:
            return {"Uhr auf Computerzeit gestellt", "clock set to the computer's time",
                    "hodiny nastaveny podle času počítače"};
        case EigenerText::KeineSicherung:
            // The Czech text puts %2 before %1. arg fills markers by number, not by where they
            // stand, so both orders give the right text.
            return {"Keine Sicherung mit der S.Nr. %1 in \"%2\".",
                    "No backup of serial number %1 in \"%2\".",
                    "V \"%2\" není záloha s výr. č. %1."};
        case EigenerText::UnterschiedeAnzahl:
            // %1 is the count of differing values. Czech moves the number to the end of its
            // phrase.
            return {"%1 Werte weichen ab", "%1 values differ", "počet odlišných hodnot: %1"};
        case EigenerText::InArbeit:
            // %1 names what is being worked on now.
            return {"In Arbeit: %1", "Working on: %1", "Zpracovává se: %1"};
        case EigenerText::FlotteFertig:
            // Three counts in a fixed meaning order: done, refused, failed. Czech changes the word
            // order around each number but keeps the markers.
            return {"Fertig: %1 erledigt, %2 abgelehnt, %3 fehlgeschlagen.",
                    "Finished: %1 done, %2 refused, %3 failed.",
                    "Dokončeno: hotovo %1, odmítnuto %2, selhalo %3."};
        case EigenerText::FlotteAbgebrochen:
            // %1 is the count of instruments not begun.
            return {"Abgebrochen: %1 Messgeräte wurden nicht begonnen.",
                    "Cancelled: %1 instruments were not begun.",
                    "Zrušeno; počet nezahájených přístrojů: %1."};
        case EigenerText::FlotteWiederherstellenFrage:
            // The question says that instruments already holding the values are left alone, so the
            // user knows that not every selected one is written.
            return {
                "Diese Werte der Datei in die Messgeräte schreiben? Ein Gerät, das die Werte "
                "schon hält, bleibt unberührt.",
                "Write these values of the file to the instruments? An instrument that holds "
                "them already is left alone.",
                "Zapsat tyto hodnoty ze souboru do přístrojů? Přístroj, který je již obsahuje, "
                "zůstane beze změny."};
        case EigenerText::FlotteNichtsZuSchreiben:
            return {"Kein ausgewähltes Messgerät kann die Datei übernehmen.",
                    "No selected instrument can take the file.",
                    "Žádný vybraný přístroj nemůže soubor převzít."};
        case EigenerText::SchliessenKnopf:
            // The accelerator may fall on a letter outside ASCII, as "ß" in German shows.
            return {"Schlie&ßen", "C&lose", "&Zavřít"};
        case EigenerText::TrendSeite:
            // Labels of the trend page: its title, time axis, pause and resume toggle, autoscale
            // and span choice.
            return {"Verlauf", "Trend", "Průběh"};
        case EigenerText::TrendZeit:
            return {"Zeit", "Time", "Čas"};
        case EigenerText::TrendAnhalten:
            return {"Anhalten", "Pause", "Pozastavit"};
        case EigenerText::TrendFortsetzen:
            return {"Fortsetzen", "Resume", "Pokračovat"};
        case EigenerText::TrendAutoskala:
            return {"Automatisch skalieren", "Autoscale", "Automatické měřítko"};
        case EigenerText::TrendSpanne:
            return {"Zeitraum:", "Span:", "Rozsah:"};
        case EigenerText::TrendAlles:
            return {"Alles", "All", "Vše"};
        case EigenerText::TrendHinweis:
            // Explains mouse use in one line: the wheel zooms the time axis and dragging pans it.
            return {"Mausrad: Zeit zoomen, Ziehen: verschieben",
                    "Mouse wheel: zoom the time, drag: pan",
                    "Kolečko myši: přiblížit čas, tažení: posunout"};
        case EigenerText::TrendAufzeichnen:
            // "Record..." opens a choice of file, while "Stop" ends the recording at once.
            return {"Aufzeichnen...", "Record...", "Zaznamenat..."};
        case EigenerText::TrendStopp:
            return {"Stopp", "Stop", "Zastavit"};
        // Column headers of the trend statistics.
        case EigenerText::TrendKanal:
            return {"Kanal", "Channel", "Kanál"};
        case EigenerText::TrendMinimum:
            return {"Minimum", "Minimum", "Minimum"};
        case EigenerText::TrendMaximum:
            return {"Maximum", "Maximum", "Maximum"};
        case EigenerText::TrendMittel:
            return {"Mittelwert", "Mean", "Průměr"};
        case EigenerText::AufzeichnungLaeuft:
            // %1 is the recording's file and %2 the number of rows written so far.
            return {"Aufzeichnung in %1, Zeilen: %2", "Recording to %1, rows: %2",
                    "Záznam do %1, počet řádků: %2"};
        case EigenerText::AufzeichnungBeendet:
            return {"Aufzeichnung beendet: %1, Zeilen: %2", "Recording ended: %1, rows: %2",
                    "Záznam ukončen: %1, počet řádků: %2"};
        case EigenerText::AufzeichnungVerloren:
            // Same markers as the end-of-recording text: %1 the file and %2 the rows written
            // before the instrument went silent.
            return {"Das Gerät antwortet nicht mehr; Aufzeichnung beendet: %1, Zeilen: %2",
                    "The instrument no longer answers; recording ended: %1, rows: %2",
                    "Přístroj již neodpovídá; záznam ukončen: %1, počet řádků: %2"};
        case EigenerText::AufzeichnungFehler:
            // %1 is the quoted file and %2 the reason. The line break puts the outcome on a line
            // of its own.
            return {
                "In \"%1\" kann nicht weiter geschrieben werden: %2\n"
                "Die Aufzeichnung ist beendet; die Datei hält die Zeilen bis dahin.",
                "\"%1\" cannot be written any further: %2\n"
                "The recording has ended; the file holds the rows until then.",
                "Do \"%1\" nelze dále zapisovat: %2\n"
                "Záznam je ukončen; soubor obsahuje řádky do této chvíle."};
        case EigenerText::AufzeichnungUnmoeglich:
            // %1 is the quoted file and %2 the reason the recording cannot begin.
            return {"Die Aufzeichnung in \"%1\" kann nicht beginnen: %2",
                    "The recording to \"%1\" cannot start: %2",
                    "Záznam do \"%1\" nelze zahájit: %2"};
        case EigenerText::JournalUnschreibbar:
            // %1 is the quoted change log and %2 the reason. The second line states that
            // instrument changes still go ahead.
            return {
                "Das Änderungsprotokoll \"%1\" kann nicht geschrieben werden: %2\n"
                "Die Änderungen am Gerät werden trotzdem ausgeführt, aber nicht protokolliert.",
                "The change log \"%1\" cannot be written: %2\n"
                "Changes to instruments are still made, but not logged.",
                "Protokol změn \"%1\" nelze zapsat: %2\n"
                "Změny v přístrojích se přesto provedou, ale nezaznamenají se."};
        case EigenerText::AusgangBestaetigt:
            // Outcome words for the change log, kept as their own entries apart from the restore
            // results above.
            return {"bestätigt", "acknowledged", "potvrzeno"};
        case EigenerText::AusgangVerweigert:
            return {"abgelehnt", "refused", "odmítnuto"};
        case EigenerText::AusgangGescheitert:
            return {"fehlgeschlagen", "failed", "selhalo"};
        case EigenerText::JournalSpalteZeit:
            // Column headers of the change log in their table order, from time to the value kept.
            return {"Zeit", "Time", "Čas"};
        case EigenerText::JournalSpalteBenutzer:
            return {"Benutzer", "User", "Uživatel"};
        case EigenerText::JournalSpalteVersion:
            return {"Programmversion", "Program version", "Verze programu"};
        case EigenerText::JournalSpalteGeraet:
            return {"Gerät", "Instrument", "Přístroj"};
        case EigenerText::JournalSpalteSerie:
            return {"Seriennummer", "Serial number", "Výrobní číslo"};
        case EigenerText::JournalSpalteAdresse:
            return {"Adresse", "Address", "Adresa"};
        case EigenerText::JournalSpalteTeil:
            return {"Teil", "Part", "Část"};
        case EigenerText::JournalSpalteEintrag:
            return {"Eintrag", "Item", "Položka"};
        case EigenerText::JournalSpalteVorher:
            return {"Vorher", "Before", "Předtím"};
        case EigenerText::JournalSpalteGesendet:
            return {"Gesendet", "Sent", "Odesláno"};
        case EigenerText::JournalSpalteAusgang:
            return {"Ergebnis", "Outcome", "Výsledek"};
        case EigenerText::JournalSpalteBehalten:
            return {"Behaltener Wert", "Value kept", "Ponechaná hodnota"};
        case EigenerText::JournalMenue:
            // Texts of the change-log window: menu entry, filter for all instruments, date range
            // and export.
            return {"Änderungsprotokoll", "Change log", "Protokol změn"};
        case EigenerText::JournalAlleGeraete:
            return {"Alle Geräte", "All instruments", "Všechny přístroje"};
        case EigenerText::JournalVon:
            return {"Von", "From", "Od"};
        case EigenerText::JournalBis:
            return {"Bis", "To", "Do"};
        case EigenerText::JournalCsvExport:
            return {"Als CSV exportieren...", "Export as CSV...", "Exportovat jako CSV..."};
        case EigenerText::JournalLeer:
            // Shown when the chosen filter leaves no entries.
            return {"Keine Änderungen in dieser Auswahl.", "No changes in this selection.",
                    "V tomto výběru nejsou žádné změny."};
        case EigenerText::BerichtMenue:
            // The menu entry ends in "..." and the report's title does not, so they are two
            // entries.
            return {"Konfigurationsbericht...", "Configuration report...",
                    "Protokol konfigurace..."};
        case EigenerText::BerichtTitel:
            return {"Konfigurationsbericht", "Configuration report", "Protokol konfigurace"};
        case EigenerText::BerichtGeraet:
            return {"Gerät", "Instrument", "Přístroj"};
        case EigenerText::BerichtFirmware:
            return {"Firmware", "Firmware", "Firmware"};
        case EigenerText::BerichtDatum:
            return {"Datum", "Date", "Datum"};
        case EigenerText::BerichtProgramm:
            return {"Programm", "Program", "Program"};
        case EigenerText::BerichtBenutzer:
            return {"Benutzer", "User", "Uživatel"};
        case EigenerText::BerichtQuelle:
            return {"Gelesen von", "Read from", "Načteno z"};
        case EigenerText::BerichtAdresse:
            // %1 is the instrument's address. English and Czech start in lower case, so the phrase
            // reads on after another label.
            return {"Gerät an Adresse %1", "instrument at address %1", "přístroj na adrese %1"};
        case EigenerText::BerichtSeite:
            // %1 is the current page number and %2 the page count.
            return {"Seite %1 von %2", "Page %1 of %2", "Strana %1 z %2"};
        case EigenerText::BerichtFuss:
            // %1 names the program that made the report.
            return {"Erstellt mit %1", "Made with %1", "Vytvořeno programem %1"};
        case EigenerText::BerichtEintrag:
            return {"Eintrag", "Item", "Položka"};
        case EigenerText::BerichtWert:
            return {"Wert", "Value", "Hodnota"};
        case EigenerText::BerichtKeineWerte:
            return {"keine Werte", "no values", "žádné hodnoty"};
        case EigenerText::BerichtGespeichert:
            return {"Bericht gespeichert: %1", "Report saved: %1", "Protokol uložen: %1"};
        case EigenerText::BerichtJa:
            // Yes and no as written into the report, in lower case.
            return {"ja", "yes", "ano"};
        case EigenerText::BerichtNein:
            return {"nein", "no", "ne"};
        case EigenerText::BerichtMessart:
            return {"Messart", "Measuring kind", "Druh měření"};
        case EigenerText::BerichtEinheit:
            return {"Einheit", "Unit", "Jednotka"};
        case EigenerText::BerichtBereich:
            return {"Messbereich", "Range", "Rozsah měření"};
    }
    // Reached only for a value outside the listed enumerators; it gives empty text in every
    // language.
    return {"", "", ""};
}

}  // namespace

QString EigenerTextVon(EigenerText text) {
    // The language is chosen at each call, so a change of SprachBasis shows on the next call.
    return inSprache(eigen(text));
}

QString FehlerBeschreibung(int nummer) {
    // Only the listed numbers have their own text. Any other number, 0 and negatives included,
    // gets the generic text at the end. 13 is the number PunktZahl's error carries.
    switch (nummer) {
        case 5:
            return inSprache({"Unzulässiger Prozeduraufruf", "Invalid procedure call",
                              "Neplatné volání procedury"});
        case 6:
            return inSprache({"Überlauf", "Overflow", "Přetečení"});
        case 9:
            return inSprache({"Index außerhalb des gültigen Bereichs", "Subscript out of range",
                              "Index mimo rozsah"});
        case 11:
            return inSprache({"Division durch Null", "Division by zero", "Dělení nulou"});
        case 13:
            return inSprache({"Typen unverträglich", "Type mismatch", "Neshoda typů"});
        case 52:
            return inSprache({"Dateiname oder -nummer falsch", "Bad file name or number",
                              "Chybný název nebo číslo souboru"});
        case 53:
            return inSprache({"Datei nicht gefunden", "File not found", "Soubor nebyl nalezen"});
        case 57:
            return inSprache({"Fehler beim Lesen/Schreiben des Geräts", "Device I/O error",
                              "Chyba vstupu/výstupu zařízení"});
        case 62:
            return inSprache(
                {"Einlesen hinter Dateiende", "Input past end of file", "Čtení za koncem souboru"});
        case 70:
            return inSprache({"Zugriff verweigert", "Permission denied", "Přístup odepřen"});
        case 75:
            return inSprache({"Fehler beim Zugriff auf Pfad/Datei", "Path/File access error",
                              "Chyba přístupu k cestě/souboru"});
        case 76:
            return inSprache({"Pfad nicht gefunden", "Path not found", "Cesta nebyla nalezena"});
        case 380:
            return inSprache({"Unzulässiger Eigenschaftswert", "Invalid property value",
                              "Neplatná hodnota vlastnosti"});
    }
    // The fallback for every unlisted number, so the function never returns an empty text.
    return inSprache({"Anwendungs- oder objektdefinierter Fehler",
                      "Application-defined or object-defined error",
                      "Chyba definovaná aplikací nebo objektem"});
}

std::optional<QString> MessartName(int code) {
    // Codes 1 to 10 and 16 have names. Every other code gives no value, so callers must handle the
    // empty case. German capitalises the names as nouns, while English and Czech start in lower
    // case.
    switch (code) {
        case 1:
            return inSprache({"Temperatur", "temperature", "teplota"});
        case 2:
            return inSprache({"rel. Feuchte", "rel. humidity", "rel. vlhkost"});
        case 3:
            return inSprache({"Taupunkt", "dew point", "rosný bod"});
        case 4:
            return inSprache({"abs. Feuchte", "abs. humidity", "abs. vlhkost"});
        case 5:
            return inSprache({"Druck", "pressure", "tlak"});
        case 6:
            return inSprache({"Differenzdruck", "differential pressure", "diferenční tlak"});
        case 7:
            return inSprache({"Strömung", "flow speed", "rychlost proudění"});
        case 8:
            return inSprache({"pH-Wert", "pH value", "hodnota pH"});
        case 9:
            return inSprache({"Redoxspannung", "redox voltage", "redoxní napětí"});
        case 10:
            return inSprache({"Widerstand", "resistance", "odpor"});
        case 16:
            return inSprache({"Materialfeuchte", "material moisture", "vlhkost materiálu"});
    }
    return std::nullopt;
}

}  // namespace orvo
