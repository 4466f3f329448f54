#pragma once
// The user's settings in the per-user store: organisation and application "Meridax" (port
// names under "QV_COMPorts"), one group per section, every value stored as text.
#include <QString>
#include <QStringList>

namespace orvo::Einstellungen {

inline constexpr const char* Produkt = "Meridax";
inline constexpr const char* PortNamenProdukt = "QV_COMPorts";
inline constexpr int RecentFileAnzahl = 4;
inline constexpr int PortNameLaenge = 50;

// Raw access: the stored text, or the default when the key is missing.
QString Lesen(const QString& section, const QString& key, const QString& standard = {});
void Schreiben(const QString& section, const QString& key, const QString& value);
// A numeric key: its leading number, 0 for text without one, the default when missing.
int ZahlLesen(const QString& section, const QString& key, int standard);

// "Interface"/"Port": the configured COM port 1..255, 0 = not configured (also for any
// other stored number).
int Port();
void PortSchreiben(int port);

// "International"/"Language": "DEU", "ENG", "CZH"; "NONE" when never chosen.
QString Sprache();
void SpracheSchreiben(const QString& kuerzel);

// The user's name for a COM port; empty when none is stored (the prompt of the port dialog
// in any language counts as none).
QString GespeicherterPortName(int port);
// The name, or text 8 ("Enter New Name") when none is stored.
QString PortName(int port);
// Stores the first 50 characters of the typed name, leading blanks removed.
void PortNameSchreiben(int port, const QString& name);

// Main window placement, sizes and positions in twips.
struct Platzierung {
    int state = 2;  // 0 normal, 1 minimised, 2 maximised
    // Room for a whole instrument window with its largest page (1340 x 960 pixels).
    int sizeX = 20100;
    int sizeY = 14400;
    int top = 0;
    int left = 0;
};
Platzierung PlatzierungLesen();
// "State" always; the sizes and the position only in state 0.
void PlatzierungSchreiben(const Platzierung& platzierung);

// Recent files, newest first; empty when "RecentFile1" is missing or empty.
QStringList LetzteDateien();
// Puts a file at the top of the list, removing it further down, keeping four.
void LetzteDateiHinzufuegen(const QString& datei);

// The folder last used for a kind of file (its suffix, "lin", "pdf", ...); empty when none.
QString DateiOrdner(const QString& art);
void DateiOrdnerSchreiben(const QString& art, const QString& ordner);

// Print dialog: margins as typed, option check boxes.
struct Druckeinstellungen {
    QString spaceTop = QStringLiteral("5");
    QString spaceBottom = QStringLiteral("5");
    QString spaceLeft = QStringLiteral("15");
    QString spaceRight = QStringLiteral("5");
    bool optionPrintdate = true;
    bool optionRemark = true;
};
Druckeinstellungen DruckeinstellungenLesen();
void DruckeinstellungenSchreiben(const Druckeinstellungen& druck);

// "Interface"/"Library": absolute path of the vendor's bus library; empty = none chosen.
QString Bibliothek();
// "Interface"/"TraceFile": file that receives the request trace; empty = off.
QString TraceDatei();
// "Interface"/"Simulator": bus description file for the simulator; empty = the demo bus.
QString Simulatorbeschreibung();

// Sets DatumsFolge and DatumsTrenner from the locale's short date format.
void DatumsformatLesen();

}  // namespace orvo::Einstellungen
