// Reads a bus description from JSON, naming the first thing it cannot take; and the demo bus
// built into the program.
#include "bus/sim/BusDescription.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <cmath>
#include <limits>

#include "sensors/RtStandard.h"

namespace orvo::sim {
namespace {

// Numbers in the description: JSON numbers, or hexadecimal text ("0x0214", "32500123").
std::optional<qint64> ganzzahl(const QJsonValue& v, bool hexText) {
    // JSON numbers arrive as doubles, so a fractional value or one beyond 9.0e15 is refused. That
    // bound lies below 2^53, so every accepted double is a whole number held exactly. For example,
    // 12.0 gives 12 and 12.5 gives nothing.
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
        return static_cast<qint64>(d);
    }
    // Booleans, null, arrays and objects give nothing, and each caller turns that into a failure
    // with its own message.
    if (!v.isString()) return std::nullopt;
    QString s = v.toString().trimmed();
    // With hexText, bare text is hexadecimal: "32500123" reads as 0x32500123, the form the writer
    // gives typeId. Otherwise bare text is decimal.
    int basis = hexText ? 16 : 10;
    // A 0x prefix in either case forces base 16 even when hexText is false, so " 0x10 " reads as
    // 16 everywhere once trimmed.
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        s = s.mid(2);
        basis = 16;
    }
    bool ok = false;
    // toLongLong reports failure on empty text, stray characters or overflow, and the value is
    // then dropped.
    const qint64 wert = s.toLongLong(&ok, basis);
    return ok ? std::optional<qint64>(wert) : std::nullopt;
}

// Walks the parsed JSON, filling each structure from its defaults. A failure does not stop the
// walk: the faulty field keeps its default and `ok` turns false, so the caller discards the
// result. `fehler` may be null, and then failures are only counted through `ok`.
struct Leser {
    QString* fehler;
    bool ok = true;

    void fail(const QString& warum) {
        // Only the first failure's message is kept, so the reported error is the earliest one in
        // reading order. Later failures merely keep `ok` false.
        if (ok && fehler) *fehler = warum;
        ok = false;
    }

