/*
 * Holds the bus functions and value ranges of the 18 pressure settings and moves the settings
 * between the instrument, one configuration table and the page's boxes. PrKonfigLesen fills the
 * fixed columns, reads every value in index order and snapshots the result in imGeraet.
 * PrAnzeigeVon turns the values into box texts and list positions, and PrEingabenVon copies them
 * as the user's inputs. PrEingabenPruefen encodes the boxes back into the table and range-checks
 * them against PrFest. PrKonfigSchreiben sends each entry with PrFest's functions, logs the
 * changes against the snapshot and updates it on success. PrTara is independent of the table.
 */
#include "pages/pressure/Pressure.h"

#include <algorithm>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "bus/SubFunctions.h"
#include "journal/Journal.h"

namespace orvo {

// Indexed by entry number; the same index selects DruckNamen, PrLabelText, ListenLaenge and the
// switch cases below, so an entry must be added or moved in all of them together. The min and max
// are the final check in PrEingabenPruefen. Entry 3 is the only kind 0 entry, with its own read
// and write functions.
const std::array<PrFestEintrag, PrAnzahl> PrFest = {{
    {1, 9, 0, 4, 121},          // backlight
    {1, 8, 0, 0, 3},            // measuring rate
    {1, 7, 0, 0, 120},          // averaging
    {0, 202, 194, 0, 71},       // display unit
    {1, 10, 0, 0, 1},           // base unit of "user"
    {1, 11, 0, 0, 4},           // decimals of "user"
    {1, 12, 0, -19999, 19999},  // factor of "user"
    {1, 14, 0, 0, 3},           // calculation function
    {1, 15, 0, 0, 2},           // time unit of dP:dt
    {1, 16, 0, 1, 60},          // test period
    {1, 22, 0, 0, 3},           // unit of SPEd
    {1, 28, 0, 0, 4},           // unit of FLo
    {1, 27, 0, 100, 32000},     // cross section
    {1, 21, 0, 1000, 19999},    // coefficient
    {1, 20, 0, -1000, 10000},   // air flow temperature
    {1, 19, 0, 1000, 19999},    // ambient pressure
    {1, 23, 0, 0, 2},           // decimals of the minimum display
    {1, 24, 0, 0, 1000},        // minimum display
}};

namespace {

constexpr std::int16_t TaraSubCode = 32;
// Position p in the unit list stands for EinheitCodes[p]. For example, code 22 is position 2;
// position 10, after these ten, is "user", code 0.
constexpr std::int32_t EinheitCodes[10] = {21, 20, 22, 24, 25, 27, 28, 71, 18, 19};

// Settings that travel as unsigned 16-bit numbers but are signed.
bool mitVorzeichen(int i) {
    // PrKonfigLesen maps these two from 0..65535 to -32768..32767, so 65535 becomes -1.
    return i == 6 || i == 14;
}

// The entries of each box's list; 0 for a text box.
constexpr int ListenLaenge[PrAnzahl] = {0, 3, 0, 11, 2, 5, 0, 4, 3, 0, 4, 5, 0, 0, 0, 0, 3, 0};

// Position n means n decimals: entry 5 offers 0 to 4 decimals, entry 16 offers 0 to 2. The chosen
// position later becomes the exponent in zehnHoch.
QStringList dezimalListe(int anzahl) {
    return QStringList{QStringLiteral("0000"), QStringLiteral("000.0"), QStringLiteral("00.00"),
                       QStringLiteral("0.000"), QStringLiteral(".0000")}
        .mid(0, anzahl);
}

QStringList texte(std::initializer_list<int> offsets) {
    QStringList liste;
    for (int o : offsets) liste << Text(o);
    return liste;
}

// Negative counts give 1, so an unselected decimals box (position -1) scales by 1.
double zehnHoch(int d) {
    return std::pow(10.0, std::max(0, d));
}

// An entry's value as its request carries it: the double for entries read as one.
QString wertText(std::int16_t art, std::int32_t wert, double wertDbl) {
    // Gives both sides of the change log's comparison in PrKonfigSchreiben; 12 significant digits
    // keep float noise from showing as a change.
    return art == 0 ? QString::number(wertDbl, 'g', 12) : QString::number(wert);
}

}  // namespace

const char* const DruckNamen[PrAnzahl] = {
    "backlightTime",   "rate",          "averagingCount", "unit",
    "userBaseUnit",    "userDecimals",  "userFactor",     "function",
    "timeUnit",        "testPeriod",    "speedUnit",      "flowUnit",
    "crossSection",    "coefficient",   "airTemperature", "ambientPressure",
    "minimumDecimals", "minimumDisplay"};

// Leaves the values and the snapshot untouched, so a table read from a file keeps its values but
// always gets the fixed bus functions.
void PrKonfigTabelle::FesteSpaltenFuellen() {
    for (int i = 0; i < PrAnzahl; ++i) {
        const PrFestEintrag& f = PrFest[static_cast<std::size_t>(i)];
        const auto n = static_cast<std::size_t>(i);
        PrKonfigArt[n] = f.art;
        PrKonfigCode[n] = f.code;
        PrKonfigSchreibCode[n] = f.schreibCode;
        PrKonfigMin[n] = f.min;
        PrKonfigMax[n] = f.max;
        PrKonfigName[n] = PrLabelText(i);
    }
}

QString PrLabelText(int i) {
    static constexpr int texte[PrAnzahl] = {603, 604, 608, 610, 612, 920, 614, 615, 620,
                                            624, 610, 610, 634, 635, 636, 637, 920, 638};
    // Several entries share a text (5 and 16 share 920; 3, 10 and 11 share 610); only 5 and 16 get
    // a suffix to tell them apart.
    const QString text = Text(texte[i]);
    if (i == 5) return text + QStringLiteral(" (dp user)");
    if (i == 16) return text + QStringLiteral(" (dP)");
    return text;
}

bool PrIstListe(int i) {
    return ListenLaenge[i] > 0;
}

// The list lengths here must equal ListenLaenge; case 3 has ten units plus "user", which makes 11.
QStringList PrListe(int i) {
    switch (i) {
        case 1:
            return texte({605, 606, 607});
        case 3: {
            QStringList liste;
            for (std::int32_t code : EinheitCodes) liste << EinheitTextVon(code);
            return liste << QStringLiteral("user");
        }
        case 4:
            return {EinheitTextVon(20), EinheitTextVon(21)};
        case 5:
            return dezimalListe(5);
        case 16:
            return dezimalListe(3);
        case 7:
            return texte({616, 617, 618, 619});
        case 8:
            return texte({621, 622, 623});
        case 10:
            return texte({625, 626, 627, 628});
        case 11:
            return texte({631, 630, 629, 632, 633});
        default:
            return {};
    }
}

int PrEinheitZuListe(std::int32_t code) {
    // Code 0 is "user" at position 10, past the ten codes in EinheitCodes.
    if (code == 0) return 10;
    for (int p = 0; p < 10; ++p)
        if (EinheitCodes[p] == code) return p;
    return -1;
}

std::int32_t PrListeZuEinheit(int position) {
    return position >= 0 && position < 10 ? EinheitCodes[position] : 0;
}

float C_A01_IntToAnzeige(std::int32_t v) {
    // The upper range carries whole units plus 18000, e.g. 20500 gives 2500; below it tenths, e.g.
    // 12345 gives 1234.5.
    if (v > 19999) return static_cast<float>(v - 18000);
    return static_cast<float>(v) / 10.0f;
}

std::int32_t C_A01_AnzeigeToInt(double x) {
    // The clamp keeps the later cast in range. For example, 2500 gives 25000, which is above
    // 19999, so 2500 + 18000 = 20500; 1234.5 stays at 12345.
    const double a = std::clamp(std::nearbyint(x * 10.0), -2147483648.0, 2147483647.0);
    if (a > 19999) return static_cast<std::int32_t>(std::nearbyint(a / 10.0) + 18000.0);
    return static_cast<std::int32_t>(a);
}

std::optional<PrAnzeige> PrAnzeigeVon(const PrKonfigTabelle& t, int* ohnePosition) {
    PrAnzeige a;
    const auto wert = [&t](int i) { return t.PrKonfigWert[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < PrAnzahl; ++i) {
        PrBox& b = a.box[static_cast<std::size_t>(i)];
        const std::int32_t v = wert(i);
        switch (i) {
            case 0:
                // 4 means off and 121 permanent; any other value is auto with that many seconds. A
                // disabled box shows "10" as a placeholder.
                a.backlight = v == 4 ? 0 : v == 121 ? 2 : 1;
                b.enabled = a.backlight == 1;
                b.text = b.enabled ? ZahlText(v, 0) : QStringLiteral("10");
                break;
            case 1:
                // Rate codes 0, 1 and 3 take positions 0, 1 and 2; any other code gets -1 and
                // fails the check below.
                b.position = v == 0 ? 0 : v == 1 ? 1 : v == 3 ? 2 : -1;
                break;
            case 2:
                a.avg = v != 0;
                b.enabled = a.avg;
                b.text = a.avg ? ZahlText(v, 0) : Text(891);
                break;
            case 3:
                b.position = PrEinheitZuListe(v);
                break;
            case 6:
            case 17: {
                // The factor and the minimum display are scaled by their decimals entry: a value
                // of 1234 with 2 decimals shows as 12.34.
                const int d = wert(i == 6 ? 5 : 16);
                b.text = ZahlText(v / zehnHoch(d), d);
                break;
            }
            case 9:
                b.text = ZahlText(v, 0);
                break;
            case 12:
                b.text = ZahlText(C_A01_IntToAnzeige(v), v > 19999 ? 0 : 1);
                break;
            case 13:
                b.text = ZahlText(v / 10000.0, 4);
                break;
            case 14:
            case 15:
                b.text = ZahlText(v / 10.0, 1);
                break;
            default:  // lists whose position is the value
                b.position = v;
                break;
        }
        // The unit box is exempt: an unknown unit code only shows no selection instead of failing
        // the whole display.
        if (PrIstListe(i) && i != 3 && (b.position < 0 || b.position >= ListenLaenge[i])) {
            if (ohnePosition) *ohnePosition = i;
            return std::nullopt;
        }
    }
    return a;
}

PrEingaben PrEingabenVon(const PrAnzeige& anzeige) {
    PrEingaben e;
    e.backlight = anzeige.backlight;
    e.avg = anzeige.avg;
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        e.text[i] = anzeige.box[i].text;
        e.position[i] = anzeige.box[i].position;
    }
    return e;
}

// Values go into t entry by entry, so a failure returns with the earlier entries already
// overwritten.
int PrEingabenPruefen(PrEingaben& e, PrKonfigTabelle& t) {
    const auto zahl = [&e](int i) { return EingabeZahl(e.text[static_cast<std::size_t>(i)]); };
    const auto pos = [&e](int i) { return e.position[static_cast<std::size_t>(i)]; };
    const auto speichern = [&t](int i, std::int32_t v) {
        t.PrKonfigWert[static_cast<std::size_t>(i)] = v;
    };
    // A number within ±grenze, times `faktor`, rounded halves to even.
    const auto skaliert = [&](int i, double faktor, double grenze,
                              bool grenzeVorher) -> std::optional<std::int32_t> {
        const auto z = zahl(i);
        if (!z) return std::nullopt;
        // With grenzeVorher the typed number is limited; otherwise the scaled one. For example,
        // "12.34" with factor 100 gives 1234, checked against 99999.
        if (grenzeVorher && (*z > grenze || *z < -grenze)) return std::nullopt;
        const double x = *z * faktor;
        if (!grenzeVorher && (x > grenze || x < -grenze)) return std::nullopt;
        return static_cast<std::int32_t>(std::nearbyint(x));
    };
    // Failure codes are offset by 2, matching the read's error points, where 1 is the opening
    // request.
    const auto fehler = [](int i) { return i + 2; };

    if (e.backlight == 0) {
        speichern(0, 4);
    } else if (e.backlight == 2) {
        speichern(0, 121);
    } else {
        const auto z = zahl(0);
        const auto v = z ? GanzzahlGerade(*z) : std::nullopt;
        if (!v) return fehler(0);
        speichern(0, *v);
    }
    if (pos(1) >= 0 && pos(1) <= 2) speichern(1, pos(1) == 2 ? 3 : pos(1));
    if (e.avg) {
        const auto v = skaliert(2, 1, 99999, true);
        if (!v) return fehler(2);
        speichern(2, *v);
    } else {
        speichern(2, 0);
    }
    // Nothing chosen: the instrument's code goes back as it came.
    if (pos(3) >= 0) speichern(3, PrListeZuEinheit(pos(3)));
    // An unselected list stores -1 here; the range check at the end then rejects it, since every
    // list entry's min is 0.
    speichern(4, pos(4));
    speichern(5, pos(5));
    if (const auto v = skaliert(6, zehnHoch(pos(5)), 99999, false))
        speichern(6, *v);
    else
        return fehler(6);
    speichern(7, pos(7));
    speichern(8, pos(8));
    if (const auto v = skaliert(9, 1, 99999, true))
        speichern(9, *v);
    else
        return fehler(9);
    speichern(10, pos(10));
    speichern(11, pos(11));
    {
        const auto z = zahl(12);
        // The limit applies before encoding. Text "2500.04" encodes to 20500 and is rewritten as
        // "2500", the value the instrument will keep.
        if (!z || *z > 199999 || *z < -199999) return fehler(12);
        const std::int32_t v = C_A01_AnzeigeToInt(*z);
        speichern(12, v);
        e.text[12] = ZahlText(C_A01_IntToAnzeige(v), v > 19999 ? 0 : 1);
    }
    // The coefficient is kept in ten-thousandths and both temperature and pressure in tenths.
    for (const auto& [i, faktor] : {std::pair{13, 10000.0}, {14, 10.0}, {15, 10.0}}) {
        const auto v = skaliert(i, faktor, 99999, false);
        if (!v) return fehler(i);
        speichern(i, *v);
    }
    speichern(16, pos(16));
    if (const auto v = skaliert(17, zehnHoch(pos(16)), 99999, false))
        speichern(17, *v);
    else
        return fehler(17);
    // The last guard, against PrFest's fixed limits. For example, a backlight of 3 seconds is
    // below min 4 and returns 2.
    for (std::size_t i = 0; i < PrAnzahl; ++i)
        if (t.PrKonfigWert[i] < PrFest[i].min || t.PrKonfigWert[i] > PrFest[i].max)
            return fehler(static_cast<int>(i));
    return 0;
}

void PrEingabeFehlerMelden(const QString& titel, int n) {
    Meldung(Text(714), MessageIcon::Warning, titel + QLatin1Char(' ') + QString::number(n));
}

PrLeseErgebnis PrKonfigLesen(const Geraet& g, PrKonfigTabelle& t) {
    // Without an address no request is made; the failure is reported at point 1.
    if (g.Basisadresse == 0) return {BusStatus::KeineAntwort, 1};
    const BusTransfer transfer(g.Basisadresse);
    const auto adresse = transfer.adresse;
    auto a = bus().Senden(adresse, SubFunktion::Funktion, SubFunktion::Schreibend, 0);
    if (a.status < 0) return {a.status, 1};
    // Must come before the loop, which chooses each request by PrKonfigArt and PrKonfigCode.
    t.FesteSpaltenFuellen();
    // A read of kind 1 carries on the integer the previous request left.
    std::int32_t zahl = a.zahl;
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        a = t.PrKonfigArt[i] == 1
                ? bus().Senden(adresse, SubFunktion::Funktion, t.PrKonfigCode[i], zahl)
                : bus().Senden(adresse, t.PrKonfigCode[i]);
        // Entry i fails at point i + 2; the table is then partly read and its snapshot is the
        // previous one.
        if (a.status < 0) return {a.status, static_cast<int>(i) + 2};
        zahl = a.zahl;
        t.PrKonfigWert[i] = a.zahl;
        if (t.PrKonfigArt[i] == 0) t.PrKonfigWertDbl[i] = a.wert;
    }
    for (std::size_t i = 0; i < PrAnzahl; ++i)
        if (mitVorzeichen(static_cast<int>(i)) && t.PrKonfigWert[i] > 32767)
            t.PrKonfigWert[i] -= 65536;
    // The snapshot is taken after the sign correction, so the change log compares like with like.
    t.imGeraet = t.PrKonfigWert;
    t.imGeraetDbl = t.PrKonfigWertDbl;
    // Point 19 carries the status of the last request, which had succeeded; the values stay in the
    // table.
    if (!PrAnzeigeVon(t)) return {a.status, 19};
    return {};
}

