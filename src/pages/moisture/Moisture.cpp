/*
 * Works with the instrument's user moisture curves through sub-function codes. Each curve owns a
 * block of codes starting at basis(i): three name words, wet, dry and compensation, then a
 * reference/moisture pair per point. Free functions convert read curves (McKurve, numbers) to
 * editor texts (McEditor), mark the fields that differ, check input before a write, and fill
 * factory or interpolated points. FeuchteKurven checks that channel 1 measures moisture, reads the
 * count and the curves, checks the logger and correction locks, writes edited curves while logging
 * each changed field, and polls the live internal value. Reads and writes both read the
 * last-change date afterwards.
 */
#include "pages/moisture/Moisture.h"

#include <QScopedValueRollback>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "journal/Journal.h"
#include "pages/corrections/Corrections.h"
#include "pages/moisture/SubFunction.h"

namespace orvo {
namespace {

constexpr std::int32_t Unruhig = 32762;  // sub-code 8: no settled value yet
constexpr int MessartFeuchte = 16;

// The first sub-code of curve i.
int basis(int i) {
    // Curve 0 starts at 32, and curve 1 at 78. Within a block, point j's reference is at base + 4
    // + 2j and its moisture at base + 5 + 2j.
    return 46 * i + 32;
}

// Factory values for the points. McWerkseinstellung writes the same list into both the reference
// and the moisture column.
constexpr float Werkspunkte[McPunkte] = {-0.49f, 0.66f,  2.67f,  4.5f,   6.51f,  8.35f,  10.35f,
                                         12.19f, 14.2f,  16.03f, 18.04f, 19.87f, 21.88f, 23.71f,
                                         25.72f, 27.55f, 29.56f, 31.39f, 32.55f, 33.4f};

// The marking of a number box against the copy's value.
McMarke zahlMarke(const QString& text, float kopie) {
    const auto zahl = EingabeZahl(text);
    // Text that is not a number counts as different. Only the first flag is set in that case.
    if (!zahl) return {true, false};
    // The typed number is narrowed to float before comparing. So "12.30" equals a stored 12.3f.
    const bool anders = static_cast<float>(*zahl) != kopie;
    return {anders, anders};
}

// "user curve 2: name, wet, nr 3" for the failures of a write.
QString fehlerZeile(int kurve, const QStringList& teile) {
    return Text(976) + QLatin1Char(' ') + QString::number(kurve + 1) + QStringLiteral(": ") +
           teile.join(QStringLiteral(", "));
}

}  // namespace

// The value is in hundredths and must fit 16 signed bits. For example, "12.34" gives 1234, while
// "400" gives 40000 and is rejected.
std::optional<std::int32_t> McZellWert(const QString& text) {
    const auto zahl = EingabeZahl(text);
    const auto hundertstel = zahl ? GanzzahlGerade(*zahl * 100.0) : std::nullopt;
    if (!hundertstel || *hundertstel < -32768 || *hundertstel > 32767) return std::nullopt;
    return hundertstel;
}

QString McPunktText(float wert) {
    // A point never read shows as McUnbekannt. Writing then skips such cells.
    return wert == McUngelesen ? McUnbekannt : ZahlText(wert, 2);
}

McEditor McEditorVon(const McKurve& k) {
    McEditor e;
    e.name = k.name;
    e.wet = ZahlText(k.nass, 2);
    e.dry = ZahlText(k.trocken, 2);
    e.holz = k.komp == McHolz;
    // A wood compensation leaves the number box empty. Any other compensation is shown as its
    // truncated whole number.
    e.tk = e.holz ? QString() : QString::number(static_cast<std::int32_t>(k.komp));
    for (std::size_t j = 0; j < McPunkte; ++j) {
        e.ref[j] = McPunktText(k.ref[j]);
        e.feuchte[j] = McPunktText(k.feuchte[j]);
    }
    return e;
}

bool McMarken::punkteAnders() const {
    for (std::size_t j = 0; j < McPunkte; ++j)
        if (ref[j] || feuchte[j]) return true;
    return false;
}

// Points are compared as text against McPunktText of the copy. An equal number written
// differently, such as "1.5" against "1.50", is therefore marked.
McMarken McVergleichen(const McEditor& e, const McKurve& k) {
    McMarken m;
    const bool name = e.name != k.name;
    m.name = {name, name};
    m.wet = zahlMarke(e.wet, k.nass);
    m.dry = zahlMarke(e.dry, k.trocken);
    if (e.holz) {
        const bool anders = k.komp != McHolz;
        m.tk = {anders, anders};
    } else {
        m.tk = zahlMarke(e.tk, k.komp);
    }
    for (std::size_t j = 0; j < McPunkte; ++j) {
        m.ref[j] = e.ref[j] != McPunktText(k.ref[j]);
        m.feuchte[j] = e.feuchte[j] != McPunktText(k.feuchte[j]);
    }
    return m;
}

// The first matching fault decides the text, in the order name, cell, order, number. Cell and
// number faults share text 714.
int McPruefung::meldung() const {
    if (name) return 770;
    if (zelle) return 714;
    if (ordnung) return 738;
    if (zahl) return 714;
    return 0;
}

// Every fault of every curve up to `anzahl` sets its flag. fokus ends on the last fault found.
McPruefung McPruefen(const std::array<McEditor, McKurvenMax>& editoren, int anzahl) {
    McPruefung p;
    const auto fehler = [&p](McFehlerOrt ort) { p.fokus = ort; };
    for (int i = 0; i < anzahl && i < McKurvenMax; ++i) {
        const McEditor& e = editoren[static_cast<std::size_t>(i)];
        // Names beginning with "h." or "b." are refused. These are the prefixes of the
        // instrument's own group names as MfMaterialName builds them.
        if (e.name.startsWith(QLatin1String("h.")) || e.name.startsWith(QLatin1String("b."))) {
            p.name = true;
            fehler({McFehlerOrt::Name, i});
        }
        for (const auto& [text, feld] :
             {std::pair{&e.wet, McFehlerOrt::Wet}, std::pair{&e.dry, McFehlerOrt::Dry}}) {
            const auto zahl = EingabeZahl(*text);
            if (!zahl || *zahl < 0 || *zahl > 100) {
                p.zahl = true;
                fehler({feld, i});
            }
        }
        if (!e.holz) {
            const auto zahl = EingabeZahl(e.tk);
            if (!zahl || *zahl < -500 || *zahl > 500) {
                p.zahl = true;
                fehler({McFehlerOrt::Tk, i});
            }
        }
        // Rows count from 1, as the fault locations use them, so z is the array index.
        for (int j = 1; j <= McPunkte; ++j) {
            const auto z = static_cast<std::size_t>(j - 1);
            for (const auto& [text, spalte] :
                 {std::pair{&e.ref[z], 1}, std::pair{&e.feuchte[z], 2}})
                if (!McZellWert(*text)) {
                    p.zelle = true;
                    fehler({McFehlerOrt::Zelle, i, j, spalte});
                }
        }
        // p.zelle is never reset between curves. Once any curve has a bad cell, this curve and all
        // later ones skip the order check. When the check does run, every cell parsed, so each
        // EingabeZahl below holds a value.
        if (p.zelle) continue;
        for (int j = 2; j <= McPunkte; ++j)
            if (*EingabeZahl(e.ref[static_cast<std::size_t>(j - 1)]) <
                *EingabeZahl(e.ref[static_cast<std::size_t>(j - 2)])) {
                p.ordnung = true;
                fehler({McFehlerOrt::Zelle, i, j, 1});
            }
    }
    return p;
}

// Every curve gets the factory name, dry 8, wet 20 and compensation 0. Only curve k gets the
// factory points. Its holz flag is left as it was.
void McWerkseinstellung(std::array<McEditor, McKurvenMax>& editoren, int k) {
    for (int i = 0; i < McKurvenMax; ++i) {
        McEditor& e = editoren[static_cast<std::size_t>(i)];
        e.name = QStringLiteral("USr.") + QString::number(i + 1);
        e.dry = ZahlText(8, 2);
        e.wet = ZahlText(20, 2);
        e.tk = QStringLiteral("0");
    }
    McEditor& seite = editoren.at(static_cast<std::size_t>(k));
    for (std::size_t j = 0; j < McPunkte; ++j)
        seite.ref[j] = seite.feuchte[j] = ZahlText(Werkspunkte[j], 2);
}

// Rows beyond the given pairs repeat the last pair. With 3 pairs, rows 3 onward copy pair 2. More
// than McPunkte pairs are cut off and give false. No pairs change nothing and give true.
bool McInterpolieren(const std::vector<McPaar>& paare, McEditor& editor) {
    if (paare.empty()) return true;
    const std::size_t n = std::min<std::size_t>(paare.size(), McPunkte);
    for (std::size_t j = 0; j < McPunkte; ++j) {
        const McPaar& paar = paare[std::min(j, n - 1)];
        editor.ref[j] = paar.first;
        editor.feuchte[j] = paar.second;
    }
    return paare.size() <= McPunkte;
}

void FeuchteKurven::fehler(std::int16_t status) const {
    Meldung(BusFehlerText(status), MessageIcon::Error, g_.Titel);
}

// verstummt_ records whether the instrument fell silent, and TabAnzeigen reads it. Code 199 is
// sent directly on the bus rather than as a sub-function, and a good answer updates channel 1's
// measuring mode. Without channels, or in any other mode, warning 757 is shown.
bool FeuchteKurven::LinMcEinheitPruefen() {
    verstummt_ = g_.Basisadresse == 0;
    if (verstummt_) return false;  // a lost instrument has been reported
    if (!g_.Kanaele.empty()) {
        const BusTransfer transfer(g_.Basisadresse);
        const auto a = bus().Senden(transfer.adresse, 199);
        if (a.status == BusStatus::Ok) g_.kanal(1).KanalMessart = a.zahl;
        verstummt_ = a.status == BusStatus::KeineAntwort;
    }
    if (verstummt_) {
        fehler(BusStatus::KeineAntwort);
        return false;
    }
    if (!g_.Kanaele.empty() && g_.kanal(1).KanalMessart == MessartFeuchte) return true;
    Meldung(Text(757), MessageIcon::Warning, g_.Titel);
    return false;
}

bool FeuchteKurven::TabAnzeigen() {
    // Only verstummt_ is used from the check; a wrong mode alone does not stop the count read.
    // True only the first time, while the curves are unread, and only when the count is above 0.
    // The count is capped at McKurvenMax and the stored curves are cleared.
    LinMcEinheitPruefen();
    if (LinMcGelesen || verstummt_) return false;
    const BusTransfer transfer(g_.Basisadresse);
    const auto a = UnterfunktionLesen(transfer, 16);
    if (a.status == BusStatus::KeineAntwort) fehler(a.status);
    if (a.status != BusStatus::Ok || a.zahl <= 0) return false;
    LinMcAnzahl = std::min(a.zahl, McKurvenMax);
    kurven = {};
    return true;
}

std::int16_t FeuchteKurven::datumLesen(const BusTransfer& transfer) {
    // The low word (code 9) is read before the high word (code 10). The first failing status is
    // returned, and letzteAenderung then keeps its old value.
    const auto tief = UnterfunktionLesen(transfer, 9);
    if (tief.status != BusStatus::Ok) return tief.status;
    const auto hoch = UnterfunktionLesen(transfer, 10);
    if (hoch.status != BusStatus::Ok) return hoch.status;
    letzteAenderung = bus().ConvertIntsToDate(hoch.zahl, tief.zahl);
    return BusStatus::Ok;
}

FeuchteKurven::LeseErgebnis FeuchteKurven::LinMcLesen(const McFortschritt& fortschritt) {
    LeseErgebnis e;
    // Only instrument versions 10 to 19 are read. begonnen is set only after this check.
    if (g_.GeraeteVersion < 10 || g_.GeraeteVersion > 19) {
        Meldung(Text(747), MessageIcon::Information, g_.Titel);
        return e;
    }
    e.begonnen = true;
    // LinMcGelesen stays false unless every curve was read, so TabAnzeigen will offer the read
    // again.
    LinMcGelesen = false;
    if (g_.Basisadresse == 0) return e;
    const BusTransfer transfer(g_.Basisadresse);
    const QScopedValueRollback aktiv(OrvoMc_ReadR_Active, true);
    // A date that cannot be read leaves the labels as they were; a silent instrument is told.
    if (datumLesen(transfer) == BusStatus::KeineAntwort) {
        fehler(BusStatus::KeineAntwort);
        return e;
    }
    // The count is read again: the curves shown are the ones the instrument has now.
    const auto anzahl = UnterfunktionLesen(transfer, 16);
    if (anzahl.status != BusStatus::Ok) {
        fehler(anzahl.status);
        return e;
    }
    LinMcAnzahl = std::clamp(anzahl.zahl, 0, McKurvenMax);
    bool ok = true;
    for (int i = 0; i < LinMcAnzahl; ++i) {
        fortschritt.titel(Text(33) + QString::number(i + 1) + QLatin1Char(' ') + Text(34));
        fortschritt.balken(0);
        const int b = basis(i);
        // The curve is built on a copy. A curve whose name or settings fail is skipped with
        // `continue`, so its stored values stay as they were.
        McKurve k = kurven[static_cast<std::size_t>(i)];
        std::int16_t status = BusStatus::Ok;
        const auto lesen = [&](int code) -> std::optional<std::int32_t> {
            if (status != BusStatus::Ok) return std::nullopt;
            const auto a = UnterfunktionLesen(transfer, code);
            status = a.status;
            return status == BusStatus::Ok ? std::optional(a.zahl) : std::nullopt;
        };
        QByteArray name;
        // Each name word holds two Latin-1 characters, low byte first, and zero bytes are dropped.
        // Once one read fails, lesen sends nothing more for this curve.
        for (int n = 0; n < 3; ++n)
            if (const auto paar = lesen(b + n))
                for (const int teil : {*paar & 0xFF, (*paar >> 8) & 0xFF})
                    if (teil != 0) name.append(static_cast<char>(teil));
        const auto nass = lesen(b + 3), trocken = lesen(b + 4), komp = lesen(b + 5);
        // All six header values are present only when status is still Ok, so they are dereferenced
        // only after this check.
        if (status != BusStatus::Ok) {
            fehler(status);
            ok = false;
            if (status == BusStatus::KeineAntwort) break;
            continue;
        }
        k.name = QString::fromLatin1(name);
        while (k.name.endsWith(QLatin1Char(' '))) k.name.chop(1);
        k.nass = static_cast<float>(*nass / 100.0);
        k.trocken = static_cast<float>(*trocken / 100.0);
        k.komp = static_cast<float>(Vorzeichen16(*komp));
        // Each point is first set to unread. A failed read other than no answer leaves that cell
        // unread and goes on. No answer ends the points and the whole loop.
        for (int j = 1; j <= McPunkte && status != BusStatus::KeineAntwort; ++j) {
            const auto z = static_cast<std::size_t>(j - 1);
            k.ref[z] = k.feuchte[z] = McUngelesen;
            for (const auto& [code, ziel] :
                 {std::pair{b + 4 + 2 * j, &k.ref[z]}, std::pair{b + 5 + 2 * j, &k.feuchte[z]}}) {
                const auto a = UnterfunktionLesen(transfer, code);
                if (a.status == BusStatus::Ok)
                    *ziel = static_cast<float>(Vorzeichen16(a.zahl) / 100.0);
                // Failures other than no answer are reset to Ok, so they do not stop the later
                // cells.
                status = a.status == BusStatus::KeineAntwort ? a.status : BusStatus::Ok;
                if (status != BusStatus::Ok) break;
            }
            fortschritt.balken(j * 100 / McPunkte);
        }
        // The curve is stored even after silence. Points read so far are kept, and the rest stay
        // unread.
        kurven[static_cast<std::size_t>(i)] = k;
        if (status == BusStatus::KeineAntwort) {
            fehler(status);
            ok = false;
            break;
        }
        e.gelesen[static_cast<std::size_t>(i)] = true;
        fortschritt.balken(100);
    }
    LinMcGelesen = ok;
    return e;
}

// The logger lock is checked with text 772 inside its own transfer, before the correction check.
// An error from the logger check is reported as Logger too. Only no answer from the correction
// check gives KeineAntwort.
FeuchteKurven::Sperre FeuchteKurven::SchreibSperre() {
    if (g_.Basisadresse == 0) return Sperre::KeineAntwort;
    {
        const BusTransfer transfer(g_.Basisadresse);
        if (g_.LoggerSperrePruefen(772, g_.Titel) != Geraet::LoggerSperre::Frei)
            return Sperre::Logger;
    }
    switch (KorrekturPruefen(g_)) {
        case KorrekturZustand::Frei:
            return Sperre::Keine;
        case KorrekturZustand::Aktiv:
        case KorrekturZustand::NichtGeloescht:
            return Sperre::Korrektur;
        case KorrekturZustand::KeineAntwort:
            break;
    }
    return Sperre::KeineAntwort;
}

FeuchteKurven::Ausgang FeuchteKurven::PruefenUndSchreiben(
    const std::array<McEditor, McKurvenMax>& editoren) {
    // The input is checked first, but locks are reported before any input message. A locked
    // instrument never shows the input warning.
    const McPruefung pruefung = McPruefen(editoren, LinMcAnzahl);
    switch (SchreibSperre()) {
        case Sperre::Keine:
            break;
        case Sperre::KeineAntwort:
            return Ausgang::Gescheitert;
        default:
            return Ausgang::Gesperrt;
    }
    if (const int meldung = pruefung.meldung()) {
        Meldung(Text(meldung), MessageIcon::Warning, g_.Titel);
        return Ausgang::Ungueltig;
    }
    return Schreiben(editoren).vollstaendig ? Ausgang::Geschrieben : Ausgang::Gescheitert;
}

FeuchteKurven::SchreibErgebnis FeuchteKurven::Schreiben(
    const std::array<McEditor, McKurvenMax>& editoren, const McFortschritt& fortschritt) {
    SchreibErgebnis e;
    if (g_.Basisadresse == 0) return e;
    const BusTransfer transfer(g_.Basisadresse);
    // Writing is enabled with code 249 first. If that fails, nothing is written and freigegeben
    // stays false.
    const auto freigabe = UnterfunktionSchreiben(transfer, 249, SchreibFreigabeWert);
    if (freigabe.status != BusStatus::Ok) {
        fehler(freigabe.status);
        return e;
    }
    e.freigegeben = true;
    std::int16_t erster = BusStatus::Ok;
    QStringList fehlerZeilen;
    bool verstummt = false;
    for (int i = 0; i < LinMcAnzahl && !verstummt; ++i) {
        fortschritt.titel(Text(35) + QString::number(i + 1) + QLatin1Char(' ') + Text(36));
        const McEditor& ed = editoren[static_cast<std::size_t>(i)];
        McKurve& k = kurven[static_cast<std::size_t>(i)];
        const int b = basis(i);
        QStringList fehlend;
        // The change log gets each field that differs from what was read, with the first
        // failing status of its writes.
        const McEditor vorher = McEditorVon(k);
        const McMarken marken = McVergleichen(ed, k);
        std::int16_t feldStatus = BusStatus::Ok;
        const auto protokoll = [&](bool anders, const QString& feld, const QString& alt,
                                   const QString& neu) {
            if (anders)
                Protokollieren(g_,
                               {QStringLiteral("moistureCurves"),
                                QStringLiteral("curves.%1.%2").arg(i).arg(feld),
                                alt,
                                neu,
                                AusgangVon(feldStatus),
                                {}},
                               transfer.adresse);
            // Resetting after each field makes each log entry carry only the first failure of its
            // own writes.
            feldStatus = BusStatus::Ok;
        };
        // One write; the reply when the instrument took it. Nothing more after it fell silent.
        const auto schreiben = [&](int code, std::int32_t zahl,
                                   const QString& was) -> std::optional<std::int32_t> {
            // After the instrument fell silent, later fields send nothing but are still logged,
            // with no answer as their status.
            if (verstummt) {
                feldStatus = BusStatus::KeineAntwort;
                return std::nullopt;
            }
            const auto a = UnterfunktionSchreiben(transfer, code, zahl);
            // Each failed write records the status of the whole run once and adds its field's text
            // to the curve's failure line once.
            if (a.status != BusStatus::Ok && feldStatus == BusStatus::Ok) feldStatus = a.status;
            if (a.status == BusStatus::Ok) return a.zahl;
            if (erster == BusStatus::Ok) erster = a.status;
            verstummt = a.status == BusStatus::KeineAntwort;
            if (!fehlend.contains(was)) fehlend << was;
            return std::nullopt;
        };
        // At most six characters go in, two per word, low byte first. Missing characters are 0 in
        // the first word and a blank (32) after that. For example, "USr.1" puts '1' plus 256 × 32
        // in the third word.
        const QString name = ed.name.left(6);
        const QByteArray zeichen = name.toLatin1();
        const auto code = [&zeichen](int n) {
            if (n < zeichen.size())
                return static_cast<std::int32_t>(static_cast<unsigned char>(zeichen.at(n)));
            return n < 2 ? 0 : 32;
        };
        bool nameOk = true;
        for (int n = 0; n < 3; ++n)
            nameOk = schreiben(b + n, code(2 * n) + 256 * code(2 * n + 1), Text(760)).has_value() &&
                     nameOk;
        if (nameOk) {
            k.name = name;
            e.nameGeschrieben[static_cast<std::size_t>(i)] = true;
        }
        protokoll(marken.name.anders, QStringLiteral("name"), vorher.name, name);
        const auto hundertstel = [](const QString& text) {
            return GanzzahlGerade(EingabeZahl(text).value_or(0) * 100.0).value_or(0);
        };
        if (const auto r = schreiben(b + 3, hundertstel(ed.wet), Text(762)))
            k.nass = static_cast<float>(*r / 100.0);
        protokoll(marken.wet.anders, QStringLiteral("wet"), vorher.wet, ed.wet);
        if (const auto r = schreiben(b + 4, hundertstel(ed.dry), Text(763)))
            k.trocken = static_cast<float>(*r / 100.0);
        protokoll(marken.dry.anders, QStringLiteral("dry"), vorher.dry, ed.dry);
        const std::int32_t komp =
            ed.holz ? McHolz : GanzzahlGerade(EingabeZahl(ed.tk).value_or(0)).value_or(0);
        if (const auto r = schreiben(b + 5, komp, Text(764)))
            k.komp = static_cast<float>(Vorzeichen16(*r));
        const auto kompText = [](const McEditor& x) {
            return x.holz ? QStringLiteral("wood") : x.tk;
        };
        protokoll(marken.tk.anders, QStringLiteral("compensation"), kompText(vorher), kompText(ed));
        for (int j = 1; j <= McPunkte; ++j) {
            const auto z = static_cast<std::size_t>(j - 1);
            const QString punkt = Text(908) + QLatin1Char(' ') + QString::number(j);
            for (const auto& [text, unterCode, ziel, alt, anders, feld] :
                 {std::tuple{&ed.ref[z], b + 4 + 2 * j, &k.ref[z], &vorher.ref[z], marken.ref[z],
                             "internal"},
                  std::tuple{&ed.feuchte[z], b + 5 + 2 * j, &k.feuchte[z], &vorher.feuchte[z],
                             marken.feuchte[z], "moisture"}}) {
                // Cells still showing McUnbekannt are neither written nor logged.
                if (*text == McUnbekannt) continue;
                if (const auto r = schreiben(unterCode, McZellWert(*text).value_or(0), punkt))
                    *ziel = static_cast<float>(Vorzeichen16(*r) / 100.0);
                protokoll(anders,
                          QStringLiteral("points.%1.%2").arg(j - 1).arg(QLatin1String(feld)), *alt,
                          *text);
            }
            fortschritt.balken(j * 100 / McPunkte);
        }
        if (!fehlend.isEmpty()) fehlerZeilen << fehlerZeile(i, fehlend);
    }
    // The date is read again to refresh the last-change time. Only a silent instrument turns this
    // into a failure.
    if (!verstummt && datumLesen(transfer) == BusStatus::KeineAntwort) {
        erster = BusStatus::KeineAntwort;
        verstummt = true;
    }
    e.vollstaendig = erster == BusStatus::Ok;
    // One message gives the first failing status, followed by a line per curve naming its failed
    // fields.
    if (erster != BusStatus::Ok)
        Meldung(
            BusFehlerText(erster) +
                (fehlerZeilen.isEmpty() ? QString()
                                        : QLatin1Char('\n') + fehlerZeilen.join(QLatin1Char('\n'))),
            MessageIcon::Error, g_.Titel);
    return e;
}

std::optional<QString> FeuchteKurven::InternenWertLesen() {
    // Gives nothing when the unit check failed, which that check has already reported. A bus
    // failure after this gives McUnbekannt instead.
    if (!LinMcEinheitPruefen()) return std::nullopt;
    if (g_.Basisadresse == 0) return McUnbekannt;
    const BusTransfer transfer(g_.Basisadresse);
    const QScopedValueRollback aktiv(OrvoMc_ReadR_Active, true);
    // Writing the unsettled marker to code 8 starts the measurement. Reading code 8 then returns
    // the marker until a value has settled.
    const auto start = UnterfunktionSchreiben(transfer, 8, Unruhig);
    if (start.status != BusStatus::Ok) {
        Meldung(BusFehlerText(start.status), MessageIcon::None, g_.Titel);
        return McUnbekannt;
    }
    // Up to nine polls; a value is taken only from the first seven.
    int versuche = 0;
    std::optional<std::int32_t> wert;
    for (;;) {
        Warten(2);
        const auto a = UnterfunktionLesen(transfer, 8);
        if (a.status != BusStatus::Ok) {
            Meldung(BusFehlerText(a.status), MessageIcon::None, g_.Titel);
            return McUnbekannt;
        }
        // A settled value on the eighth poll raises versuche to 8 and still ends in warning 749.
        // The ninth poll breaks out before versuche is counted.
        if (versuche >= 8) break;
        ++versuche;
        if (a.zahl != Unruhig) {
            wert = a.zahl;
            break;
        }
    }
    if (versuche >= 8) {
        Meldung(Text(749), MessageIcon::Warning, g_.Titel);
        return McUnbekannt;
    }
    // The reading is taken as hundredths after Vorzeichen16 and is shown with two decimals.
    return ZahlText(Vorzeichen16(*wert) / 100.0, 2);
}

}  // namespace orvo