    // An absent key gives `standard` without complaint. A present value that is not whole or lies
    // outside [min, max] fails and also yields `standard`. For example, "decimals": 12 on a
    // channel fails with 'instrument 1: channel 1: "decimals" must be a whole number from 0 to 9'.
    qint64 zahl(const QJsonObject& o, const char* key, qint64 standard, qint64 min, qint64 max,
                const QString& wo, bool hexText = false) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return standard;
        const auto wert = ganzzahl(v, hexText);
        if (!wert || *wert < min || *wert > max) {
            fail(QStringLiteral("%1\"%2\" must be a whole number from %3 to %4")
                     .arg(wo, QLatin1String(key))
                     .arg(min)
                     .arg(max));
            return standard;
        }
        return *wert;
    }

    // Takes any JSON number, fractional or not, but unlike zahl it does not take text. There is no
    // range check, so callers that need limits must check them themselves.
    double reell(const QJsonObject& o, const char* key, double standard, const QString& wo) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return standard;
        if (!v.isDouble()) {
            fail(QStringLiteral("%1\"%2\" must be a number").arg(wo, QLatin1String(key)));
            return standard;
        }
        return v.toDouble();
    }

    // The instrument keeps these in single precision: a value beyond its range would turn
    // into infinity, which a written description could not hold.
    static bool einfachDarstellbar(double v) {
        return std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max());
    }

    // A non-number has already failed inside reell and returned `standard`, which the test then
    // accepts. Only finite numbers beyond float's range fail here.
    float einfach(const QJsonObject& o, const char* key, float standard, const QString& wo) {
        const double v = reell(o, key, standard, wo);
        if (einfachDarstellbar(v)) return static_cast<float>(v);
        fail(QStringLiteral("%1\"%2\" is too large").arg(wo, QLatin1String(key)));
        return standard;
    }

    bool wahr(const QJsonObject& o, const char* key, bool standard, const QString& wo) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return standard;
        // On a wrong type this still returns v.toBool(standard), which is `standard` for a
        // non-boolean value, so the default stands while `ok` turns false.
        if (!v.isBool())
            fail(QStringLiteral("%1\"%2\" must be true or false").arg(wo, QLatin1String(key)));
        return v.toBool(standard);
    }

    // A setting: a number, or an object with "value" and its limits.
    std::optional<SimWert> wert(const QJsonObject& o, const char* key, SimWert standard,
                                const QString& wo) {
        // An absent key gives nothing, which marks the setting as missing from the instrument.
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return std::nullopt;
        const QString hier = wo + QLatin1String(key) + QStringLiteral(": ");
        if (v.isDouble() || v.isBool()) {
            // A bare number or boolean sets only the value and keeps the caller's limits. For
            // example, "powerOff": 45 gives 45 with min 0 and max 120, taken from the standard
            // passed in. A boolean becomes 1 or 0.
            standard.value = v.isBool() ? (v.toBool() ? 1 : 0) : v.toDouble();
            return standard;
        }
        if (!v.isObject()) {
            fail(hier + QStringLiteral("must be a number or an object"));
            return std::nullopt;
        }
        const QJsonObject w = v.toObject();
        SimWert s = standard;
        // A boolean "value" is checked before reell, which would reject it. The writer keeps this
        // boolean form when saving.
        const QJsonValue wertSelbst = w.value(QStringLiteral("value"));
        s.value =
            wertSelbst.isBool() ? (wertSelbst.toBool() ? 1 : 0) : reell(w, "value", s.value, hier);
        s.readOnly = wahr(w, "readOnly", s.readOnly, hier);
        s.min = reell(w, "min", s.min, hier);
        s.max = reell(w, "max", s.max, hier);
        s.decimals = static_cast<int>(zahl(w, "decimals", s.decimals, -1, 9, hier));
        s.refuseClear = wahr(w, "refuseClear", s.refuseClear, hier);
        return s;
    }

    SimKanal kanal(const QJsonValue& v, const QString& wo) {
        SimKanal k;
        // A channel that is not an object still yields a default channel, so later channels keep
        // their numbers in messages.
        if (!v.isObject()) {
            fail(wo + QStringLiteral("a channel must be an object"));
            return k;
        }
        const QJsonObject o = v.toObject();
        // The whole object is kept so the writer can start from it and keep keys this reader does
        // not know.
        k.json = o;
        k.kind = static_cast<int>(zahl(o, "kind", k.kind, 0, 65535, wo));
        k.unit = static_cast<int>(zahl(o, "unit", k.unit, 0, 65535, wo));
        k.decimals = static_cast<int>(zahl(o, "decimals", k.decimals, 0, 9, wo));
        k.min = reell(o, "min", k.min, wo);
        k.max = reell(o, "max", k.max, wo);
        k.value = reell(o, "value", k.value, wo);
        k.drift = reell(o, "drift", k.drift, wo);
        const QJsonValue alarm = o.value(QLatin1String("alarm"));
        // An alarm object creates the alarm even when it is empty. Each absent part stays empty,
        // and the instrument refuses that part.
        if (alarm.isObject()) {
            const QJsonObject a = alarm.toObject();
            const QString awo = wo + QStringLiteral("alarm: ");
            SimAlarm s;
            s.on = wert(a, "on", {}, awo);
            s.horn = wert(a, "horn", {}, awo);
            s.min = wert(a, "min", {}, awo);
            s.max = wert(a, "max", {}, awo);
            // Only the delay gets its own limits, 0 to 99, when it is given as a bare number. The
            // other parts fall back on SimWert's default limits of ±1e9.
            s.delay = wert(a, "delay", SimWert{0, false, 0, 99}, awo);
            k.alarm = s;
        } else if (!alarm.isUndefined()) {
            fail(wo + QStringLiteral("\"alarm\" must be an object"));
        }
        const QJsonValue korrekturen = o.value(QLatin1String("corrections"));
        if (korrekturen.isObject()) {
            const QJsonObject c = korrekturen.toObject();
            const QString cwo = wo + QStringLiteral("corrections: ");
            SimKorrekturen s;
            s.offset = wert(c, "offset", {}, cwo);
            s.scale = wert(c, "scale", {}, cwo);
            s.surface = wert(c, "surface", {}, cwo);
            k.corrections = s;
        } else if (!korrekturen.isUndefined()) {
            fail(wo + QStringLiteral("\"corrections\" must be an object"));
        }
        return k;
    }

    // Any value marks an instrument with logger IDs; an object may give their number,
    // length and texts.
    SimLid lid(const QJsonValue& v, const QString& wo) {
        SimLid l;
        // A value that is not an object turns into an empty object, so "lid": true gives 10 IDs of
        // 6 zero bytes each.
        const QJsonObject o = v.toObject();
        const QString lwo = wo + QStringLiteral("lid: ");
        l.count = static_cast<int>(zahl(o, "count", l.count, 0, 32767, lwo));
        l.length = static_cast<int>(zahl(o, "length", l.length, 0, 32767, lwo));
        // The product is taken in 64 bits so it cannot overflow. It bounds what the loop
        // allocates: 32767 × 32767 passes each field's own range but fails here.
        if (static_cast<qint64>(l.count) * l.length > 1000000) {
            fail(lwo + QStringLiteral("\"count\" times \"length\" must not exceed 1000000"));
            return l;
        }
        const QJsonArray ids = o.value(QLatin1String("ids")).toArray();
        for (int i = 0; i < l.count; ++i) {
            // Entries beyond `count` are ignored, and missing or non-text entries start empty.
            // resize pads with zero bytes or cuts longer text, so "ABCDEFGH" with length 6 keeps
            // "ABCDEF".
            QByteArray id = i < ids.size() ? ids.at(i).toString().toLatin1() : QByteArray();
            id.resize(l.length, '\0');
            l.ids.push_back(id);
        }
        return l;
    }

    SimPh phWerte(const QJsonObject& o, const QString& wo) {
        SimPh p;
        p.interval = static_cast<int>(zahl(o, "interval", p.interval, 0, 366, wo));
        const QJsonValue historie = o.value(QLatin1String("history"));
        // A wrong type fails, but reading continues. toArray() of a non-array is empty, so an
        // absent history simply leaves the list empty.
        if (!historie.isArray() && !historie.isUndefined())
            fail(wo + QStringLiteral("\"history\" must be a list"));
        for (const QJsonValue& e : historie.toArray()) {
            // An entry that is not an object reads as an empty object and adds a calibration of
            // all zeros, keeping the list's order and count.
            const QJsonObject k = e.toObject();
            SimKalibrierung c;
            c.date = reell(k, "date", c.date, wo);
            c.asymmetry = reell(k, "asymmetry", c.asymmetry, wo);
            c.acid = reell(k, "acid", c.acid, wo);
            c.alkaline = reell(k, "alkaline", c.alkaline, wo);
            c.rating = static_cast<int>(zahl(k, "rating", c.rating, 0, 65535, wo));
            p.history.push_back(c);
        }
        return p;
    }

    SimRtKurve rtKurve(const QJsonObject& o, const QString& wo) {
        SimRtKurve k;
        k.user = wahr(o, "user", k.user, wo);
        k.flags = static_cast<int>(zahl(o, "flags", k.flags, 0, 65535, wo));
        k.count = static_cast<int>(zahl(o, "count", k.count, 0, 65535, wo));
        k.lastChange = reell(o, "lastChange", k.lastChange, wo);
        // The key's presence alone decides whether a measurement finds a value. When the key is
        // absent, `resistance` stays empty.
        if (o.contains(QLatin1String("resistance"))) k.resistance = einfach(o, "resistance", 0, wo);
        const QJsonValue punkte = o.value(QLatin1String("points"));
        if (punkte.isArray()) {
            for (const QJsonValue& p : punkte.toArray()) {
                const QJsonArray paar = p.toArray();
                // Reading stops at the first malformed pair, and the pairs before it are kept.
                // Both numbers must fit a float, because they are stored in single precision.
                if (paar.size() != 2 || !paar.at(0).isDouble() || !paar.at(1).isDouble() ||
                    !einfachDarstellbar(paar.at(0).toDouble()) ||
                    !einfachDarstellbar(paar.at(1).toDouble())) {
                    fail(wo + QStringLiteral("\"points\" must list [resistance, temperature]"));
                    break;
                }
                k.points.emplace_back(static_cast<float>(paar.at(0).toDouble()),
                                      static_cast<float>(paar.at(1).toDouble()));
            }
        } else if (!punkte.isUndefined()) {
            fail(wo + QStringLiteral("\"points\" must be a list"));
        }
        // With 3 points given, the fill below adds table entries 3 to 49. With more than 50, the
        // read fails and the fill adds nothing.
        if (k.points.size() > 50) fail(wo + QStringLiteral("at most 50 points"));
        // The instrument holds 50 points; those not given are the Pt100 curve's.
        for (auto i = k.points.size(); i < 50; ++i)
            k.points.emplace_back(static_cast<float>(Pt100TabellenWiderstand(static_cast<int>(i))),
                                  static_cast<float>(Pt100TabellenTemperatur(static_cast<int>(i))));
        return k;
    }

    // A list of whole numbers from min to max; nothing when the key is absent.
    std::optional<std::vector<int>> zahlenListe(const QJsonObject& o, const char* key, qint64 min,
                                                qint64 max, const QString& wo, const QString& was) {
        // An absent key gives nothing, so the caller keeps its default list. A present key always
        // gives a list, possibly an empty one, which replaces that default.
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return std::nullopt;
        std::vector<int> liste;
        if (!v.isArray()) {
            fail(wo + QStringLiteral("\"%1\" must be a list").arg(QLatin1String(key)));
            return liste;
        }
        // Reading stops at the first entry that is not a whole number in range, and the entries
        // before it are kept. Entries may also be text, as in ganzzahl.
        for (const QJsonValue& n : v.toArray()) {
            const auto wert = ganzzahl(n, false);
            if (!wert || *wert < min || *wert > max) {
                fail(wo + QStringLiteral("\"%1\" must list %2").arg(QLatin1String(key), was));
                break;
            }
            liste.push_back(static_cast<int>(*wert));
        }
        return liste;
    }

    SimDruck druck(const QJsonObject& o, const QString& wo) {
        // Starting from the standard handheld means that listed settings override or add single
        // sub-codes while the rest keep their standard values.
        SimDruck d = StandardDruck();
        d.state = static_cast<int>(zahl(o, "state", d.state, 0, 65535, wo));
        d.tare = static_cast<int>(zahl(o, "tare", d.tare, 0, 2, wo));
        const QJsonValue einstellungen = o.value(QLatin1String("settings"));
        if (einstellungen.isObject()) {
            const QJsonObject e = einstellungen.toObject();
            for (auto it = e.begin(); it != e.end(); ++it) {
                bool zahlOk = false;
                // Keys must be decimal text: "12" is accepted, but "0x0C" fails. The value range
                // covers both signed and unsigned 16-bit readings. A bad entry is skipped, and the
                // read fails anyway.
                const int subCode = it.key().toInt(&zahlOk);
                const auto wert = ganzzahl(it.value(), false);
                if (!zahlOk || subCode < 1 || subCode > 255 || !wert || *wert < -32768 ||
                    *wert > 65535) {
                    fail(wo + QStringLiteral("\"settings\" maps sub-codes 1..255 to values "
                                             "from -32768 to 65535"));
                    continue;
                }
                d.settings[subCode] = static_cast<std::int32_t>(*wert);
            }
        } else if (!einstellungen.isUndefined()) {
            fail(wo + QStringLiteral("\"settings\" must be an object"));
        }
        // An empty list, when given, replaces the standard units with none.
        if (auto einheiten = zahlenListe(o, "units", 0, 65535, wo, QStringLiteral("unit codes")))
            d.units = std::move(*einheiten);
        return d;
    }

    SimInstrument instrument(const QJsonValue& v, int nummer) {
        SimInstrument g;
        // Instruments are numbered from 1 in messages, counting those that fail too.
        const QString wo = QStringLiteral("instrument %1: ").arg(nummer);
        if (!v.isObject()) {
            fail(wo + QStringLiteral("must be an object"));
            return g;
        }
        const QJsonObject o = v.toObject();
        g.json = o;
        // Only the presence of these keys is checked here; zahl then checks their values.
        if (!o.contains(QLatin1String("address")) || !o.contains(QLatin1String("typeId"))) {
            fail(wo + QStringLiteral("\"address\" and \"typeId\" are required"));
            return g;
        }
        g.address = static_cast<int>(zahl(o, "address", 1, 0, 32767, wo));
        // hexText makes bare text hexadecimal, while a JSON number is taken as its decimal value.
        // 0xFFFFFFFF is the largest value a uint32 holds.
        g.typeId = static_cast<std::uint32_t>(zahl(o, "typeId", 0, 0, 0xFFFFFFFFll, wo, true));
        g.silent = wahr(o, "silent", false, wo);
        // -1 is allowed here as the "no limit" value.
        g.stopAfter = static_cast<int>(zahl(o, "stopAfter", -1, -1, 2147483647, wo));
        g.version = static_cast<int>(zahl(o, "version", g.version, 0, 65535, wo));
        g.kennung =
            static_cast<std::int32_t>(zahl(o, "kennung", 0, -2147483648ll, 2147483647ll, wo));
        const QJsonValue kanaele = o.value(QLatin1String("channels"));
        if (kanaele.isArray()) {
            const QJsonArray a = kanaele.toArray();
            for (qsizetype i = 0; i < a.size(); ++i)
                g.channels.push_back(
                    kanal(a.at(i), wo + QStringLiteral("channel %1: ").arg(i + 1)));
        } else if (!kanaele.isUndefined()) {
            fail(wo + QStringLiteral("\"channels\" must be a list"));
        }
        // An absent or empty list gets one default channel, so kanalzahl() is at least 1. An
        // instrument at address 5 with 3 channels answers bus addresses 5, 6 and 7.
        if (g.channels.empty()) g.channels.emplace_back();
        g.clock = wahr(o, "clock", true, wo);
        g.clockOffset = reell(o, "clockOffset", 0, wo);
        // contains() is true even for "lid": null, which then yields the default IDs.
        if (o.contains(QLatin1String("lid"))) g.lid = lid(o.value(QLatin1String("lid")), wo);
        const QJsonValue ph = o.value(QLatin1String("ph"));
        if (ph.isObject())
            g.ph = phWerte(ph.toObject(), wo + QStringLiteral("ph: "));
        else if (!ph.isUndefined())
            fail(wo + QStringLiteral("\"ph\" must be an object"));
        g.powerOff = wert(o, "powerOff", SimWert{30, false, 0, 120}, wo);
        // FeuchteLesen gives its reason without the instrument's prefix, which is added here.
        if (const QJsonValue feuchte = o.value(QLatin1String("moisture")); !feuchte.isUndefined()) {
            QString warum;
            g.moisture = FeuchteLesen(feuchte, warum);
            if (!g.moisture) fail(wo + warum);
        }
        const QJsonValue logger = o.value(QLatin1String("logger"));
        if (logger.isObject()) {
            const QJsonObject l = logger.toObject();
            const QString lwo = wo + QStringLiteral("logger: ");
            SimLogger s;
            s.on = wahr(l, "on", s.on, lwo);
            s.cyclic = wahr(l, "cyclic", s.cyclic, lwo);
            // The cycle may run from one second to one week, 604800 seconds.
            s.cycle = static_cast<int>(zahl(l, "cycle", s.cycle, 1, 86400 * 7, lwo));
            s.records = static_cast<int>(zahl(l, "records", s.records, 0, 1000000, lwo));
            s.state = static_cast<int>(zahl(l, "state", s.state, 0, 255, lwo));
            s.lastRecord = reell(l, "lastRecord", s.lastRecord, lwo);
            s.capacity = static_cast<int>(zahl(l, "capacity", s.capacity, 0, 1000000, lwo));
            g.logger = s;
        } else if (!logger.isUndefined()) {
            fail(wo + QStringLiteral("\"logger\" must be an object"));
        }
        const QJsonValue kurve = o.value(QLatin1String("rtCurve"));
        if (kurve.isObject()) {
            g.rtCurve = rtKurve(kurve.toObject(), wo + QStringLiteral("rtCurve: "));
        } else if (!kurve.isUndefined()) {
            fail(wo + QStringLiteral("\"rtCurve\" must be an object"));
        }
        const QJsonValue druck = o.value(QLatin1String("pressure"));
        if (druck.isObject()) {
            g.pressure = this->druck(druck.toObject(), wo + QStringLiteral("pressure: "));
        } else if (!druck.isUndefined()) {
            fail(wo + QStringLiteral("\"pressure\" must be an object"));
        }
        const QJsonValue status = o.value(QLatin1String("status"));
        if (status.isObject()) {
            const QJsonObject s = status.toObject();
            for (auto it = s.begin(); it != s.end(); ++it) {
                // "function" or "function:selector"
                const QStringList teile = it.key().split(QLatin1Char(':'));
                // okSelektor starts true, so a key without a selector passes the selector check.
                bool okFunktion = false, okSelektor = true;
                const int funktion = teile.front().toInt(&okFunktion);
                const int selektor = teile.size() == 2 ? teile.back().toInt(&okSelektor) : 0;
                const auto wert = ganzzahl(it.value(), false);
                if (teile.size() > 2 || !okFunktion || !okSelektor || funktion < 0 ||
                    funktion > 32767 || !wert || *wert < -32768 || *wert > 32767) {
                    fail(wo + QStringLiteral("\"status\" maps function numbers (with an optional "
                                             "\":selector\") to statuses"));
                    continue;
                }
                if (teile.size() == 2)
                    g.selectorStatus[{funktion, selektor}] = static_cast<std::int16_t>(*wert);
                else
                    g.status[funktion] = static_cast<std::int16_t>(*wert);
            }
        } else if (!status.isUndefined()) {
            fail(wo + QStringLiteral("\"status\" must be an object"));
        }
        if (auto failAt = zahlenListe(o, "failAt", 1, 2147483647, wo,
                                      QStringLiteral("request numbers from 1")))
            g.failAt = std::move(*failAt);
        // The default here matches the struct's own default, and the writer omits the key while
        // the status keeps it.
        g.failStatus = static_cast<std::int16_t>(zahl(o, "failStatus", -23, -32768, 32767, wo));
        return g;
    }
};

}  // namespace

