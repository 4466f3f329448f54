// Writes a bus description back to JSON, keeping what the file it came from said beside the
// values (the simulator saves what its instruments hold when it closes).
#include <QJsonArray>
#include <QJsonDocument>

#include "bus/sim/BusDescription.h"

namespace orvo::sim {
namespace {

// A setting back into its JSON form, keeping what the file said beside the value.
QJsonValue wertJson(const SimWert& w, const QJsonValue& vorher) {
    // `vorher` is what the file held under the key, or undefined. A boolean stays a boolean (any
    // nonzero value becomes true), and anything else that is not an object becomes a plain number.
    if (!vorher.isObject()) return vorher.isBool() ? QJsonValue(w.value != 0) : QJsonValue(w.value);
    // In object form only "value" is replaced, so readOnly, the limits, decimals and refuseClear
    // are saved as the file gave them.
    QJsonObject o = vorher.toObject();
    if (o.value(QStringLiteral("value")).isBool())
        o.insert(QStringLiteral("value"), w.value != 0);
    else
        o.insert(QStringLiteral("value"), w.value);
    return o;
}

void wertEinsetzen(QJsonObject& o, const char* key, const std::optional<SimWert>& w) {
    // An absent setting leaves whatever the object already holds under that key.
    if (w) o.insert(QLatin1String(key), wertJson(*w, o.value(QLatin1String(key))));
}

QString hex8(std::uint32_t wert) {
    // Gives eight uppercase hex digits without a prefix: 0x32500123 becomes "32500123", which the
    // reader takes as hexadecimal for typeId.
    return QStringLiteral("%1").arg(wert, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QByteArray BeschreibungSchreiben(const BusBeschreibung& b) {
    // Starting from the JSON that was read keeps keys this code does not know, while every known
    // key is overwritten.
    QJsonObject o = b.json;
    o.insert(QStringLiteral("port"), b.port);
    QJsonArray ports;
    for (int p : b.ports) ports.append(p);
    o.insert(QStringLiteral("ports"), ports);
    o.insert(QStringLiteral("speed"), b.speed);
    // The version is cast to unsigned and written with a 0x prefix and four digits, so 0x0214
    // becomes "0x0214". The reader's prefix rule takes it back as hexadecimal.
    o.insert(QStringLiteral("libraryVersion"),
             QStringLiteral("0x%1").arg(static_cast<std::uint16_t>(b.libraryVersion), 4, 16,
                                        QLatin1Char('0')));
    o.insert(QStringLiteral("requestMs"), b.requestMs);
    QJsonArray instrumente;
    for (const SimInstrument& g : b.instruments) {
        // An instrument that did not come from a file has an empty object here, so only the keys
        // written below appear.
        QJsonObject i = g.json;
        i.insert(QStringLiteral("address"), g.address);
        i.insert(QStringLiteral("typeId"), hex8(g.typeId));
        // "silent" is written only when true or already present, keeping untouched descriptions
        // short.
        if (g.silent || i.contains(QLatin1String("silent")))
            i.insert(QStringLiteral("silent"), g.silent);
        // The reader takes an absent key as -1, so "no limit" is saved by removing the key.
        if (g.stopAfter >= 0)
            i.insert(QStringLiteral("stopAfter"), g.stopAfter);
        else
            i.remove(QStringLiteral("stopAfter"));
        i.insert(QStringLiteral("version"), g.version);
        i.insert(QStringLiteral("kennung"), static_cast<qint64>(g.kennung));
        QJsonArray kanaele;
        for (const SimKanal& k : g.channels) {
            QJsonObject c = k.json;
            c.insert(QStringLiteral("kind"), k.kind);
            c.insert(QStringLiteral("unit"), k.unit);
            c.insert(QStringLiteral("decimals"), k.decimals);
            c.insert(QStringLiteral("min"), k.min);
            c.insert(QStringLiteral("max"), k.max);
            c.insert(QStringLiteral("value"), k.value);
            if (k.drift != 0) c.insert(QStringLiteral("drift"), k.drift);
            if (k.alarm) {
                // Starting from the file's alarm object keeps each part's object form and any keys
                // not read.
                QJsonObject a = c.value(QStringLiteral("alarm")).toObject();
                wertEinsetzen(a, "on", k.alarm->on);
                wertEinsetzen(a, "horn", k.alarm->horn);
                wertEinsetzen(a, "min", k.alarm->min);
                wertEinsetzen(a, "max", k.alarm->max);
                wertEinsetzen(a, "delay", k.alarm->delay);
                c.insert(QStringLiteral("alarm"), a);
            }
            if (k.corrections) {
                QJsonObject k2 = c.value(QStringLiteral("corrections")).toObject();
                wertEinsetzen(k2, "offset", k.corrections->offset);
                wertEinsetzen(k2, "scale", k.corrections->scale);
                wertEinsetzen(k2, "surface", k.corrections->surface);
                c.insert(QStringLiteral("corrections"), k2);
            }
            kanaele.append(c);
        }
        i.insert(QStringLiteral("channels"), kanaele);
        i.insert(QStringLiteral("clock"), g.clock);
        wertEinsetzen(i, "powerOff", g.powerOff);
        // FeuchteJson gets the file's moisture value so it can build on it.
        if (g.moisture)
            i.insert(QStringLiteral("moisture"),
                     FeuchteJson(*g.moisture, i.value(QStringLiteral("moisture"))));
        // An absent offset reads back as 0, so a zero offset is saved by removing the key.
        if (g.clockOffset != 0)
            i.insert(QStringLiteral("clockOffset"), g.clockOffset);
        else
            i.remove(QStringLiteral("clockOffset"));
        if (g.logger) {
            QJsonObject l = i.value(QStringLiteral("logger")).toObject();
            l.insert(QStringLiteral("on"), g.logger->on);
            l.insert(QStringLiteral("cyclic"), g.logger->cyclic);
            l.insert(QStringLiteral("cycle"), g.logger->cycle);
            l.insert(QStringLiteral("records"), g.logger->records);
            l.insert(QStringLiteral("state"), g.logger->state);
            l.insert(QStringLiteral("lastRecord"), g.logger->lastRecord);
            l.insert(QStringLiteral("capacity"), g.logger->capacity);
            i.insert(QStringLiteral("logger"), l);
        }
        if (g.lid) {
            QJsonObject l = i.value(QStringLiteral("lid")).toObject();
            l.insert(QStringLiteral("count"), g.lid->count);
            l.insert(QStringLiteral("length"), g.lid->length);
            QJsonArray ids;
            // `id` is a copy, so chopping leaves the instrument's IDs as they are. Trailing zero
            // bytes are dropped, so "AB" plus four zeros is saved as "AB", and the reader pads it
            // again.
            for (QByteArray id : g.lid->ids) {
                while (id.endsWith('\0')) id.chop(1);
                ids.append(QString::fromLatin1(id));
            }
            l.insert(QStringLiteral("ids"), ids);
            i.insert(QStringLiteral("lid"), l);
        }
        if (g.ph) {
            QJsonObject p = i.value(QStringLiteral("ph")).toObject();
            p.insert(QStringLiteral("interval"), g.ph->interval);
            QJsonArray historie;
            // The history is rebuilt from the calibrations alone, so keys in the file's entries
            // that the reader did not take are dropped.
            for (const SimKalibrierung& c : g.ph->history)
                historie.append(QJsonObject{{QStringLiteral("date"), c.date},
                                            {QStringLiteral("asymmetry"), c.asymmetry},
                                            {QStringLiteral("acid"), c.acid},
                                            {QStringLiteral("alkaline"), c.alkaline},
                                            {QStringLiteral("rating"), c.rating}});
            p.insert(QStringLiteral("history"), historie);
            i.insert(QStringLiteral("ph"), p);
        }
        if (g.rtCurve) {
            const SimRtKurve& k = *g.rtCurve;
            QJsonObject c = i.value(QStringLiteral("rtCurve")).toObject();
            c.insert(QStringLiteral("user"), k.user);
            c.insert(QStringLiteral("flags"), k.flags);
            c.insert(QStringLiteral("count"), k.count);
            c.insert(QStringLiteral("lastChange"), k.lastChange);
            QJsonArray punkte;
            // Each point is a [resistance, temperature] pair, widened from float. All 50 points
            // are written, including those the reader filled from the Pt100 table.
            for (const auto& [r, t] : k.points)
                punkte.append(QJsonArray{static_cast<double>(r), static_cast<double>(t)});
            c.insert(QStringLiteral("points"), punkte);
            // The reader leaves `resistance` unset when the key is absent, so an empty value is
            // saved by removing the key.
            if (k.resistance)
                c.insert(QStringLiteral("resistance"), static_cast<double>(*k.resistance));
            else
                c.remove(QStringLiteral("resistance"));
            i.insert(QStringLiteral("rtCurve"), c);
        }
        if (g.pressure) {
            QJsonObject d = i.value(QStringLiteral("pressure")).toObject();
            d.insert(QStringLiteral("state"), g.pressure->state);
            d.insert(QStringLiteral("tare"), g.pressure->tare);
            QJsonObject einstellungen;
            // Sub-codes become decimal-text keys, the form the reader parses with toInt.
            for (const auto& [subCode, wert] : g.pressure->settings)
                einstellungen.insert(QString::number(subCode), static_cast<qint64>(wert));
            d.insert(QStringLiteral("settings"), einstellungen);
            QJsonArray einheiten;
            for (int code : g.pressure->units) einheiten.append(code);
            d.insert(QStringLiteral("units"), einheiten);
            i.insert(QStringLiteral("pressure"), d);
        }
        // The status object is rebuilt from both maps, written as "function" and
        // "function:selector", the keys the reader splits at the colon.
        QJsonObject status;
        for (const auto& [funktion, wert] : g.status)
            status.insert(QString::number(funktion), wert);
        for (const auto& [schluessel, wert] : g.selectorStatus)
            status.insert(QStringLiteral("%1:%2").arg(schluessel.first).arg(schluessel.second),
                          wert);
        if (!status.isEmpty())
            i.insert(QStringLiteral("status"), status);
        else
            i.remove(QStringLiteral("status"));
        QJsonArray failAt;
        for (int n : g.failAt) failAt.append(n);
        // An empty list reads back as no failures, so the key is removed instead of written empty.
        if (!failAt.isEmpty())
            i.insert(QStringLiteral("failAt"), failAt);
        else
            i.remove(QStringLiteral("failAt"));
        // As with "silent", the key is written when the status differs from the default of -23 or
        // the file already had it.
        if (g.failStatus != -23 || i.contains(QLatin1String("failStatus")))
            i.insert(QStringLiteral("failStatus"), g.failStatus);
        instrumente.append(i);
    }
    o.insert(QStringLiteral("instruments"), instrumente);
    // Indented output keeps the saved description readable and easy to edit.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

}  // namespace orvo::sim
