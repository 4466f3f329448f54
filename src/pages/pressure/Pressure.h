#pragma once
// The pressure page's work with the instrument: the 18 configuration settings of a
// pressure handheld, read into one table, shown in boxes with their codings, checked and
// written back as a whole; and the tare.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "instrument/Instrument.h"

namespace orvo {

constexpr int PrAnzahl = 18;

// The bus functions and the range of one entry, as the instrument knows them.
struct PrFestEintrag {
    std::int16_t art;          // 1: a sub-code of function 248; 0: functions of its own
    std::int16_t code;         // the sub-code, or the read function
    std::int16_t schreibCode;  // the write function of kind 0
    std::int32_t min, max;
};
extern const std::array<PrFestEintrag, PrAnzahl> PrFest;

// The configuration table of one instrument window.
struct PrKonfigTabelle {
    std::array<std::int16_t, PrAnzahl> PrKonfigArt{};
    std::array<std::int16_t, PrAnzahl> PrKonfigCode{};
    std::array<std::int16_t, PrAnzahl> PrKonfigSchreibCode{};
    std::array<std::int32_t, PrAnzahl> PrKonfigWert{};
    std::array<double, PrAnzahl> PrKonfigWertDbl{};
    std::array<std::int32_t, PrAnzahl> PrKonfigMin{};
    std::array<std::int32_t, PrAnzahl> PrKonfigMax{};
    std::array<QString, PrAnzahl> PrKonfigName;

    // The values as the last read or acknowledged write left them; nothing for a table
    // that came from a file. The change log's values before a write.
    std::optional<std::array<std::int32_t, PrAnzahl>> imGeraet;
    std::optional<std::array<double, PrAnzahl>> imGeraetDbl;

    // Kind, codes, limits and names from the fixed table.
    void FesteSpaltenFuellen();
};

// The keys of the entries in a backup and the change log, entry by entry.
extern const char* const DruckNamen[PrAnzahl];

// The caption of LabelName(i).
QString PrLabelText(int i);
// The list entries of a list box (1, 3, 4, 5, 7, 8, 10, 11, 16); empty for a text box.
QStringList PrListe(int i);
bool PrIstListe(int i);

// The unit list of box 3: code → position (10 for "user", code 0), -1 for a code that is
// not in the list; position → code (0 outside 0..9).
int PrEinheitZuListe(std::int32_t code);
std::int32_t PrListeZuEinheit(int position);

// The cross section's coding: tenths up to 19999, whole cm² + 18000 from 20000.
float C_A01_IntToAnzeige(std::int32_t v);
std::int32_t C_A01_AnzeigeToInt(double x);

// What the boxes show for a table.
struct PrBox {
    QString text;
    int position = -1;  // list boxes: -1 shows no selection
    bool enabled = true;
};
struct PrAnzeige {
    int backlight = 1;  // opt_backlight chosen: 0 off, 1 auto, 2 permanent
    bool avg = false;   // chk_PrtAVG
    std::array<PrBox, PrAnzahl> box;
};
// The boxes for a table; nothing when a list entry has no position for its value, and
// `ohnePosition` then names the entry.
std::optional<PrAnzeige> PrAnzeigeVon(const PrKonfigTabelle& t, int* ohnePosition = nullptr);

// What the user has in the boxes.
struct PrEingaben {
    int backlight = 1;
    bool avg = false;
    std::array<QString, PrAnzahl> text;    // the text boxes
    std::array<int, PrAnzahl> position{};  // the list boxes (-1: nothing chosen)
};
// The boxes from a display, as the user sees them after it.
PrEingaben PrEingabenVon(const PrAnzeige& anzeige);

// Turns the boxes into the instrument's coding, stored in the table's values entry by
// entry, and checks them: 0, or n + 2 for the first entry n that failed. Box 12's text is
// rewritten in its coding's format once it passed. A display unit with nothing chosen keeps
// the table's code.
int PrEingabenPruefen(PrEingaben& e, PrKonfigTabelle& t);
// The warning for entry n that failed the check.
void PrEingabeFehlerMelden(const QString& titel, int n);

// Reads the whole table. 0, or the failing status with the error point (1 the opening
// request, i + 2 entry i; 19 a value without list position after the read).
struct PrLeseErgebnis {
    std::int16_t status = 0;
    int fehlerpunkt = 0;
    bool ok() const { return fehlerpunkt == 0; }
};
PrLeseErgebnis PrKonfigLesen(const Geraet& g, PrKonfigTabelle& t);
// The error box of a failed read.
void PrLeseFehlerMelden(const Geraet& g, const PrLeseErgebnis& e);

// Writes all 18 entries with the fixed bus functions; every failure of the write is told in
// one message. A refused display unit leaves the instrument's code in the table. The
// status of the last failed request, or 0.
std::int16_t PrKonfigSchreiben(const Geraet& g, PrKonfigTabelle& t);

// Sets (true) or resets the tare; a refusal is told. The request's status.
std::int16_t PrTara(const Geraet& g, bool setzen);

}  // namespace orvo
