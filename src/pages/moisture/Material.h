#pragma once
// The material page's work with the instrument: the counts of the material groups and
// user curves, the names of the materials, and the choice between free choice with the
// instrument's keys and up to eight favourite materials.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "instrument/Instrument.h"

namespace orvo {

// The materials of the groups "h.", "b.", "P." and "S."; 0 while never read.
struct MfAnzahlen {
    std::int32_t MfAnzahl_h = 0, MfAnzahl_b = 0, MfAnzahl_P = 0, MfAnzahl_S = 0;
    std::int32_t T() const { return MfAnzahl_h + MfAnzahl_b + MfAnzahl_P + MfAnzahl_S; }
};

// The name of material number a: the groups from 0, the internal value at T, then the
// user curves.
QString MfMaterialName(int a, const MfAnzahlen& anzahlen, int linMcAnzahl);

class Materialwahl {
  public:
    explicit Materialwahl(Geraet& geraet) : g_(geraet) {}

    // Reads the counts and the favourites; a failure is reported once unless `melden` is
    // false (a failure just reported). False when the count of favourites could not be read.
    bool Lesen(bool melden = true);

    // The changes of the page. Each refuses with text 748 while the logger holds records;
    // a failure is reported with the handler's name as title. The page is read again in
    // every case; a read-back that fails makes the change a failure.
    enum class Aenderung { Geschrieben, Verweigert, Gescheitert };
    Aenderung ModusSchreiben(bool vorauswahl);
    Aenderung FavoritenzahlSchreiben(int anzahl);
    Aenderung FavoritSchreiben(int index, int material);

    // The numbers of the list: 0 to T + the user curves.
    int MaterialAnzahl() const { return anzahlen.T() + LinMcAnzahl + 1; }
    QString name(int a) const { return MfMaterialName(a, anzahlen, LinMcAnzahl); }

    MfAnzahlen anzahlen;
    int LinMcAnzahl = 0;  // the page's own count of user curves
    // The count of favourites (0: free choice) and each favourite's material number, as
    // far as read; nothing when the read failed.
    std::optional<std::int32_t> favoritenzahl;
    std::array<std::optional<std::int32_t>, 8> favoriten{};
    bool OrvoMf_ReadMat_Active = false;
    const Geraet& geraet() const { return g_; }

  private:
    Aenderung schreiben(int code, std::int32_t zahl, const char* titel);

    Geraet& g_;
    bool vollstaendig_ = false;  // the last read got every answer
};

}  // namespace orvo
