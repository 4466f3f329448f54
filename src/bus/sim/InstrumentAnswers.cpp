#include "bus/sim/InstrumentAnswers.h"

#include <cmath>
#include <numbers>

#include "app/Globales.h"
#include "bus/Bus.h"

namespace orvo::sim {
namespace {

constexpr double sekundenProTag = 86400.0;

double uhrzeit(const SimInstrument& g, const QDateTime& jetzt) {
    return TagzahlVonDatum(jetzt.addMSecs(std::llround(g.clockOffset * 1000.0)));
}

// A recording cyclic logger takes a record every cycle of the clock.
void loggerFortschreiben(SimInstrument& g, SimLogger& l, const QDateTime& jetzt) {
    const bool nimmtAuf = l.on && l.cyclic && l.state != 0 && l.state != 7;
    if (!nimmtAuf) return;
    const double tag = uhrzeit(g, jetzt);
    if (l.records == 0 || l.lastRecord > tag) {
        l.lastRecord = std::min(l.lastRecord, tag);
        if (l.records == 0) l.lastRecord = tag;
        return;
    }
    const auto neu = static_cast<int>(std::floor((tag - l.lastRecord) * sekundenProTag / l.cycle));
    if (neu <= 0) return;
    l.records += neu;
    l.lastRecord += neu * l.cycle / sekundenProTag;
}

std::int16_t loggerAntwort(SimInstrument& g, int function, std::span<double> values,
                           std::int32_t& integer, const QDateTime& jetzt) {
    if (!g.logger) return BusStatus::NichtUnterstuetzt;
    SimLogger& l = *g.logger;
    loggerFortschreiben(g, l, jetzt);
    switch (function) {
        case 32: {  // logger parameter in the double
            const auto parameter = std::lround(values[0]);
            if (parameter == 50)
                integer = l.on ? 1 : 0;
            else if (parameter == 51)
                integer = l.cyclic ? 1 : 2;
            else
                return BusStatus::NichtUnterstuetzt;
            return BusStatus::Ok;
        }
        case 225:
            integer = l.cycle;
            return BusStatus::Ok;
        case 228:
            integer = l.records;
            return BusStatus::Ok;
        case 229:
            integer = l.state;
            return BusStatus::Ok;
        case 231:  // time of the newest record
            if (l.records == 0) return BusStatus::NichtUnterstuetzt;
            values[0] = l.lastRecord;
            return BusStatus::Ok;
        case 236:
            return BusStatus::Ok;
        case 260: {  // time of a record into the second element of the answer array
            const auto nummer = std::lround(values[0]);
            if (values.size() < 2 || integer != 2 || nummer < 0 || nummer >= l.records)
                return BusStatus::NichtUnterstuetzt;
            values[1] = l.lastRecord -
                        static_cast<double>(l.records - 1 - nummer) * l.cycle / sekundenProTag;
            return BusStatus::Ok;
        }
        default:
            return BusStatus::NichtUnterstuetzt;
    }
}

}  // namespace

std::int16_t Beantworten(SimInstrument& g, int kanal, int function, std::span<double> values,
                         std::int32_t& integer, const QDateTime& jetzt) {
    if (values.empty()) return BusStatus::NichtUnterstuetzt;
    const SimKanal& k = g.channels[static_cast<std::size_t>(kanal)];
    switch (function) {
        case 0: {  // measured value with the decimals to show
            const double sekunden =
                static_cast<double>(jetzt.time().msecsSinceStartOfDay()) / 1000.0;
            values[0] = k.value + k.drift * std::sin(2.0 * std::numbers::pi * sekunden / 60.0);
            integer = k.decimals;
            return BusStatus::Ok;
        }
        case 12:
            integer = static_cast<std::int32_t>(g.typeId);
            return BusStatus::Ok;
        case 199:
            integer = k.kind;
            return BusStatus::Ok;
        case 200:
            values[0] = k.min;
            return BusStatus::Ok;
        case 201:
            values[0] = k.max;
            return BusStatus::Ok;
        case 202:
            integer = k.unit;
            return BusStatus::Ok;
        case 204:
            integer = k.decimals;
            return BusStatus::Ok;
        case 208:
            integer = g.kanalzahl();
            return BusStatus::Ok;
        case 233:  // read the clock
            if (!g.clock) return BusStatus::NichtUnterstuetzt;
            values[0] = uhrzeit(g, jetzt);
            return BusStatus::Ok;
        case 234:  // set the clock
            if (!g.clock) return BusStatus::NichtUnterstuetzt;
            g.clockOffset = static_cast<double>(jetzt.msecsTo(DatumVonTagzahl(values[0]))) / 1000.0;
            return BusStatus::Ok;
        case 254:  // firmware version × 10 and the instrument's code
            values[0] = g.version;
            integer = g.kennung;
            return BusStatus::Ok;
        case 265:
            return g.lid ? BusStatus::Ok : BusStatus::NichtUnterstuetzt;
        case 32:
        case 225:
        case 228:
        case 229:
        case 231:
        case 236:
        case 260:
            return loggerAntwort(g, function, values, integer, jetzt);
        default:
            return BusStatus::NichtUnterstuetzt;
    }
}

}  // namespace orvo::sim
