/*
 * Simulates the material-moisture part of an instrument and its JSON form. FeuchteLesen reads the
 * JSON into SimFeuchte, storing numbers as 16-bit words, with thresholds and points in hundredths.
 * FeuchteJson writes the struct back. FeuchteAntwort handles function 248: the sub-code in
 * values[0] is a read (0..255) or a write (256..511, less 256), passed to lesen or schreiben. Both
 * reach most words through wortVon, which maps sub-codes 12..15 to groups, 17..25 to the
 * favourites and 32..215 to four 46-word curve blocks. A curve write needs sub-code 249 with the
 * enable value first, and any read clears that enable again.
 */
#include "bus/sim/SimMoisture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "bus/Bus.h"
#include "bus/BusConversions.h"

namespace orvo::sim {
namespace {

constexpr std::int32_t Unruhig = 32762;  // sub-code 8: no settled value yet
constexpr std::int32_t Holz = 32767;

// Keeps the low 16 bits, so a negative value becomes its unsigned word: -1 gives 65535.
std::int32_t wort(std::int32_t zahl) {
    return zahl & 0xFFFF;
}

// A number of the description as a 16-bit word; out of range it is cut to the nearest end.
std::int32_t wortVon(double wert) {
    // Rounds first, so 12.5 becomes 13. Inside the range, -1 passes the clamp and wort turns it
    // into 65535, while 70000 is clamped to 65535.
    return wort(static_cast<std::int32_t>(std::clamp(std::round(wert), -32768.0, 65535.0)));
}

// Hundredths as a word: 20.5 gives 2050, and -3.25 gives -325, stored as 65211.
std::int32_t hundertstel(double wert) {
    return wortVon(wert * 100.0);
}

// Reads a word as signed: 65211 gives -325, and 32767 stays 32767.
std::int32_t Vorzeichen(std::int32_t w) {
    return w > 32767 ? w - 65536 : w;
}

// Inverse of hundertstel for signed values: 65211 gives -3.25.
double vonHundertstel(std::int32_t w) {
    return Vorzeichen(w) / 100.0;
}

// Packs at most six Latin-1 characters, two per word, with the first of each pair in the low byte:
// "AB" gives 0x4241 in word 0. Unused words stay 0.
std::array<std::int32_t, 3> nameWoerter(const QString& name) {
    const QByteArray b = name.left(6).toLatin1();
    std::array<std::int32_t, 3> w{};
    for (int i = 0; i < b.size(); ++i)
        w[static_cast<std::size_t>(i / 2)] |= (static_cast<unsigned char>(b.at(i))) << (i % 2 * 8);
    return w;
}

// Unpacks each word low byte first and skips every zero byte, so a name with a gap comes back
// shorter instead of holding a NUL.
QString nameText(const std::array<std::int32_t, 3>& w) {
    QByteArray b;
    for (std::int32_t paar : w)
        for (int teil : {paar & 0xFF, (paar >> 8) & 0xFF})
            if (teil != 0) b.append(static_cast<char>(teil));
    return QString::fromLatin1(b);
}

// Accepts only finite JSON numbers; strings, null and missing values fail.
bool zahlOk(const QJsonValue& v) {
    return v.isDouble() && std::isfinite(v.toDouble());
}

// Reads one curve, and the first bad field fills fehler and gives nothing. Missing wet, dry or
// compensation keep the struct defaults. A missing or non-array points list leaves all 20 points
// at 0, and a shorter list leaves the rest at 0.
std::optional<SimFeuchteKurve> kurveLesen(const QJsonValue& v, QString& fehler) {
    SimFeuchteKurve k;
    if (!v.isObject()) {
        fehler = QStringLiteral("a curve must be an object");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    k.name = nameWoerter(o.value(QStringLiteral("name")).toString());
    // One loop covers both thresholds, writing into k through the paired pointer.
    for (const auto& [schluessel, ziel] :
         {std::pair{"wet", &k.nass}, std::pair{"dry", &k.trocken}}) {
        const QJsonValue w = o.value(QLatin1String(schluessel));
        if (w.isUndefined()) continue;
        if (!zahlOk(w)) {
            fehler = QStringLiteral("\"%1\" must be a number").arg(QLatin1String(schluessel));
            return std::nullopt;
        }
        *ziel = hundertstel(w.toDouble());
    }
    const QJsonValue komp = o.value(QStringLiteral("compensation"));
    // Only the text "wood" takes this branch; any other string fails the number check and is
    // refused below.
    if (komp.toString() == QLatin1String("wood"))
        k.komp = Holz;
    else if (zahlOk(komp))
        k.komp = wortVon(komp.toDouble());
    else if (!komp.isUndefined()) {
        fehler = QStringLiteral("\"compensation\" must be a number or \"wood\"");
        return std::nullopt;
    }
    const QJsonArray punkte = o.value(QStringLiteral("points")).toArray();
    // The limit matches the 20 slots of ref and feuchte, so j below stays in range.
    if (punkte.size() > 20) {
        fehler = QStringLiteral("a curve has at most 20 points");
        return std::nullopt;
    }
    for (qsizetype j = 0; j < punkte.size(); ++j) {
        const QJsonArray p = punkte.at(j).toArray();
        if (p.size() != 2 || !zahlOk(p.at(0)) || !zahlOk(p.at(1))) {
            fehler = QStringLiteral("a point is a pair of numbers");
            return std::nullopt;
        }
        // Point j fills slot j of both arrays, each value in hundredths.
        k.ref[static_cast<std::size_t>(j)] = hundertstel(p.at(0).toDouble());
        k.feuchte[static_cast<std::size_t>(j)] = hundertstel(p.at(1).toDouble());
    }
    return k;
}

// Writes all 20 points, unused ones as [0, 0], so reading the result back gives the same arrays.
QJsonObject kurveJson(const SimFeuchteKurve& k) {
    QJsonObject o;
    o.insert(QStringLiteral("name"), nameText(k.name));
    o.insert(QStringLiteral("wet"), k.nass / 100.0);
    o.insert(QStringLiteral("dry"), k.trocken / 100.0);
    // 32767 always comes back as "wood", even when it was given as the number 32767.
    if (k.komp == Holz)
        o.insert(QStringLiteral("compensation"), QStringLiteral("wood"));
    else
        o.insert(QStringLiteral("compensation"), Vorzeichen(k.komp));
    QJsonArray punkte;
    for (std::size_t j = 0; j < 20; ++j)
        punkte.append(QJsonArray{vonHundertstel(k.ref[j]), vonHundertstel(k.feuchte[j])});
    o.insert(QStringLiteral("points"), punkte);
    return o;
}

// A word of curve i at offset 0..45 of its block (0..2 name, 3 wet, 4 dry, 5
// compensation, then the points).
std::int32_t* kurvenWort(SimFeuchteKurve& k, int versatz) {
    // Offsets 6..45 alternate: even offsets are references and odd ones moisture values. So offset
    // 6 is ref[0], 7 is feuchte[0] and 45 is feuchte[19].
    if (versatz < 3) return &k.name[static_cast<std::size_t>(versatz)];
    if (versatz == 3) return &k.nass;
    if (versatz == 4) return &k.trocken;
    if (versatz == 5) return &k.komp;
    const auto j = static_cast<std::size_t>((versatz - 6) / 2);
    return versatz % 2 == 0 ? &k.ref[j] : &k.feuchte[j];
}

// Maps a sub-code to its stored word, or to null when the code has none. Curve blocks hold 46
// words each, starting at 32: sub-code 80 is curve index 1 at offset 2, its third name word.
std::int32_t* wortVon(SimFeuchte& f, int sub) {
    if (sub >= 12 && sub <= 15) return &f.gruppen[static_cast<std::size_t>(sub - 12)];
    if (sub == 17) return &f.favoritenzahl;
    if (sub >= 18 && sub <= 25) return &f.favoriten[static_cast<std::size_t>(sub - 18)];
    if (sub >= 32 && sub < 32 + 4 * 46)
        return kurvenWort(f.kurven[static_cast<std::size_t>((sub - 32) / 46)], (sub - 32) % 46);
    return nullptr;
}

// Answers a read. Sub-code 9 gives the second int of DateToInts for letzteAenderung and 10 gives
// the first.
std::int16_t lesen(SimFeuchte& f, int sub, std::int32_t& integer) {
    std::int32_t hoch = 0, tief = 0;
    BusKonvertierung::DateToInts(f.letzteAenderung, hoch, tief);
    switch (sub) {
        case 8:
            ++f.abfragen;
            // Each poll counts. With beruhigt 3, polls 1 and 2 answer Unruhig and poll 3 gives the
            // internal value as a word; with beruhigt 0 the value never appears.
            integer = f.beruhigt == 0 || f.abfragen < f.beruhigt ? Unruhig : wort(f.interner);
            return BusStatus::Ok;
        case 9:
            integer = tief;
            return BusStatus::Ok;
        case 10:
            integer = hoch;
            return BusStatus::Ok;
        case 16:
            // Reports the configured count, not the four stored curves.
            integer = f.kurvenzahl;
            return BusStatus::Ok;
        default:
            break;
    }
    // Groups, favourite count, favourites and curve words come from wortVon; other sub-codes, such
    // as 11, are not supported.
    const std::int32_t* w = wortVon(f, sub);
    if (!w) return BusStatus::NichtUnterstuetzt;
    integer = *w;
    return BusStatus::Ok;
}

// Writes reach the favourite count and favourites (17..25) and, after the enable, curve words.
// Groups 12..15 have no write path and answer NichtUnterstuetzt. integer returns the stored word,
// or the current value when a write is refused.
std::int16_t schreiben(SimFeuchte& f, int sub, std::int32_t& integer, double tagzahl) {
    if (sub == 249) {
        // A wrong value also clears an earlier enable.
        f.freigegeben = integer == SimSchreibFreigabe;
        return f.freigegeben ? BusStatus::Ok : BusStatus::Bereich;
    }
    if (sub == 8) {  // starts a measurement
        // Restarts the settle count, so sub-code 8 must be polled again until beruhigt is reached.
        f.abfragen = 0;
        return BusStatus::Ok;
    }
    // A favourite count outside 0..8 is refused, and the current count is echoed back.
    if (sub == 17 && (integer < 0 || integer > 8)) {
        integer = f.favoritenzahl;
        return BusStatus::Bereich;
    }
    std::int32_t* w = sub >= 17 && sub <= 25 ? wortVon(f, sub) : nullptr;
    const bool kurve = sub >= 32 && sub < 32 + 4 * 46;
    if (kurve) {
        // Curves change only after the write-enable.
        w = wortVon(f, sub);
        if (!f.freigegeben) {
            integer = *w;
            return BusStatus::Bereich;
        }
        // Only an accepted curve write stamps the change day; favourite writes do not.
        f.letzteAenderung = tagzahl;
    }
    if (!w) return BusStatus::NichtUnterstuetzt;
    *w = wort(integer);
    integer = *w;
    return BusStatus::Ok;
}

}  // namespace

std::optional<SimFeuchte> FeuchteLesen(const QJsonValue& v, QString& fehler) {
    if (!v.isObject()) {
        fehler = QStringLiteral("\"moisture\" must be an object");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    SimFeuchte f;
    const QJsonArray gruppen = o.value(QStringLiteral("groups")).toArray();
    // Only the first four groups are read, and any more are ignored without error.
    for (qsizetype i = 0; i < gruppen.size() && i < 4; ++i)
        f.gruppen[static_cast<std::size_t>(i)] = gruppen.at(i).toInt();
    f.kurvenzahl = o.value(QStringLiteral("userCurves")).toInt(f.kurvenzahl);
    const QJsonArray kurven = o.value(QStringLiteral("curves")).toArray();
    if (kurven.size() > 4) {
        fehler = QStringLiteral("moisture: at most 4 curves");
        return std::nullopt;
    }
    for (qsizetype i = 0; i < kurven.size(); ++i) {
        auto k = kurveLesen(kurven.at(i), fehler);
        if (!k) {
            // Puts the 1-based curve number in front of the curve's own reason.
            fehler = QStringLiteral("moisture: curve %1: ").arg(i + 1) + fehler;
            return std::nullopt;
        }
        f.kurven[static_cast<std::size_t>(i)] = *k;
    }
    f.letzteAenderung = o.value(QStringLiteral("lastChange")).toDouble(0);
    // Stored as signed hundredths: 12.34 becomes 1234, and -1 becomes -100 after the word round
    // trip.
    f.interner = Vorzeichen(hundertstel(o.value(QStringLiteral("internal")).toDouble(0)));
    f.beruhigt = o.value(QStringLiteral("settle")).toInt(f.beruhigt);
    const QJsonArray favoriten = o.value(QStringLiteral("favourites")).toArray();
    if (favoriten.size() > 8) {
        fehler = QStringLiteral("moisture: at most 8 favourites");
        return std::nullopt;
    }
    // Without favouriteCount the count follows the list length; an explicit count is taken as
    // given.
    f.favoritenzahl =
        o.value(QStringLiteral("favouriteCount")).toInt(static_cast<int>(favoriten.size()));
    for (qsizetype i = 0; i < favoriten.size(); ++i)
        f.favoriten[static_cast<std::size_t>(i)] = favoriten.at(i).toInt();
    return f;
}

// Starts from vorher so unknown keys survive, while every known key is overwritten. All four
// curves and all eight favourites are written, used or not.
QJsonValue FeuchteJson(const SimFeuchte& f, const QJsonValue& vorher) {
    QJsonObject o = vorher.toObject();
    o.insert(QStringLiteral("groups"),
             QJsonArray{f.gruppen[0], f.gruppen[1], f.gruppen[2], f.gruppen[3]});
    o.insert(QStringLiteral("userCurves"), f.kurvenzahl);
    QJsonArray kurven;
    for (const SimFeuchteKurve& k : f.kurven) kurven.append(kurveJson(k));
    o.insert(QStringLiteral("curves"), kurven);
    o.insert(QStringLiteral("lastChange"), f.letzteAenderung);
    o.insert(QStringLiteral("internal"), f.interner / 100.0);
    o.insert(QStringLiteral("settle"), f.beruhigt);
    QJsonArray favoriten;
    for (std::int32_t nummer : f.favoriten) favoriten.append(nummer);
    o.insert(QStringLiteral("favourites"), favoriten);
    o.insert(QStringLiteral("favouriteCount"), f.favoritenzahl);
    return o;
}

std::int16_t FeuchteAntwort(SimFeuchte& f, std::span<double> values, std::int32_t& integer,
                            const std::function<double()>& tagzahl) {
    // The sub-code travels in the double: 300.4 rounds to 300, a write of sub-code 44, a curve
    // word.
    const auto code = std::lround(values[0]);
    if (code < 0 || code > 511) return BusStatus::NichtUnterstuetzt;
    if (code < 256) {
        f.freigegeben = false;  // an enable holds for one run of writes
        return lesen(f, static_cast<int>(code), integer);
    }
    // tagzahl is called only here, so reads pay no time conversion.
    return schreiben(f, static_cast<int>(code - 256), integer, tagzahl());
}

}  // namespace orvo::sim
