#pragma once
// The resistance-thermometer user curve: the copy of what the instrument holds, its read
// and write over the sub-function channel, the switch between user and standard curve, the
// resistance measurement for an adjustment, and the interpolation in the copy.
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Messages.h"
#include "instrument/Instrument.h"
#include "sensors/RtStandard.h"

namespace orvo {

// The results of an interpolation outside the curve.
constexpr double RtUnterMin = -99999999.0;
constexpr double RtUeberMax = 99999999.0;

// What the instrument holds, as far as last read or written; always 50 points.
struct RtKopie {
    int LinRtAnzahl = 0;
    std::array<float, RtPunktzahl> LinRtWiderstand;
    std::array<float, RtPunktzahl> LinRtTemperatur;
    bool LinRtUserAktiv = false;
    bool LinRtGelesen = false;
    std::optional<QDateTime> letzteAenderung;

    RtKopie() { leeren(); }
    void leeren() {
        LinRtWiderstand.fill(RtUngelesen);
        LinRtTemperatur.fill(RtUngelesen);
    }
};

// Whether an editor cell shows what the copy holds: its text is the copy's value as the page
// writes it into that column (WiderstandText, TemperaturText). Comparing numbers instead
// would mark a freshly read 18.520079 as differing from its own "18.52008".
bool RtWiderstandGleich(const QString& zelle, float kopie);
bool RtTemperaturGleich(const QString& zelle, float kopie);

// Which cells of each editor row differ from the copy and are drawn red; a row past the
// copy's 50 points has nothing to equal.
struct RtMarke {
    bool widerstand = false;
    bool temperatur = false;
};
std::vector<RtMarke> RtVergleichen(const RtTabelle& editor, const RtKopie& kopie);

// The checks of a write: the first and last cell that holds no number (row 0-based, column
// 1 resistance or 2 temperature), or the first row whose resistance falls below the row
// before; empty when the editor may be written.
struct RtPruefung {
    std::optional<std::pair<int, int>> zellFehler;
    std::optional<int> ordnungsFehler;
    bool ok() const { return !zellFehler && !ordnungsFehler; }
};
RtPruefung RtTabellePruefen(const RtTabelle& tabelle);

// The limits of a single point the editor takes; nothing when the value passes, else the
// message (text 714, a carriage return and why).
std::optional<QString> RtWiderstandPruefen(float wert);
std::optional<QString> RtTemperaturPruefen(float wert);

class RtKurve {
  public:
    explicit RtKurve(Geraet& geraet) : g_(geraet) {}

    RtKopie kopie;
    bool LinRtLeseAktiv = false;
    // Set when the last read stopped because the instrument did not answer.
    bool LeseVerloren = false;

    // The flag word: whether the user curve is active. A failure is reported once and
    // gives nothing.
    std::optional<bool> UserAktivLesen();

    enum class Umschaltung { Unveraendert, LoggerDaten, Fehler, Umgeschaltet };
    // Switches the instrument to the user curve or back. Refused (text 748) while the
    // logger holds data; a failed request is reported once and the copy keeps the
    // instrument's state.
    Umschaltung Umschalten(bool user);

    // Reads the curve. `punkt` shows point j (1-based) when it has been read, with the
    // progress in percent. False when nothing was read: an instrument whose curve this
    // program does not support (text 747), or a failed count request (reported, its text
    // in `anzahlText`). A lost instrument ends the read, reported once.
    bool Lesen(const std::function<void(int j, int prozent)>& punkt, QString& anzahlText);

    enum class Freigabe { Ja, Ungueltig, LoggerDaten, Korrektur };
    // The guards of a write after the cell and order checks: logger data (text 772), an
    // active correction (CheckKorr asks), then the messages of the checks and a curve of
    // other than 50 points.
    Freigabe SchreibenPruefen(const RtTabelle& tabelle, const RtPruefung& pruefung);
    // Writes the 50 points of a checked editor. The copy takes what the instrument
    // acknowledged; the first failure stops the write and is reported with its point. A
    // date of the change that cannot be read afterwards is told as such (false).
    bool Schreiben(const RtTabelle& tabelle, const std::function<void(int prozent)>& fortschritt);

    // The resistance the instrument measures now. `warten` waits the instrument's nine
    // seconds. `ok` false after a failure (reported) or a refusal; no `widerstand` when the
    // instrument has no value.
    struct Messung {
        bool ok = false;
        std::optional<float> widerstand;
    };
    Messung WiderstandMessen(const std::function<void(float sekunden)>& warten);

    // Interpolation in the copy; outside it a message ("geht nicht, ...") and RtUnterMin or
    // RtUeberMax.
    double WiderstandZuTemp(double r) const;
    double TempZuWiderstand(double t) const;

    const Geraet& geraet() const { return g_; }

  private:
    void melden(std::int16_t status, MessageIcon icon) const;
    // The date of the last change, within a transfer to `adresse`.
    bool datumLesen(int adresse);

    Geraet& g_;
};

}  // namespace orvo
