#pragma once
// Texts this program adds beyond the instrument text table (bus choice, library loading,
// run-time error descriptions), in the same three languages.
#include <QString>
#include <optional>

namespace orvo {

enum class EigenerText {
    BibliothekUnbrauchbar,  // %1 file, %2 reason
    GrundNichtAbsolut,
    GrundNichtGefunden,
    GrundNichtLadbar,      // %1 loader message
    GrundRoutineFehlt,     // %1 routine name
    BeschreibungUnlesbar,  // %1 file, %2 reason
    TraceUnbrauchbar,      // %1 file, %2 reason
    InstanzStumm,          // a running one does not answer: %1 product name, %2 process id
    KalNichtAlle,          // the pH history holds more than can be read: %1 held, %2 read
    PunktzahlFalsch,       // the instrument's count of curve points: %1
    KurveUnvollstaendig,   // a curve write needs %1 valid points
    BeiPunkt,              // where a curve write stopped: %1 point number
    PrNichtGesendet,       // a write stopped at a silent instrument: %1 settings left
    PdfDatei,              // the print destination when no printer is installed
    PdfFilter,             // file-dialog filter of PDF files
    NichtsZuSpeichern,     // a save from a page without file content
    FremdeDateiArt,        // a file of another page: %1 what it holds, %2 what the page takes
    DateiArtRtKurve,       // the kinds of file for FremdeDateiArt
    DateiArtFeuchtekurve,
    DateiArtDruck,
    DruckDateiLuecken,   // a configuration file without some entries: %1 their numbers
    ZahlZuGross,         // a number beyond what its field holds: %1 the number
    KurveOhneDatum,      // every point written, the date of the change not read: %1 points
    GeraeteDateiFilter,  // file-dialog filter of curve and configuration files together
    // The user guide in the Help menu.
    HandbuchMenue,
    HandbuchFehlt,           // %1 the guide's start page
    HandbuchNichtGeoeffnet,  // %1 the guide's start page
    // Backup, compare and restore of a whole instrument.
    SicherungSpeichernMenue,
    SicherungVergleichenMenue,
    SicherungWiederherstellenMenue,
    SicherungFilter,    // file-dialog filter of backup files
    SicherungUnlesbar,  // %1 file, %2 reason
    SpalteTeil,
    SpalteEintrag,
    SpalteGeraet,
    SpalteDatei,
    SpalteErgebnis,
    SpalteGrund,
    KeineUnterschiede,
    WiederherstellenFrage,
    FremdeFamilie,                 // %1 the file's family, %2 the instrument's
    WiederherstellungAbgebrochen,  // %1 the parts written before the failure
    NichtsGeschrieben,
    TeilGeschrieben,
    TeilUnveraendert,
    TeilVerweigert,
    TeilGescheitert,
    TeilNichtAngeboten,
    NichtAenderbar,         // %1 the item
    PasstNicht,             // %1 the item, %2 the file's, %3 the instrument's
    WertBehalten,           // %1 the item, %2 the value the instrument kept
    TeilUngueltig,          // a file that cannot be restored as it is
    TeilNichtsZuSchreiben,  // a part that differs only in what no write changes
    DokumentUngueltig,      // %1 the part, %2 the item, %3 why
    GrundKeinSchalter,
    GrundKeineZahl,
    GrundKeineGanzzahl,  // %1 the value
    GrundAusserhalb,     // %1 the value, %2 lowest, %3 highest
    GrundKeinObjekt,
    GrundKeineListe,
    GrundAnzahl,  // %1 the file's count, %2 the instrument's
    GrundKeinText,
    GrundZuLang,      // %1 the longest the instrument holds
    GrundKeinerVon,   // %1 the values it may be
    DateiZuGross,     // %1 the largest file in bytes
    KorrekturBleibt,  // %1 "offset" or "scale": not cleared after a second try
    // The parts of a backup as the user reads them, in the order of their kinds.
    TeilIdentitaet,
    TeilKanaele,
    TeilKorrekturen,
    TeilAlarm,
    TeilRtKurve,
    TeilFeuchtekurven,
    TeilMaterial,
    TeilDruck,
    TeilLoggerIds,
    TeilPhIntervall,
    TeilPhHistorie,
    PlotKurve,       // legend: the curve of the editor
    PlotReferenzen,  // legend: the reference points or pairs
    PlotAbweichend,  // legend: points that differ from the instrument
    PlotWiderstand,  // axis titles of the curve plots
    PlotTemperatur,
    PlotAbweichung,
    PlotInternerWert,
    PlotFeuchte,
    PlotAlsPng,  // context menu of a plot
    PlotAlsSvg,
    PngFilter,  // file-dialog filters of the saved plot
    SvgFilter,
    // Edits not written to the instrument, and a window whose instrument stopped answering.
    UngeschriebeneSeiten,     // %1 the window, %2 its pages that hold such edits
    OhneSchreibenSchliessen,  // the question after UngeschriebeneSeiten
    ErstInDateiSpeichern,     // the same where the page can save to a file
    Offline,                  // caption suffix of a window kept offline
    OfflineHinweis,           // what the window says while offline
    Wiederverbinden,          // the action that identifies the instrument again
    AnderesGeraet,            // %1 the address, %2 the instrument that answers there
    // Questions before the pressure page writes.
    DruckSchreibenFrage,  // %1 the settings that changed
    DruckNichtsGeaendert,
    DruckSchreibenKnopf,
    TaraSetzenFrage,
    TaraZuruecksetzenFrage,
    // The bus overview and the work on many instruments at once.
    UebersichtMenue,
    UebersichtTitel,
    UebersichtAktualisieren,
    UhrenStellenKnopf,
    FlotteSichernKnopf,
    FlotteVergleichenKnopf,
    FlotteWiederherstellenKnopf,
    CsvExportierenKnopf,
    CsvFilter,  // file-dialog filter of CSV files
    SpalteTyp,
    SpalteTypId,
    SpalteFirmware,
    SpalteUhrAbweichung,
    SpalteLogger,
    SpalteDatensaetze,
    SpalteSeiten,
    SpalteZustand,
    SpalteDetails,
    LoggerKeiner,
    LoggerAus,
    LoggerLaeuft,
    LoggerSteht,
    ZeileNichtGelesen,
    ZeileWirdGelesen,
    KeineAuswahl,
    FlotteErledigt,
    UhrGestellt,
    KeineSicherung,      // %1 the serial number, %2 the folder
    UnterschiedeAnzahl,  // %1 the number of differing values
    InArbeit,            // %1 the instrument in work
    FlotteFertig,        // %1 done, %2 refused, %3 failed
    FlotteAbgebrochen,   // %1 the instruments not begun
    FlotteWiederherstellenFrage,
    FlotteNichtsZuSchreiben,
    SchliessenKnopf,
    // The trend of an instrument window and its recording.
    TrendSeite,        // tab caption
    TrendZeit,         // the time column of a recording
    TrendAnhalten,     // the view stops following the readings
    TrendFortsetzen,   // it follows them again
    TrendAutoskala,    // the value axes fit the visible values (else the measuring range)
    TrendSpanne,       // label of the visible span's choice
    TrendAlles,        // the span of every reading
    TrendHinweis,      // how to zoom and pan with the mouse
    TrendAufzeichnen,  // the button that starts a recording
    TrendStopp,        // the button that ends it
    TrendKanal,        // statistics columns
    TrendMinimum,
    TrendMaximum,
    TrendMittel,
    AufzeichnungLaeuft,      // %1 file, %2 rows so far
    AufzeichnungBeendet,     // %1 file, %2 rows
    AufzeichnungVerloren,    // %1 file, %2 rows: the instrument stopped answering
    AufzeichnungFehler,      // %1 file, %2 reason: it could not be written on
    AufzeichnungUnmoeglich,  // %1 file, %2 reason: it could not be started
    // The change log of every write and the configuration report.
    JournalUnschreibbar,  // %1 file, %2 reason
    AusgangBestaetigt,
    AusgangVerweigert,
    AusgangGescheitert,
    JournalSpalteZeit,  // the columns of the change log, in this order
    JournalSpalteBenutzer,
    JournalSpalteVersion,
    JournalSpalteGeraet,
    JournalSpalteSerie,
    JournalSpalteAdresse,
    JournalSpalteTeil,
    JournalSpalteEintrag,
    JournalSpalteVorher,
    JournalSpalteGesendet,
    JournalSpalteAusgang,
    JournalSpalteBehalten,
    JournalMenue,  // the menu entry and caption of the change log window
    JournalAlleGeraete,
    JournalVon,
    JournalBis,
    JournalCsvExport,
    JournalLeer,
    BerichtMenue,  // File menu: the configuration report
    BerichtTitel,
    BerichtGeraet,
    BerichtFirmware,
    BerichtDatum,
    BerichtProgramm,
    BerichtBenutzer,
    BerichtQuelle,   // %1 where the values come from: the instrument's address or a file
    BerichtAdresse,  // %1 the bus address
    BerichtSeite,    // %1 page, %2 pages
    BerichtFuss,     // %1 program and version
    BerichtEintrag,  // table columns: item, value
    BerichtWert,
    BerichtKeineWerte,
    BerichtGespeichert,  // %1 the file
    BerichtJa,
    BerichtNein,
    BerichtMessart,
    BerichtEinheit,
    BerichtBereich,
};

QString EigenerTextVon(EigenerText text);

// Description of a run-time error number (6 overflow, 13 type mismatch, ...).
QString FehlerBeschreibung(int nummer);

// The program's own name of a measuring kind the bus library knows by this code; nothing for
// a code it has none for.
std::optional<QString> MessartName(int code);

}  // namespace orvo
