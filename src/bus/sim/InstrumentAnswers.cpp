/*
 * Answers one bus request for a simulated instrument. Beantworten switches on the function number,
 * answers plain readings itself, and hands logger, alarm, correction, power-off and sub-function
 * requests to helpers that read or change the SimInstrument in place. Each answer is a bus status,
 * with results written back into the request's double array and integer, so the caller's buffers
 * serve as both input and output. The instrument clock is the PC time plus a stored offset. Every
 * logger request first advances the record count to that clock, so records accumulate between
 * calls without a timer. Setting writes go through one clamp-and-report helper that hands back the
 * kept value.
 */
#include "bus/sim/InstrumentAnswers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Globales.h"
#include "bus/Bus.h"
#include "bus/BusConversions.h"
#include "bus/SubFunctions.h"
#include "bus/sim/PressureAnswers.h"
#include "bus/sim/RtCurveAnswers.h"

namespace orvo::sim {
namespace {

// Converts a cycle in seconds to and from the day numbers that hold times.
constexpr double sekundenProTag = 86400.0;

double uhrzeit(const SimInstrument& g, const QDateTime& jetzt) {
    // The offset in seconds becomes whole milliseconds. An offset of -3600.0 reads one hour behind
    // jetzt, returned as a day number.
    return TagzahlVonDatum(jetzt.addMSecs(std::llround(g.clockOffset * 1000.0)));
}

// A recording cyclic logger takes a record every cycle of the clock until it is full.
void loggerFortschreiben(SimInstrument& g, SimLogger& l, const QDateTime& jetzt) {
    // Only a switched-on cyclic logger in a state other than 0 and 7 advances. Any other logger
    // keeps its records and lastRecord unchanged.
    const bool nimmtAuf = l.on && l.cyclic && l.state != 0 && l.state != 7;
    if (!nimmtAuf) return;
    const double tag = uhrzeit(g, jetzt);
    // An empty logger, or a clock set back before the newest record, only re-anchors lastRecord to
    // the clock and adds nothing, so counting resumes from the new time.
    if (l.records == 0 || l.lastRecord > tag) {
        l.lastRecord = std::min(l.lastRecord, tag);
        if (l.records == 0) l.lastRecord = tag;
        return;
    }
    // A newest record of long ago (the default day 0) is millions of cycles back: capped in
    // floating point before anything becomes an integer.
    const double zyklen = std::floor((tag - l.lastRecord) * sekundenProTag / l.cycle);
    const double frei = static_cast<double>(l.capacity) - l.records;
    // Taking the smaller of the elapsed cycles and the free places keeps the cast in range. A full
    // logger gives 0 and returns at the next line.
    const auto neu = static_cast<std::int64_t>(std::min(zyklen, frei));
    if (neu <= 0) return;
    l.records += static_cast<int>(neu);
    // lastRecord moves by whole cycles only, so the unused remainder (0.4 cycle in the example)
    // counts toward the next record.
    l.lastRecord += static_cast<double>(neu * l.cycle) / sekundenProTag;
}

// Answers the logger functions after bringing the logger up to the current clock. Reads return
// their value in integer, or in the double array for times.
std::int16_t loggerAntwort(SimInstrument& g, int function, std::span<double> values,
                           std::int32_t& integer, const QDateTime& jetzt) {
    if (!g.logger) return BusStatus::NichtUnterstuetzt;
    SimLogger& l = *g.logger;
    loggerFortschreiben(g, l, jetzt);
    switch (function) {
        case 32: {  // logger parameter in the double
            const auto parameter = std::lround(values[0]);
            // Parameter 50 asks whether the logger is on (1 or 0). Parameter 51 asks whether it is
            // cyclic (1 or 2).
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
            // An empty logger has no newest record, so the time is refused.
            if (l.records == 0) return BusStatus::NichtUnterstuetzt;
            values[0] = l.lastRecord;
            return BusStatus::Ok;
        case 236:
            // Accepted without any effect.
            return BusStatus::Ok;
        case 260: {  // time of a record into the second element of the answer array
            const auto nummer = std::lround(values[0]);
            // Requires a second slot for the answer, the integer 2 from the caller, and a record
            // number from 0 to records - 1.
            if (values.size() < 2 || integer != 2 || nummer < 0 || nummer >= l.records)
                return BusStatus::NichtUnterstuetzt;
            // Records lie one cycle apart, counting back from the newest. With 10 records and a 60
            // s cycle, record 9 is lastRecord itself and record 0 is 540 s (0.00625 day) earlier.
            values[1] = l.lastRecord -
                        static_cast<double>(l.records - 1 - nummer) * l.cycle / sekundenProTag;
            return BusStatus::Ok;
        }
        default:
            return BusStatus::NichtUnterstuetzt;
    }
}

// A write of a setting: refused when read-only, clamped with -44 outside its limits (and
// outside [untere, obere] given by the caller), -44 with the kept value when it refuses 0.
std::int16_t schreiben(SimWert& w, double neu, double& zurueck, double untere = -1e300,
                       double obere = 1e300) {
    if (w.readOnly) return BusStatus::NichtUnterstuetzt;
    // A refused clear leaves the value unchanged and hands it back.
    if (w.refuseClear && neu == 0) {
        zurueck = w.value;
        return BusStatus::Bereich;
    }
    // The caller's bounds narrow the setting's own. If they cross, the clamp still gets an ordered
    // pair.
    const double lo = std::max(w.min, untere), hi = std::min(w.max, obere);
    const double gehalten = std::clamp(neu, std::min(lo, hi), std::max(lo, hi));
    w.value = gehalten;
    zurueck = gehalten;
    // With limits 0..100, writing 150 keeps 100 and answers Bereich, while writing 50 answers Ok.
    return gehalten == neu ? BusStatus::Ok : BusStatus::Bereich;
}

// Alarm switch (selector 1) and horn (selector 3) of function 32 and 160.
std::optional<SimWert>* schalter(SimKanal& k, long selektor) {
    if (!k.alarm) return nullptr;
    if (selektor == 1) return &k.alarm->on;
    if (selektor == 3) return &k.alarm->horn;
    return nullptr;
}

// Answers a channel's alarm requests. 32/160 read and write the switch or horn chosen by
// values[0], 22/23 and 102/103 read and write the lower and upper limit, and 24/104 handle the
// delay in the integer.
std::int16_t alarmAntwort(SimInstrument& g, SimKanal& k, int function, std::span<double> values,
                          std::int32_t& integer) {
    if (!k.alarm) return BusStatus::NichtUnterstuetzt;
    SimAlarm& a = *k.alarm;
    // The channel's range is put in order, so a channel with min above max still gives lo ≤ hi.
    const double lo = std::min(k.min, k.max), hi = std::max(k.min, k.max);
    switch (function) {
        case 32: {
            const auto* w = schalter(k, std::lround(values[0]));
            if (!w || !*w) return BusStatus::NichtUnterstuetzt;
            integer = (*w)->value != 0 ? 1 : 0;
            return BusStatus::Ok;
        }
        case 160: {
            const long selektor = std::lround(values[0]);
            auto* w = schalter(k, selektor);
            if (!w || !*w || (*w)->readOnly) return BusStatus::NichtUnterstuetzt;
            // Any nonzero integer switches on and is stored as 1.
            const double an = integer != 0 ? 1 : 0;
            if (selektor == 3) {
                // One horn for the whole instrument.
                for (SimKanal& c : g.channels)
                    if (c.alarm && c.alarm->horn) c.alarm->horn->value = an;
            } else {
                (*w)->value = an;
            }
            return BusStatus::Ok;
        }
        case 22:
        case 23: {
            // Function 22 reads the lower limit and 23 the upper.
            const auto& w = function == 22 ? a.min : a.max;
            if (!w) return BusStatus::NichtUnterstuetzt;
            values[0] = w->value;
            return BusStatus::Ok;
        }
        case 102:
        case 103: {
            // The lower limit stays at or below the upper one and both inside the range.
            auto& w = function == 102 ? a.min : a.max;
            if (!w) return BusStatus::NichtUnterstuetzt;
            // With range 0..100 and an upper limit of 80, writing a lower limit of 90 is clamped
            // to 80, answered Bereich, and 80 is returned in values[0].
            const double untere = function == 102 ? lo : (a.min ? a.min->value : lo);
            const double obere = function == 102 ? (a.max ? a.max->value : hi) : hi;
            return schreiben(*w, values[0], values[0], untere, obere);
        }
        case 24:
            if (!a.delay) return BusStatus::NichtUnterstuetzt;
            integer = static_cast<std::int32_t>(a.delay->value);
            return BusStatus::Ok;
        case 104: {
            if (!a.delay) return BusStatus::NichtUnterstuetzt;
            double gehalten = 0;
            // The delay is written through a double and read back into integer, so a clamped or
            // refused write returns the kept delay.
            const std::int16_t status = schreiben(*a.delay, integer, gehalten);
            integer = static_cast<std::int32_t>(a.delay->value);
            return status;
        }
        default:
            return BusStatus::NichtUnterstuetzt;
    }
}

// Function pairs 214/215, 216/217 and 218/219 read and write scale, offset and surface. Even
// numbers read and odd numbers write.
std::int16_t korrekturAntwort(SimKanal& k, int function, std::span<double> values,
                              std::int32_t& integer) {
    if (!k.corrections) return BusStatus::NichtUnterstuetzt;
    SimKorrekturen& c = *k.corrections;
    auto& w = function <= 215 ? c.scale : function <= 217 ? c.offset : c.surface;
    if (!w) return BusStatus::NichtUnterstuetzt;
    // Reads report the setting's own decimals when set. Otherwise scale uses 3, offset uses the
    // channel's decimals, and surface uses 2.
    const int standardDezimalen = function <= 215 ? 3 : function <= 217 ? k.decimals : 2;
    if (function % 2 == 0) {  // 214, 216, 218 read
        values[0] = w->value;
        integer = w->decimals >= 0 ? w->decimals : standardDezimalen;
        return BusStatus::Ok;
    }
    // A write is bounded only by the setting's own min and max.
    return schreiben(*w, values[0], values[0]);
}

// Function 222 reads the power-off setting. The other function routed here, 223, writes it from
// the integer and returns the kept value.
std::int16_t ausschaltAntwort(SimInstrument& g, int function, std::int32_t& integer) {
    if (!g.powerOff) return BusStatus::NichtUnterstuetzt;
    if (function == 222) {
        integer = static_cast<std::int32_t>(g.powerOff->value);
        return BusStatus::Ok;
    }
    double gehalten = 0;
    const std::int16_t status = schreiben(*g.powerOff, integer, gehalten);
    integer = static_cast<std::int32_t>(g.powerOff->value);
    return status;
}

// Word w (from 1) of an ID write: ID (w - 1) div g, word (w - 1) mod g, with g words per ID;
// the low byte is the first character of the pair.
std::int16_t lidWortSchreiben(SimLid& l, long w, std::int32_t wort) {
    // g is the number of 16-bit words per ID, with an odd length rounded up: length 5 gives 3
    // words. With g = 3, word 4 is ID 1, bytes 0 and 1.
    const long g = (l.length + 1) / 2;
    // Word numbers past the last ID, below 1, or for IDs of length 0 are refused.
    if (g == 0 || w < 1 || (w - 1) / g >= l.count) return BusStatus::Bereich;
    QByteArray& id = l.ids[static_cast<std::size_t>((w - 1) / g)];
    const auto k = static_cast<qsizetype>(2 * ((w - 1) % g));
    id[k] = static_cast<char>(wort & 0xFF);
    // When the ID ends inside the pair, the high byte is dropped.
    if (k + 1 < id.size()) id[k + 1] = static_cast<char>((wort >> 8) & 0xFF);
    return BusStatus::Ok;
}

// Word k (1..8) of history record i (from 1): the date's two halves, two words the
// program does not use, the asymmetry in 1/20 mV (from 16001 on meaning the value - 65536),
// both slopes in µV/pH with the opposite sign, the rating.
std::int32_t kalibrierungsWort(const SimKalibrierung& c, long k) {
    // Each word is rounded and then clamped to 0..65535.
    const auto wort = [](double v) {
        return static_cast<std::int32_t>(std::clamp(std::lround(v), 0l, 65535l));
    };
    std::int32_t hoch = 0, tief = 0;
    BusKonvertierung::DateToInts(c.date, hoch, tief);
    switch (k) {
        case 1:
            return tief;
        case 2:
            return hoch;
        case 5: {
            // An asymmetry of -1.5 mV gives -30 and is sent as 65506.
            const long a = std::lround(c.asymmetry * 20);
            return wort(a < 0 ? a + 65536 : a);
        }
        case 6:
            // An acid slope of -59.2 gives 59200. A positive slope clamps to 0.
            return wort(-c.acid * 1000);
        case 7:
            return wort(-c.alkaline * 1000);
        case 8:
            return c.rating;
        // Words 3 and 4 read as 0.
        default:
            return 0;
    }
}

// Function 248: the state switch, the write-enable, the calibration interval in the
// normal state, the logger-ID words in the ID state, the history in the history state.
std::int16_t subFunktionAntwort(SimInstrument& g, double wert, std::int32_t& integer) {
    namespace S = SubFunktion;
    // Only instruments with logger IDs or a pH history answer here.
    if (!g.lid && !g.ph) return BusStatus::NichtUnterstuetzt;
    const long code = std::lround(wert);
    // Codes from Schreibend upward are writes of sub-code code - Schreibend.
    const bool schreiben = code >= S::Schreibend;
    const long sub = schreiben ? code - S::Schreibend : code;
    if (sub < 0) return BusStatus::NichtUnterstuetzt;
    if (sub == S::Zustand) {
        if (!schreiben) {
            integer = g.subState;
            return BusStatus::Ok;
        }
        // States outside ZustandNormal..ZustandHistorie are refused. Every state change withdraws
        // the write-enable, so it must be given again after choosing a state.
        if (integer < S::ZustandNormal || integer > S::ZustandHistorie) return BusStatus::Bereich;
        g.subState = integer;
        g.writeEnabled = false;
        return BusStatus::Ok;
    }
    if (sub == S::SchreibFreigabe && schreiben) {
        // Only the exact enable value grants writing. Any other value revokes it and answers
        // Bereich.
        g.writeEnabled = integer == S::SchreibFreigabeWert;
        return g.writeEnabled ? BusStatus::Ok : BusStatus::Bereich;
    }
    // In the logger-ID state, every other written sub-code is an ID word number, counted from 1.
    if (g.subState == S::ZustandLoggerIds && g.lid && schreiben) {
        if (!g.writeEnabled) return BusStatus::NichtUnterstuetzt;
        return lidWortSchreiben(*g.lid, sub, integer);
    }
    if (g.subState == S::ZustandNormal && g.ph && sub == 2) {
        if (!schreiben) {
            integer = g.ph->interval;
            return BusStatus::Ok;
        }
        // The interval is held within 0..366. Writing 400 keeps 366, returns it, and answers
        // Bereich.
        const int gehalten = std::clamp(integer, 0, 366);
        const bool genommen = gehalten == integer;
        g.ph->interval = gehalten;
        integer = gehalten;
        return genommen ? BusStatus::Ok : BusStatus::Bereich;
    }
    if (g.subState == S::ZustandHistorie && g.ph && !schreiben) {
        const auto anzahl = static_cast<long>(g.ph->history.size());
        // Sub-code 1 gives the number of history records and sub-code 2 gives 0.
        if (sub <= 2) {
            integer = sub == 1 ? static_cast<std::int32_t>(anzahl) : 0;
            return BusStatus::Ok;
        }
        // From sub-code 3 on there are eight words per record. Sub-code 12 is record index 1, word
        // 2, the date's high half.
        const long i = (sub - 3) / 8;
        if (i >= anzahl) return BusStatus::NichtUnterstuetzt;
        integer = kalibrierungsWort(g.ph->history[static_cast<std::size_t>(i)], (sub - 3) % 8 + 1);
        return BusStatus::Ok;
    }
    return BusStatus::NichtUnterstuetzt;
}

}  // namespace

// Concatenates all IDs and copies at most anzahl bytes, and never more than the IDs hold or the
// buffer's size. A negative anzahl copies nothing, and the rest of the buffer keeps its bytes.
std::int16_t LoggerIdsLesen(SimInstrument& g, QByteArray& puffer, std::int32_t anzahl) {
    if (!g.lid) return BusStatus::NichtUnterstuetzt;
    QByteArray alle;
    for (const QByteArray& id : g.lid->ids) alle += id;
    const auto n =
        std::min({static_cast<qsizetype>(std::max(anzahl, 0)), alle.size(), puffer.size()});
    std::copy_n(alle.constData(), n, puffer.data());
    return BusStatus::Ok;
}

std::int16_t Beantworten(SimInstrument& g, int kanal, int function, std::span<double> values,
                         std::int32_t& integer, const QDateTime& jetzt) {
    // Many answers use values[0], so an empty array is refused first.
    if (values.empty()) return BusStatus::NichtUnterstuetzt;
    SimKanal& k = g.channels[static_cast<std::size_t>(kanal)];
    switch (function) {
        case 0: {  // measured value with the decimals to show
            const double sekunden =
                static_cast<double>(jetzt.time().msecsSinceStartOfDay()) / 1000.0;
            // The reading swings around k.value with amplitude drift, once per minute of the PC
            // clock. At second 15 it reads value + drift.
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
            // Setting the clock stores only the difference from the PC time, so reads at 233 keep
            // running from the set time.
            g.clockOffset = static_cast<double>(jetzt.msecsTo(DatumVonTagzahl(values[0]))) / 1000.0;
            return BusStatus::Ok;
        case 254:  // firmware version × 10 and the instrument's code
            values[0] = g.version;
            integer = g.kennung;
            return BusStatus::Ok;
        case 265:
        case 266:
            if (!g.lid) return BusStatus::NichtUnterstuetzt;
            integer = function == 265 ? g.lid->count : g.lid->length;
            return BusStatus::Ok;
        // Function 32 serves the alarm selectors 1 and 3 and the logger parameters 50 and 51, told
        // apart by values[0].
        case 32: {
            const long selektor = std::lround(values[0]);
            if (selektor == 1 || selektor == 3)
                return alarmAntwort(g, k, function, values, integer);
            return loggerAntwort(g, function, values, integer, jetzt);
        }
        case 160:
        case 22:
        case 23:
        case 24:
        case 102:
        case 103:
        case 104:
            return alarmAntwort(g, k, function, values, integer);
        case 214:
        case 215:
        case 216:
        case 217:
        case 218:
        case 219:
            return korrekturAntwort(k, function, values, integer);
        // A moisture meter in the normal state takes every sub-code except the state switch,
        // whether read or written. The state switch falls through to the shared handling.
        case SubFunktion::Funktion:
            // A moisture meter's curves and materials, unless its logger-ID state is chosen.
            if (g.moisture && g.subState == SubFunktion::ZustandNormal &&
                std::lround(values[0]) % SubFunktion::Schreibend != SubFunktion::Zustand)
                return FeuchteAntwort(*g.moisture, values, integer,
                                      [&g, &jetzt] { return uhrzeit(g, jetzt); });
            [[fallthrough]];
        case 194:
            // Only channel 0 carries these sub-function and unit requests.
            if (kanal != 0) return BusStatus::NichtUnterstuetzt;
            // The sub-function channel: a thermometer's curve, a pressure handheld's
            // configuration, else the logger IDs and the pH history.
            if (function == SubFunktion::Funktion && g.rtCurve)
                return RtKurveBeantworten(g, static_cast<int>(std::lround(values[0])), integer,
                                          jetzt);
            // Function 194 always goes to the pressure handler, which refuses instruments without
            // a pressure configuration.
            if (g.pressure || function == 194)
                return DruckBeantworten(g, function, values, integer);
            return subFunktionAntwort(g, values[0], integer);
        case 222:
        case 223:
            if (kanal != 0) return BusStatus::NichtUnterstuetzt;
            return ausschaltAntwort(g, function, integer);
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