std::optional<BusBeschreibung> BeschreibungLesen(const QByteArray& json, QString* fehler) {
    QJsonParseError parseFehler{};
    // Parse errors and a non-object top level are reported before Leser exists, with Qt's message
    // and the byte offset.
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseFehler);
    if (parseFehler.error != QJsonParseError::NoError || !doc.isObject()) {
        if (fehler)
            *fehler = parseFehler.error != QJsonParseError::NoError
                          ? QStringLiteral("not valid JSON (%1 at offset %2)")
                                .arg(parseFehler.errorString())
                                .arg(parseFehler.offset)
                          : QStringLiteral("the top level must be an object");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    Leser leser{fehler};
    BusBeschreibung b;
    // The whole object is kept so the writer can start from it and keep unknown top-level keys.
    b.json = o;
    // The location prefix is empty at the top level, so messages begin with the key.
    b.port = static_cast<int>(leser.zahl(o, "port", b.port, 1, 255, {}));
    const QJsonValue ports = o.value(QLatin1String("ports"));
    // "port" is read first because an absent "ports" falls back to that one port. A given list
    // replaces the default {1, 2}, and an empty list is accepted as empty.
    if (ports.isArray()) {
        b.ports.clear();
        for (const QJsonValue& p : ports.toArray()) {
            const auto wert = ganzzahl(p, false);
            if (!wert || *wert < 1 || *wert > 255) {
                leser.fail(QStringLiteral("\"ports\" must list port numbers from 1 to 255"));
                break;
            }
            b.ports.push_back(static_cast<int>(*wert));
        }
    } else if (!ports.isUndefined()) {
        leser.fail(QStringLiteral("\"ports\" must be a list"));
    } else {
        b.ports = {b.port};
    }
    b.speed = static_cast<int>(leser.zahl(o, "speed", b.speed, 0, 1000000, {}));
    // The range check runs first. A value such as 9600 passes it but is then refused here.
    if (b.speed != 4800 && b.speed != 3840)
        leser.fail(QStringLiteral("\"speed\" must be 4800 or 3840"));
    b.libraryVersion =
        static_cast<std::int16_t>(leser.zahl(o, "libraryVersion", 0x0214, 0, 0x7FFF, {}));
    b.requestMs = static_cast<int>(leser.zahl(o, "requestMs", 0, 0, 60000, {}));
    const QJsonValue instrumente = o.value(QLatin1String("instruments"));
    if (instrumente.isArray()) {
        const QJsonArray a = instrumente.toArray();
        // Reading stops at the first failing instrument, since only the first message is kept
        // anyway.
        for (qsizetype i = 0; i < a.size() && leser.ok; ++i)
            b.instruments.push_back(leser.instrument(a.at(i), static_cast<int>(i + 1)));
    } else if (!instrumente.isUndefined()) {
        leser.fail(QStringLiteral("\"instruments\" must be a list"));
    }
    // Any failure discards the whole description, and the caller sees only the message.
    if (!leser.ok) return std::nullopt;
    return b;
}

BusBeschreibung DemoBeschreibung() {
    // The demo comes from Qt's resource system, built into the program.
    QFile datei(QStringLiteral(":/bus/demo.json"));
    datei.open(QIODevice::ReadOnly);
    QString fehler;
    auto b = BeschreibungLesen(datei.readAll(), &fehler);
    // Q_ASSERT_X acts only in builds with assertions. Without them, a failed parse returns a
    // default description: port 2, ports 1 and 2, speed 4800 and no instruments.
    Q_ASSERT_X(b.has_value(), "DemoBeschreibung", qPrintable(fehler));
    return b.value_or(BusBeschreibung{});
}

}  // namespace orvo::sim