void PrLeseFehlerMelden(const Geraet& g, const PrLeseErgebnis& e) {
    Meldung(QStringLiteral("Fehler %1 bei ErrPoint %2").arg(e.status).arg(e.fehlerpunkt),
            MessageIcon::Error, g.Titel);
}

std::int16_t PrKonfigSchreiben(const Geraet& g, PrKonfigTabelle& t) {
    if (g.Basisadresse == 0) return BusStatus::KeineAntwort;
    const BusTransfer transfer(g.Basisadresse);
    const auto adresse = transfer.adresse;
    // The opening request must succeed; otherwise nothing is written and the status is returned.
    const auto offen = bus().Senden(adresse, SubFunktion::Funktion, SubFunktion::Schreibend, 0);
    if (IstBusFehler(offen.status)) {
        Meldung(BusFehlerText(offen.status), MessageIcon::Warning, g.Titel);
        return offen.status;
    }
    std::int16_t letzter = 0;
    QStringList zeilen;
    for (int i = 0; i < PrAnzahl; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // The functions are the instrument's, whatever a loaded file said.
        const PrFestEintrag& f = PrFest[n];
        // A kind 1 write adds Schreibend to the sub-code and sends the integer; kind 0 sends both
        // the double and the integer to its write function.
        const auto a =
            f.art == 1
                ? bus().Senden(adresse, SubFunktion::Funktion, f.code + SubFunktion::Schreibend,
                               t.PrKonfigWert[n])
                : bus().Senden(adresse, f.schreibCode, t.PrKonfigWertDbl[n], t.PrKonfigWert[n]);
        // The change log gets every entry that differs from what the instrument held.
        const QString vorher =
            t.imGeraet ? wertText(f.art, (*t.imGeraet)[n], (*t.imGeraetDbl)[n]) : QString();
        const QString gesendet = wertText(f.art, t.PrKonfigWert[n], t.PrKonfigWertDbl[n]);
        if (vorher != gesendet)
            Protokollieren(g,
                           {QStringLiteral("pressure"), QLatin1String(DruckNamen[i]), vorher,
                            gesendet, AusgangVon(a.status),
                            a.status == BusStatus::Bereich ? QString::number(a.zahl) : QString()},
                           adresse);
        // Only acknowledged entries update the snapshot, so a later write still logs the ones that
        // failed.
        if (!IstBusFehler(a.status)) {
            if (t.imGeraet) {
                (*t.imGeraet)[n] = t.PrKonfigWert[n];
                (*t.imGeraetDbl)[n] = t.PrKonfigWertDbl[n];
            }
            continue;
        }
        letzter = a.status;
        QString text = BusFehlerText(a.status);
        if (i == 3 && a.status == BusStatus::Bereich) {
            text = QStringLiteral(
                "Einheit konnte nicht umsetzt werden, angeschlossener Sensor "
                "oder Logger lässt diese nicht zu");
            // The instrument reports the unit it kept in zahl, so the table follows the
            // instrument.
            t.PrKonfigWert[n] = a.zahl;  // the unit the instrument kept
        } else if (i == 3 && a.status == BusStatus::NichtUnterstuetzt) {
            text = QStringLiteral(
                "Einheit konnte nicht umsetzt werden, Logger enthält Daten und lässt dies nicht "
                "zu");
        }
        zeilen << PrLabelText(i) + QStringLiteral(": ") + text;
        // An instrument that stopped answering is not asked for the rest.
        if (a.status == BusStatus::KeineAntwort) {
            // The remaining entries are counted in the message; failing at entry 5 leaves 12
            // unsent.
            if (i + 1 < PrAnzahl)
                zeilen << EigenerTextVon(EigenerText::PrNichtGesendet).arg(PrAnzahl - i - 1);
            break;
        }
    }
    if (!zeilen.isEmpty()) Meldung(zeilen.join(QLatin1Char('\n')), MessageIcon::Warning, g.Titel);
    return letzter;
}

std::int16_t PrTara(const Geraet& g, bool setzen) {
    if (g.Basisadresse == 0) return BusStatus::KeineAntwort;
    const BusTransfer transfer(g.Basisadresse);
    // 1 sets and 2 resets the tare on sub-code 32 with the write offset. The log entry is made
    // whatever the outcome.
    const std::int16_t status = bus()
                                    .Senden(transfer.adresse, SubFunktion::Funktion,
                                            TaraSubCode + SubFunktion::Schreibend, setzen ? 1 : 2)
                                    .status;
    Protokollieren(g, {QStringLiteral("pressure"),
                       QStringLiteral("tare"),
                       {},
                       setzen ? QStringLiteral("set") : QStringLiteral("reset"),
                       AusgangVon(status),
                       {}});
    if (IstBusFehler(status))
        Meldung(BusFehlerText(status), MessageIcon::Warning, QStringLiteral("Tare Set/Reset"));
    return status;
}

}  // namespace orvo
