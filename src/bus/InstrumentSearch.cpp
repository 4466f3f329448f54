/*
 * Fills the global list of found instruments from a bus scan and probes single instruments; each
 * of the two holds a BusTransfer for its calls.
 */
#include "bus/InstrumentSearch.h"

#include "base/Localisation.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"

namespace orvo {

// Tests the top hexadecimal digit: 0x35000000 passes the first mask and 0x50000000 the second,
// while 0xA0000000 passes none of the three and is rejected.
bool IdAkzeptiert(std::uint32_t id) {
    return (id & 0x30000000u) == 0x30000000u || (id & 0x40000000u) != 0 ||
           (id & 0x90000000u) == 0x90000000u;
}

int BusDurchsuchen() {
    BusTransfer transfer;
    Bus& b = bus();
    GefundeneGeraete.clear();
    const int n = b.KLSysinit(0);
    AnzahlGefunden = n;
    // A zero or negative scan result stays in AnzahlGefunden, and the list stays empty.
    if (n < 1) return n;
    for (int i = 0; i < n; ++i) {
        const auto id = static_cast<std::uint32_t>(b.KLReadID(static_cast<std::int16_t>(i)));
        if (!IdAkzeptiert(id)) continue;
        const int adresse = b.KLReadAddress(static_cast<std::int16_t>(i));
        // Text(2), then the address padded to two digits (5 becomes "05"), then the type text.
        GefundeneGeraete.push_back({adresse, id,
                                    Text(2) + QLatin1Char(' ') +
                                        QStringLiteral("%1").arg(adresse, 2, 10, QLatin1Char('0')) +
                                        QLatin1Char(' ') +
                                        TypTextVon(static_cast<std::int32_t>(id))});
    }
    AnzahlGefunden = static_cast<int>(GefundeneGeraete.size());
    return n;
}

std::int16_t GeraetAntwortet(int adresse) {
    BusTransfer transfer;
    return bus().Senden(static_cast<std::int16_t>(adresse), 12).status;
}

}  // namespace orvo
