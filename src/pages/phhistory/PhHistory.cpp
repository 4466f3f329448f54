/*
 * Reads the pH calibration history over the sub-function channel. Lesen first reads the interval
 * through IntervallLesen, then switches the instrument to the history state, reads the record
 * count and eight words per record, and switches back to the normal state. Each record becomes six
 * display texts in zeilen_. Only records whose eight words all arrived become date-plus-four-value
 * rows in datensaetze_ for printing. KopierText, DateiSpeichern and Druckdaten only format what
 * the last read left in these two members, while IntervallSchreiben writes the interval in the
 * normal state and journals the outcome.
 */
#include "pages/phhistory/PhHistory.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/TextFiles.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/SubFunctions.h"
#include "journal/Journal.h"

namespace orvo {
namespace {

namespace S = SubFunktion;

// The state sub-code as a write, used here to switch between the normal and the history state.
constexpr int ZustandSchreiben = S::Schreibend + S::Zustand;
constexpr int SubAnzahl = 1;
constexpr int SubIntervall = 2;  // the interval in the normal state; unused in the history
constexpr int ZoneBreite = 14;
// Progress is i * 100 / 16, rounded and capped at 100: record 8 gives 50 %, and record 16 and
// every later one give 100 %.
constexpr int VollBei = 16;  // records at which the progress bar is full

// `punkt` is the stage of the read: 1 for the interval and the switch into the history state, 2
// for every request after that.
QString fehlerText(std::int16_t status, int punkt) {
    return QStringLiteral("Fehler %1 bei ErrPoint %2").arg(status).arg(punkt);
}

// The cells of a record from its eight words; a word that was not read leaves its cell
// empty.
QStringList zeile(int i, const std::array<std::optional<std::int32_t>, 8>& w,
                  std::optional<double> tagzahl) {
    // Cell 0 is the record number with two digits (7 gives "07"). Words 2 and 3 have no cell, and
    // word 7 shows as a three-digit percentage (5 gives "005 %").
    QStringList z{QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), {}, {}, {}, {}, {}};
    if (tagzahl) z[1] = DatumZeitText(DatumVonTagzahl(*tagzahl));
    if (w[4]) z[2] = ZahlText(AsymmetrieMv(*w[4]), 2) + QStringLiteral(" mV");
    if (w[5]) z[3] = ZahlText(SteigungMvProPh(*w[5]), 3) + QStringLiteral(" mV/pH");
    if (w[6]) z[4] = ZahlText(SteigungMvProPh(*w[6]), 3) + QStringLiteral(" mV/pH");
    if (w[7]) z[5] = QStringLiteral("%1 %").arg(*w[7], 3, 10, QLatin1Char('0'));
    return z;
}

// A row of the file: each text in its print zone of 14 columns, then a TAB, which counts
// as one column of the line.
QString zonenZeile(const QStringList& texte) {
    QString z;
    for (const QString& t : texte) {
        z += t;
        // Pads to the next multiple of 14 of the whole line so far, tabs included, so a text
        // ending exactly on a zone edge gets a full empty zone. Example: "Datum" (5) gets 9 spaces
        // and its TAB makes 15 columns; "ab" then reaches 17, is padded to 28, and its TAB makes
        // 29.
        z += QString((z.size() / ZoneBreite + 1) * ZoneBreite - z.size(), QLatin1Char(' '));
        z += QLatin1Char('\t');
    }
    return z;
}

}  // namespace

double AsymmetrieMv(std::int32_t wort) {
    // Words above 16000 count as negative: 65516 gives -20 and so -1.00 mV, while 40 gives 2.00
    // mV.
    return (wort > 16000 ? wort - 65536 : wort) / 20.0;
}

double SteigungMvProPh(std::int32_t wort) {
    // The sign is flipped: 59160 gives -59.160 mV/pH.
    return -wort / 1000.0;
}

std::optional<int> IntervallPruefen(const QString& text) {
    const auto zahl = EingabeZahl(text);
    // Rejects text that is not a number, lies outside 0..366 or has a fraction, so "7.5" and "400"
    // both give nothing.
    if (!zahl || *zahl < 0 || *zahl > 366 || std::round(*zahl) != *zahl) return std::nullopt;
    return static_cast<int>(*zahl);
}

QStringList PhHistorie::Kopf() {
    return {Text(908), Text(909), Text(785), Text(786), Text(787), Text(788)};
}

