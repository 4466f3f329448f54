/*
 * Simulates a resistance thermometer's curve on the sub-function channel. Reads return the flag
 * word, the resistance halves, the last-change date halves, the point count and each point's
 * 16-bit halves. Each point takes four sub-codes from 22 on: two halves of its first float, then
 * two of its second. Curve-data writes need the write-enable given just before them, no logger
 * records, and no channel-1 offset or scale. Any other request withdraws the enable.
 */
#include "bus/sim/RtCurveAnswers.h"

#include "base/Globales.h"
#include "bus/Bus.h"
#include "bus/BusConversions.h"
#include "bus/SubFunctions.h"

namespace orvo::sim {
namespace {

namespace UF = SubFunktion;
namespace BK = BusKonvertierung;

constexpr std::int32_t FlagUser = 4;
constexpr std::int32_t KeinWert = 65535;
// There are 50 points of four words each, from 22 to 221.
constexpr int ErsterPunkt = 22, LetzterPunkt = 4 * 50 + 21;

bool istKurvenDaten(int sub) {
    return sub == 20 || sub == 21 || (sub >= ErsterPunkt && sub <= LetzterPunkt);
}

// The half of a single a sub-code carries: the first one the high half.
std::int32_t haelfte(float wert, bool hoch) {
    std::int32_t h = 0, l = 0;
    BK::FloatToInts(wert, h, l);
    return hoch ? h : l;
}

void haelfteSetzen(float& wert, bool hoch, std::int32_t neu) {
    std::int32_t h = 0, l = 0;
    BK::FloatToInts(wert, h, l);
    (hoch ? h : l) = neu & 0xFFFF;
    wert = BK::IntsToFloat(h, l);
}

// A curve write is refused while the logger holds records or channel 1 has an offset or
// scale correction: the instrument would mix them up.
bool gesperrt(const SimInstrument& g) {
    if (g.logger && g.logger->records > 0) return true;
    const auto& c = g.channels.front().corrections;
    return c && ((c->offset && c->offset->value != 0) || (c->scale && c->scale->value != 0));
}

float& punktWert(SimRtKurve& k, int sub) {
    auto& punkt = k.points.at(static_cast<std::size_t>((sub - ErsterPunkt) / 4));
    // Sub-code 27 is point (27 - 22) / 4 = 1. Since 5 % 4 = 1, it is the point's first value, and
    // since 5 is odd, the low half.
    return (sub - ErsterPunkt) % 4 < 2 ? punkt.first : punkt.second;
}

}  // namespace

std::int16_t RtKurveBeantworten(SimInstrument& g, int code, std::int32_t& integer,
                                const QDateTime& jetzt) {
    SimRtKurve& k = *g.rtCurve;
    const bool schreiben = code >= UF::Schreibend;
    const int sub = schreiben ? code - UF::Schreibend : code;
    // The write-enable covers the curve data that follow it, nothing after another request.
    const bool kurvenDaten = schreiben && istKurvenDaten(sub);
    // Only curve-data writes and the enable write itself keep the enable alive.
    if (!kurvenDaten && !(schreiben && sub == UF::SchreibFreigabe)) k.writeEnabled = false;
    if (schreiben) {
        if (sub == UF::SchreibFreigabe) {
            k.writeEnabled = integer == UF::SchreibFreigabeWert;
            return k.writeEnabled ? BusStatus::Ok : BusStatus::NichtUnterstuetzt;
        }
        if (sub == 0) {
            if (gesperrt(g)) return BusStatus::NichtUnterstuetzt;
            // The bit with value 4 is kept apart as the user flag. The remaining bits of the low
            // 16 go to flags.
            k.user = (integer & FlagUser) != 0;
            k.flags = integer & ~FlagUser & 0xFFFF;
            return BusStatus::Ok;
        }
        if (sub == UF::Messbefehl) {
            // Only the exact command value starts a measurement.
            if (integer != UF::MessbefehlWert) return BusStatus::NichtUnterstuetzt;
            k.measured = true;
            return BusStatus::Ok;
        }
        if (!kurvenDaten || !k.writeEnabled || gesperrt(g)) return BusStatus::NichtUnterstuetzt;
        if (sub == 20) k.count = integer;
        if (sub >= ErsterPunkt) {
            haelfteSetzen(punktWert(k, sub), (sub - ErsterPunkt) % 2 == 0, integer);
            k.lastChange = TagzahlVonDatum(jetzt);
        }
        return BusStatus::Ok;
    }
    switch (sub) {
        case 0:
            integer = k.flags | (k.user ? FlagUser : 0);
            return BusStatus::Ok;
        case 13:
        case 14:
            // Without a measurement or a resistance, 65535 marks no value.
            integer = k.measured && k.resistance ? haelfte(*k.resistance, sub == 13) : KeinWert;
            return BusStatus::Ok;
        case 17:
        case 18: {
            // Versions below 13 refuse the last-change date.
            if (g.version < 13) return BusStatus::NichtUnterstuetzt;
            std::int32_t h = 0, l = 0;
            BK::DateToInts(k.lastChange, h, l);
            integer = sub == 18 ? h : l;
            return BusStatus::Ok;
        }
        case 20:
            integer = k.count;
            return BusStatus::Ok;
        default:
            if (sub < ErsterPunkt || sub > LetzterPunkt) return BusStatus::NichtUnterstuetzt;
            // Even offsets from 22 read the high half and odd offsets the low half.
            integer = haelfte(punktWert(k, sub), (sub - ErsterPunkt) % 2 == 0);
            return BusStatus::Ok;
    }
}

}  // namespace orvo::sim
