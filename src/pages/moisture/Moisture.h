#pragma once
// The moisture user curves' work with the instrument: up to four curves of a name, two
// thresholds, a temperature compensation and 20 support points each, read and written
// through the sub-function channel; the comparison of the editor with the instrument copy,
// the checks before a write, the factory curve, the points from reference pairs, and the
// reading of the instrument's internal value.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "bus/BusGuard.h"
#include "bus/SubFunctions.h"
#include "instrument/Instrument.h"

namespace orvo {

constexpr int McKurvenMax = 4;
constexpr int McPunkte = 20;
// A point that could not be read.
constexpr float McUngelesen = -999999.0f;
// The compensation value that stands for the standard compensation of wood.
constexpr std::int32_t McHolz = 32767;
// The value the instruments of the family expect with the write-enable (sub-code 249).
using SubFunktion::SchreibFreigabeWert;
// The text of a point or internal value that is not known.
inline const QString McUnbekannt = QStringLiteral("---");

// What the instrument holds of one curve, as far as last read or written.
struct McKurve {
    QString name;
    float nass = 0;
    float trocken = 0;
    float komp = 0;
    std::array<float, McPunkte> ref;
    std::array<float, McPunkte> feuchte;
    McKurve() {
        ref.fill(McUngelesen);
        feuchte.fill(McUngelesen);
    }
};

// What one curve page's editor holds, as text.
struct McEditor {
    QString name, wet, dry, tk;
    bool holz = false;
    std::array<QString, McPunkte> ref, feuchte;
};

// A cell's value × 100 as the instrument takes it, signed 16-bit; nothing when the text is
// no number or does not fit.
std::optional<std::int32_t> McZellWert(const QString& text);

// "0.00", or "---" for a point that could not be read.
QString McPunktText(float wert);
// The editor as a read fills it from the copy.
McEditor McEditorVon(const McKurve& kurve);

// A field of the editor: red when it differs from the copy (or holds no number); `anders`
// when that difference is one the write would send.
struct McMarke {
    bool rot = false;
    bool anders = false;
};
struct McMarken {
    McMarke name, wet, dry, tk;
    std::array<bool, McPunkte> ref{}, feuchte{};
    bool kopfAnders() const { return name.anders || wet.anders || dry.anders || tk.anders; }
    bool punkteAnders() const;
};
McMarken McVergleichen(const McEditor& editor, const McKurve& kurve);

// The checks before a write. `fokus` is the last failing field of the last failing curve.
struct McFehlerOrt {
    enum Feld { Name, Wet, Dry, Tk, Zelle } feld = Name;
    int kurve = 0;
    int zeile = 0;   // 1..20 for a cell
    int spalte = 0;  // 1 internal value, 2 moisture
};
struct McPruefung {
    bool name = false, zelle = false, ordnung = false, zahl = false;
    std::optional<McFehlerOrt> fokus;
    // The message of the first error by the order name, cell, order, number; 0 for none.
    int meldung() const;
};
McPruefung McPruefen(const std::array<McEditor, McKurvenMax>& editoren, int anzahl);

// The factory settings: the header fields of every page, the points of page k.
void McWerkseinstellung(std::array<McEditor, McKurvenMax>& editoren, int k);

// One reference pair as its grid shows it: internal value and moisture.
using McPaar = std::pair<QString, QString>;
// Fills the points of `editor` from the pairs (the last pair repeated up to point 20);
// false when there were more than 20 pairs, of which the first 20 were taken.
bool McInterpolieren(const std::vector<McPaar>& paare, McEditor& editor);

// Reports the progress of a transfer: the caption, then the bar in percent.
struct McFortschritt {
    std::function<void(const QString&)> titel = [](const QString&) {};
    std::function<void(int)> balken = [](int) {};
};

class FeuchteKurven {
  public:
    explicit FeuchteKurven(Geraet& geraet) : g_(geraet) {}

    // The measuring kind of the instrument is material moisture; else text 757. An
    // instrument that does not answer is reported and gives false.
    bool LinMcEinheitPruefen();
    // The tab is shown: the measuring-kind check and, while no read has been done, the
    // count of user curves (0..4; the copy starts anew). True when the count was taken.
    bool TabAnzeigen();

    // Reads the date, the count and every curve. Curves whose header was read are in
    // `gelesen`; a failed header is reported, a failed point stays unread without a message;
    // an instrument that stops answering is reported once and nothing more is asked.
    struct LeseErgebnis {
        bool begonnen = false;  // false: the firmware is not supported (text 747 shown)
        std::array<bool, McKurvenMax> gelesen{};
    };
    LeseErgebnis LinMcLesen(const McFortschritt& fortschritt = {});

    // Writes every curve of the editors (after McPruefen and the guards). The copy takes
    // only what the instrument confirmed; the failures are reported in one message.
    // `nameGeschrieben` names the curves whose names the instrument took.
    struct SchreibErgebnis {
        bool freigegeben = false;
        bool vollstaendig = false;  // every write was confirmed
        std::array<bool, McKurvenMax> nameGeschrieben{};
    };
    SchreibErgebnis Schreiben(const std::array<McEditor, McKurvenMax>& editoren,
                              const McFortschritt& fortschritt = {});

    // The guards of a write: text 772 for logger data, CheckKorr for active corrections (an
    // instrument that does not answer it has been reported).
    enum class Sperre { Keine, Logger, Korrektur, KeineAntwort };
    Sperre SchreibSperre();

    // What the write button does after its question: the checks, the guards (a refusal
    // told), the check's message, then the write.
    enum class Ausgang { Geschrieben, Gesperrt, Ungueltig, Gescheitert };
    Ausgang PruefenUndSchreiben(const std::array<McEditor, McKurvenMax>& editoren);

    // Reads the internal value (sub-code 8) until it settles, at most nine polls two
    // seconds apart: its text, or "---" when it failed or did not settle (then text 749 or
    // the bus error has been shown). Nothing when the measuring kind is wrong.
    std::optional<QString> InternenWertLesen();

    int LinMcAnzahl = 0;
    bool LinMcGelesen = false;
    bool OrvoMc_ReadR_Active = false;
    std::array<McKurve, McKurvenMax> kurven;
    std::optional<double> letzteAenderung;  // day number of the instrument's last change
    const Geraet& geraet() const { return g_; }

  private:
    // Reads sub-codes 9 and 10 within `transfer`; the status of the first failing one, or 0.
    std::int16_t datumLesen(const BusTransfer& transfer);
    void fehler(std::int16_t status) const;

    bool verstummt_ = false;  // the last measuring-kind check went unanswered

    Geraet& g_;
};

}  // namespace orvo