bool PhHistorie::Lesen(const std::function<void(int)>& fortschritt) {
    // A window whose instrument is lost sends nothing.
    if (g_.Basisadresse == 0) return false;
    const BusTransfer transfer(g_.Basisadresse);
    zeilen_.clear();
    datensaetze_.clear();
    // Cleared before any request, so a read that fails early leaves no rows and a count of 0.
    KalAnzahl = 0;
    const auto adresse = transfer.adresse;
    const auto senden = [adresse](int subcode, std::int32_t zahl = 0) {
        return bus().Senden(adresse, S::Funktion, subcode, zahl);
    };
    // `fehler` captures this by reference, so a failure reports the stage reached at that moment.
    int punkt = 1;
    bool historie = false;
    // Told once; an instrument left in the history state is switched back.
    const auto fehler = [&](std::int16_t status) {
        Meldung(fehlerText(status, punkt), MessageIcon::Error, QStringLiteral("KalData_laden"));
        datensaetze_.clear();
        if (historie) senden(ZustandSchreiben, S::ZustandNormal);
        return false;
    };

    // IntervallLesen reports its own failure. It also leaves the instrument in the normal state
    // before the switch below.
    if (!IntervallLesen()) return false;
    if (const auto a = senden(ZustandSchreiben, S::ZustandHistorie); a.status < 0)
        return fehler(a.status);
    historie = true;
    punkt = 2;
    const auto anzahl = senden(SubAnzahl);
    if (anzahl.status < 0) return fehler(anzahl.status);
    // The interval is asked for again in the history state only as a check of the channel; its
    // value is not used.
    if (const auto a = senden(SubIntervall); a.status < 0) return fehler(a.status);
    KalAnzahl = anzahl.zahl;

    QStringList abgelehnt;
    const int lesbar = std::min(KalAnzahl, KalHoechstens);
    for (int i = 1; i <= lesbar; ++i) {
        std::array<std::optional<std::int32_t>, 8> woerter;
        // Record i takes sub-codes 8 i - 5 .. 8 i + 2: record 1 uses 3..10, and record 31 uses
        // 243..250.
        const int b = 2 + 8 * (i - 1);
        for (int k = 1; k <= 8; ++k) {
            const auto a = senden(b + k);
            // An instrument that stopped answering gives no further record.
            if (a.status == BusStatus::KeineAntwort) return fehler(a.status);
            // Any other refusal only leaves that word empty and is listed for one message after
            // the read, so the remaining words are still fetched.
            if (a.status < 0)
                abgelehnt << QStringLiteral("Fehler %1 bei %2").arg(a.status).arg(i);
            else
                woerter[static_cast<std::size_t>(k - 1)] = a.zahl;
        }
        std::optional<double> tagzahl;
        // Word 1 goes first to the date conversion and word 0 second; without both words the date
        // cell stays empty.
        if (woerter[0] && woerter[1]) tagzahl = bus().ConvertIntsToDate(*woerter[1], *woerter[0]);
        zeilen_.push_back(zeile(i, woerter, tagzahl));
        // Only a record with all eight words gives a print row, so its date is always present
        // here.
        if (std::all_of(woerter.begin(), woerter.end(), [](const auto& w) { return w.has_value(); }))
            datensaetze_.push_back({*tagzahl,
                                    AsymmetrieMv(*woerter[4]), SteigungMvProPh(*woerter[5]),
                                    SteigungMvProPh(*woerter[6]), double(*woerter[7])});
        if (fortschritt)
            fortschritt(std::min(100, static_cast<int>(std::nearbyint(i * 100.0 / VollBei))));
    }
    if (const auto a = senden(ZustandSchreiben, S::ZustandNormal); a.status < 0) {
        historie = false;  // the switch back itself failed: not sent again
        return fehler(a.status);
    }
    // One refused word empties all print rows, but the display rows stay, and the result is false.
    if (!abgelehnt.isEmpty()) {
        datensaetze_.clear();
        Meldung(abgelehnt.join(QLatin1Char('\n')), MessageIcon::None, g_.Titel);
    }
    // With more than 31 records only the first 31 are read, and a message says so.
    if (KalAnzahl > lesbar)
        Meldung(EigenerTextVon(EigenerText::KalNichtAlle).arg(KalAnzahl).arg(KalHoechstens),
                MessageIcon::Information, g_.Titel);
    return abgelehnt.isEmpty();
}

