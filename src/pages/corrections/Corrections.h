#pragma once
// The corrections page's work with the instrument: per channel offset, scale and surface
// correction, the auto power-off time, each read with a write-back test and changed at
// once; and the guard that clears offset and scale before curve work.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "instrument/Instrument.h"

namespace orvo {

// One value of the page: whether it could be read, its text, and whether the instrument
// accepted the write-back test.
struct KorrekturWert {
    bool gelesen = false;
    QString text;
    bool aenderbar = false;
};

struct KorrekturKanal {
    KorrekturWert offset, scale, surface;
};

// What a write left in its box: `text` is what the box shows now (nothing: it keeps what
// was typed, which the instrument did not take); `ok` when the instrument took the value
// and it was read back; `behalten` when it refused the value as out of its range and kept
// the one `text` shows.
struct KorrekturErgebnis {
    bool ok = false;
    std::optional<QString> text;
    bool behalten = false;
};

class KorrekturSeite {
  public:
    explicit KorrekturSeite(Geraet& geraet) : g_(geraet) {}

    // Reads the power-off time and every channel's corrections. Values the instrument does
    // not give stay unread; the result is the first failing status other than "not
    // supported" (after no answer, nothing more is asked), or 0.
    std::int16_t Lesen();

    // The writes of the boxes; every failure is reported once. `fokus` gives the box the
    // focus before a message.
    KorrekturErgebnis PoffSchreiben(const QString& text, const std::function<void()>& fokus);
    KorrekturErgebnis OffsetSchreiben(int kanal, const QString& text,
                                      const std::function<void()>& fokus);
    KorrekturErgebnis ScaleSchreiben(int kanal, const QString& text,
                                     const std::function<void()>& fokus);

    const Geraet& geraet() const { return g_; }

    KorrekturWert poff;
    std::vector<KorrekturKanal> kanaele;  // index i - 1 for channel i
    int KorrKanalzahl() const { return static_cast<int>(kanaele.size()); }

  private:
    KorrekturErgebnis korrekturSchreiben(int kanal, int schreiben, int lesen, const QString& text,
                                         const std::function<void()>& fokus);

    Geraet& g_;
};

// True when an offset or scale correction of channel 1 is still active on return: asks
// text 773 while one is, and clears both on Yes. Also true, after reporting it, when the
// instrument does not answer: curve work must not go on then.
bool CheckKorr(const Geraet& geraet);

// The same check, telling an instrument that did not answer (reported) apart from
// corrections left active. A clearing the instrument does not take is tried once more;
// then the correction it keeps is reported as an error (`NichtGeloescht`).
enum class KorrekturZustand { Frei, Aktiv, KeineAntwort, NichtGeloescht };
KorrekturZustand KorrekturPruefen(const Geraet& geraet);

}  // namespace orvo