std::optional<int> PhHistorie::IntervallLesen() {
    if (g_.Basisadresse == 0) return std::nullopt;
    const BusTransfer transfer(g_.Basisadresse);
    const auto adresse = transfer.adresse;
    // The normal state is set first, so the value read is the interval of the normal state. A
    // failure at either step is reported as point 1.
    auto a = bus().Senden(adresse, S::Funktion, ZustandSchreiben, S::ZustandNormal);
    if (a.status >= 0) a = bus().Senden(adresse, S::Funktion, SubIntervall);
    if (a.status < 0) {
        Meldung(fehlerText(a.status, 1), MessageIcon::Error, QStringLiteral("KalData_laden"));
        return std::nullopt;
    }
    KalIntervall = a.zahl;
    return a.zahl;
}

std::optional<int> PhHistorie::IntervallSchreiben(int tage) {
    if (g_.Basisadresse == 0) return std::nullopt;
    const BusTransfer transfer(g_.Basisadresse);
    const auto adresse = transfer.adresse;
    auto a = bus().Senden(adresse, S::Funktion, ZustandSchreiben, S::ZustandNormal);
    if (!IstBusFehler(a.status))
        a = bus().Senden(adresse, S::Funktion, S::Schreibend + SubIntervall, tage);
    // A count other than the one sent is what the instrument kept instead.
    const bool behalten = !IstBusFehler(a.status) && a.zahl != tage;
    // The journal gets the old interval (empty before any read), the value sent, the outcome, and
    // the kept value only when it differs from the value sent.
    Protokollieren(g_,
                   {QStringLiteral("phInterval"), QStringLiteral("days"),
                    KalIntervall ? QString::number(*KalIntervall) : QString(),
                    QString::number(tage), behalten ? Ausgang::Verweigert : AusgangVon(a.status),
                    behalten ? QString::number(a.zahl) : QString()},
                   adresse);
    if (IstBusFehler(a.status)) {
        Meldung(fehlerText(a.status, 1), MessageIcon::Error, QStringLiteral("KalData_speichern"));
        return std::nullopt;
    }
    // The cached interval follows what the instrument answered, even when it refused the value
    // sent.
    KalIntervall = a.zahl;
    return a.zahl;
}

QString PhHistorie::KopierText(int von, int bis) const {
    const auto zeile = [](const QStringList& texte) {
        QString z;
        for (const QString& t : texte) z += t + QLatin1Char('\t');
        return z + QStringLiteral("\r\n");
    };
    QString text = zeile(Kopf());
    // A negative `von` starts at row 0 and `bis` is cut at the last row; when `von` lies past
    // `bis`, only the headings come back.
    for (int r = std::max(von, 0); r <= bis && r < static_cast<int>(zeilen_.size()); ++r)
        text += zeile(zeilen_[static_cast<std::size_t>(r)]);
    return text;
}

int PhHistorie::DateiSpeichern(const QString& pfad) const {
    // The lines from DateiKopf come first, then the headings and the rows, each in 14-column
    // zones.
    QStringList zeilen = DateiKopf(QStringLiteral("OrvoPh Kalibrierungshistorie"));
    zeilen << zonenZeile(Kopf());
    for (const QStringList& z : zeilen_) zeilen << zonenZeile(z);
    return TextDateiSchreiben(pfad, zeilen);
}

Druckquelle PhHistorie::Druckdaten(const QString& caption, const QString& kommentar) const {
    auto saetze = datensaetze_;
    // The stable sort by day number keeps records of equal date in the order they were read.
    std::stable_sort(saetze.begin(), saetze.end(),
                     [](const auto& a, const auto& b) { return a[0] < b[0]; });
    Druckquelle q;
    q.Caption = caption;
    q.DatenKommentar = kommentar;
    // The headings from the asymmetry column on, skipping the number and the date.
    q.DatenMessart = Kopf().mid(2);
    q.DatenEinheit = {QStringLiteral("mV"), QStringLiteral("mV/pH"), QStringLiteral("mV/pH"),
                      QStringLiteral("%")};
    q.DezimalFormat = {QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.000"),
                       QStringLiteral("000")};
    for (const auto& s : saetze) {
        q.Daten_T.push_back(s[0]);
        // Four values per record, flattened in column order, each record's values following its
        // date.
        q.werte.insert(q.werte.end(), s.begin() + 1, s.end());
    }
    return q;
}

}  // namespace orvo
