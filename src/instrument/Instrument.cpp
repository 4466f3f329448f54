/*
 * Reads and sets what the program knows of one instrument over the bus: channel count,
 * identification with channel ranges, type and pages, measured values, clock and logger state.
 * KanalzahlLesen sizes Kanaele, which Identifizieren walks, so it comes first; Erkennen runs both
 * and reports failures as messages under Titel. Clock and logger queries go through helper
 * functions that may report a new channel count, applied by KanalzahlSetzen. A Basisadresse of 0
 * marks an instrument that is not to be asked.
 */
#include "instrument/Instrument.h"

#include <cmath>

#include "base/Clock.h"
#include "base/FileFormat.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ModalLoops.h"
#include "base/ProgramInfo.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "journal/Journal.h"

namespace orvo {
namespace {

bool eine(std::int16_t status, std::initializer_list<std::int16_t> erlaubt) {
    for (std::int16_t s : erlaubt)
        if (status == s) return true;
    return false;
}

bool inFamilie(std::uint32_t familie, std::initializer_list<std::uint32_t> familien) {
    for (std::uint32_t f : familien)
        if (familie == f) return true;
    return false;
}

}  // namespace

QString Geraet::Messbereich(int k) const {
    const Kanal& c = kanal(k);
    return ZahlText(c.KanalMin, c.KanalDezimalen) + QStringLiteral("..") +
           ZahlText(c.KanalMax, c.KanalDezimalen) + QLatin1Char(' ') + c.KanalEinheitText;
}

// With no answer the old count and channels stay; any other status still sets them and is returned
// for the caller to judge. The count is at least 1, and assign resets every channel to defaults.
std::int16_t Geraet::KanalzahlLesen() {
    const auto a = bus().Senden(static_cast<std::int16_t>(Basisadresse), 208);
    if (a.status == BusStatus::KeineAntwort) return a.status;
    Kanalzahl = std::max(1, static_cast<int>(a.zahl));
    Kanaele.assign(static_cast<std::size_t>(Kanalzahl), Kanal{});
    return a.status;
}

std::int16_t Geraet::Identifizieren() {
    Bus& b = bus();
    const auto basis = static_cast<std::int16_t>(Basisadresse);
    // Request 254: the firmware version ×10 in wert and, in zahl, the identifier DateiVorschlag
    // uses.
    const auto version = b.Senden(basis, 254);
    if (IstBusFehler(version.status)) return version.status;
    GeraeteVersion = version.wert;
    GeraeteKennung = version.zahl;
    for (int k = 1; k <= Kanalzahl; ++k) {
        // Channel k sits at the base address plus k − 1: channel 3 of base 20 is asked at 22.
        const auto adresse = static_cast<std::int16_t>(basis + k - 1);
        Kanal& c = kanal(k);
        auto a = b.Senden(adresse, 204);
        // Each answer is stored before its status is checked, so a failing request leaves its
        // value in the channel. Decimals must come back Ok; range and unit answers may be
        // unsupported, and the range also a warning.
        c.KanalDezimalen = a.zahl;
        if (a.status != BusStatus::Ok) return a.status;
        a = b.Senden(adresse, 200);
        c.KanalMin = a.wert;
        if (!eine(a.status, {BusStatus::Ok, BusStatus::NichtUnterstuetzt, BusStatus::Warnung}))
            return a.status;
        a = b.Senden(adresse, 201);
        c.KanalMax = a.wert;
        if (!eine(a.status, {BusStatus::Ok, BusStatus::NichtUnterstuetzt, BusStatus::Warnung}))
            return a.status;
        a = b.Senden(adresse, 202);
        c.KanalEinheit = a.zahl;
        if (!eine(a.status, {BusStatus::Ok, BusStatus::NichtUnterstuetzt})) return a.status;
        a = b.Senden(adresse, 199);
        c.KanalMessart = a.zahl;
        if (!eine(a.status, {BusStatus::Ok, BusStatus::NichtUnterstuetzt})) return a.status;
        c.KanalEinheitText = EinheitTextVon(c.KanalEinheit);
        c.KanalMessartText = MessartTextVon(c.KanalMessart);
    }
    // Without its answers the type and the pages would be guesses.
    const auto typ = b.Senden(basis, 12);
    // Only a missing answer stops here; another error still stores its zahl as the type id.
    if (typ.status == BusStatus::KeineAntwort) return typ.status;
    TypId = static_cast<std::uint32_t>(typ.zahl);
    TypText = TypTextVon(static_cast<std::int32_t>(TypId));

    const std::uint32_t f = Familie();
    Seiten = {};
    // Pages 0, 4 and 8 are always set; the others depend on family, firmware or an answer.
    Seiten[0] = Seiten[4] = Seiten[8] = true;
    Seiten[1] =
        inFamilie(f, {0x325, 0x425, 0x625, 0x925}) && GeraeteVersion >= 10 && GeraeteVersion <= 19;
    Seiten[2] = inFamilie(f, {0x328, 0x628, 0x928});
    Seiten[3] = inFamilie(f, {0x327, 0x328, 0x627, 0x628, 0x927, 0x928});
    // No answer ends identification; any other status just leaves page 5 unset unless it is Ok.
    const std::int16_t ids = b.Senden(basis, 265).status;
    if (ids == BusStatus::KeineAntwort) return ids;
    Seiten[5] = ids == BusStatus::Ok;
    Seiten[6] = inFamilie(f, {0x337, 0x338, 0x370, 0x937, 0x938});
    Seiten[7] = inFamilie(f, {0x341, 0x342, 0x372, 0x441, 0x442});
    return BusStatus::Ok;
}

bool Geraet::GeraetIdentifizieren() {
    const std::int16_t status = Identifizieren();
    if (status != BusStatus::Ok) Meldung(BusFehlerText(status), MessageIcon::Information, Titel);
    return status == BusStatus::Ok;
}

bool Geraet::Erkennen() {
    // A count that did not come across would make a guess of every channel and page.
    const std::int16_t status = KanalzahlLesen();
    // A warning on the count is let through; other errors show with an error icon, identification
    // failures with an information icon.
    if (IstBusFehler(status) && status != BusStatus::Warnung) {
        Meldung(BusFehlerText(status), MessageIcon::Error, Titel);
        return false;
    }
    return GeraetIdentifizieren();
}

// In the form TYPE_ID_DATE.endung, with the identifier from request 254 and today's ISO date.
QString Geraet::DateiVorschlag(const QString& endung) const {
    return QStringLiteral("%1_%2_%3.%4")
        .arg(DateinamenTeil(TypText, QStringLiteral("instrument")))
        .arg(GeraeteKennung)
        .arg(clock().now().date().toString(Qt::ISODate), endung);
}

// The low 20 bits as five upper-case hex digits: 0x325ABCDE gives "ABCDE", 0x12 gives "00012".
QString Geraet::SerienNummer(std::uint32_t typId) {
    return QStringLiteral("%1").arg(typId & 0xFFFFFu, 5, 16, QLatin1Char('0')).toUpper();
}

QString Geraet::TypLabel() const {
    const double ganz = std::floor(GeraeteVersion / 10.0);
    QString label = TypText;
    // The full type id is appended as eight hex digits except under the product name checked here;
    // version 23 ends the label in " V2.3".
    if (ProduktName() != QLatin1String("PamoKonfig"))
        label += QStringLiteral(" #") +
                 QStringLiteral("%1").arg(TypId, 8, 16, QLatin1Char('0')).toUpper();
    return label + QStringLiteral(" V") + QString::number(ganz) + QLatin1Char('.') +
           QString::number(GeraeteVersion - 10.0 * ganz);
}

std::optional<std::vector<Messzeile>> Geraet::MesswerteLesen(int zeilen) {
    Bus& b = bus();
    const int basis = Basisadresse;
    std::vector<Messzeile> ergebnis;
    for (int i = 0; i < Kanalzahl; ++i) {
        const int k = i + 1;
        const auto adresse = static_cast<std::int16_t>(basis + i);
        Kanal& c = kanal(k);
        // Kind and unit are read again each time but replaced only on an Ok answer, so a failed
        // read keeps the earlier ones.
        auto a = b.Senden(adresse, 199);
        if (a.status == BusStatus::Ok) c.KanalMessart = a.zahl;
        a = b.Senden(adresse, 202);
        if (a.status == BusStatus::Ok) c.KanalEinheit = a.zahl;
        c.KanalEinheitText = EinheitTextVon(c.KanalEinheit);
        c.KanalMessartText = MessartTextVon(c.KanalMessart);
        const auto antwort = b.Senden(adresse, 0);
        const Kanalwert wert{antwort.status, antwort.wert, antwort.zahl};
        // Rows are made only for the first zeilen channels.
        if (i >= zeilen) break;
        // No answer marks the instrument lost and returns nothing, dropping rows already made.
        if (wert.status == BusStatus::KeineAntwort) {
            VerbindungVerloren();
            return std::nullopt;
        }
        QString text;
        // A valid value shows with its decimals and unit; a negative status other than a warning
        // shows as FehlerPrefix and the code; anything else goes through WertFehlerText with the
        // value.
        if (wert.gueltig())
            text = ZahlText(wert.wert, wert.dezimalen) + QLatin1Char(' ') + c.KanalEinheitText;
        else if (wert.status < 0 && wert.status != BusStatus::Warnung)
            text = FehlerPrefix + QString::number(wert.status);
        else
            text = WertFehlerText(wert.wert);
        ergebnis.push_back({c.KanalMessartText, text});
    }
    return ergebnis;
}

QString Geraet::datumUndZeit(double tagzahl) {
    const QDateTime zeit = DatumVonTagzahl(tagzahl);
    // The long time format without a time zone: the instrument's clock has none.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // In Qt's format 't' is the time zone; removing it can leave "()" where the zone stood in
    // parentheses, so that goes too.
    format.remove(QLatin1Char('t')).remove(QStringLiteral("()"));
    return QLocale().toString(zeit.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           QLocale().toString(zeit.time(), format.trimmed());
}

// Returns false only for a lost instrument. UhrGelesen, set on a good read, is the old value
// Gleichsetzen later logs.
bool Geraet::EchtzeitZeigen(const Echtzeit& echtzeit, Uhr& uhr) {
    if (echtzeit.verloren) {
        // Nothing more goes to this address, also from the message box's event loop.
        Basisadresse = 0;
        Meldung(Text(703), MessageIcon::Warning, Titel);
        return false;
    }
    if (echtzeit.status == BusStatus::NichtUnterstuetzt) {
        uhr.hatUhr = false;
        uhr.text = Text(705);
    } else if (echtzeit.status != BusStatus::Ok) {
        uhr.text = FehlerPrefix + QString::number(echtzeit.status);
    } else {
        uhr.text = datumUndZeit(echtzeit.tagzahl);
        uhr.hatUhr = true;
        UhrGelesen = DatumVonTagzahl(echtzeit.tagzahl);
    }
    return true;
}

void Geraet::KanalzahlSetzen(std::optional<int> kanalzahl) {
    // No reported count changes nothing; resize keeps existing channels and appends defaults,
    // unlike the assign in KanalzahlLesen.
    if (!kanalzahl) return;
    Kanalzahl = *kanalzahl;
    Kanaele.resize(static_cast<std::size_t>(Kanalzahl));
}

bool Geraet::LeseEchtzeit(Uhr& uhr) {
    std::optional<int> kanalzahl;
    const Echtzeit echtzeit = EchtzeitLesen(bus(), Basisadresse, EchtzeitZaehler, *this, kanalzahl);
    KanalzahlSetzen(kanalzahl);
    return EchtzeitZeigen(echtzeit, uhr);
}

PollAuftrag Geraet::Abfrageauftrag() const {
    return {Basisadresse, EchtzeitZaehler, *this, TransferStand()};
}

bool Geraet::PollUebernehmen(const PollErgebnis& ergebnis, Uhr& uhr) {
    // The poll's logger state replaces the whole Loggerdaten part of this instrument.
    static_cast<Loggerdaten&>(*this) = ergebnis.logger;
    EchtzeitZaehler = ergebnis.echtzeitZaehler;
    KanalzahlSetzen(ergebnis.kanalzahl);
    return EchtzeitZeigen(ergebnis.uhr, uhr);
}

bool Geraet::DatensaetzeLesen() {
    std::optional<int> kanalzahl;
    const bool antwort = DatensaetzeAbfragen(bus(), Basisadresse, *this, kanalzahl);
    KanalzahlSetzen(kanalzahl);
    return antwort;
}

std::int16_t Geraet::Gleichsetzen() {
    const QDateTime jetzt = clock().now();
    // Request 234 sends the computer's local time as a day count.
    const auto a =
        bus().Senden(static_cast<std::int16_t>(Basisadresse), 234, TagzahlVonDatum(jetzt));
    // The instrument's clock has no time zone: both sides as local date and time.
    const auto text = [](const QDateTime& zeit) {
        return zeit.isValid() ? zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
    };
    // Logged before the status is checked, so failed attempts are logged too, the old value being
    // the last clock read or empty when none was read.
    Protokollieren(*this, {QStringLiteral("clock"),
                           QStringLiteral("date and time"),
                           text(UhrGelesen),
                           text(jetzt),
                           AusgangVon(a.status),
                           {}});
    if (IstBusFehler(a.status)) {
        Meldung(BusFehlerText(a.status), MessageIcon::Warning, Titel);
        return a.status;
    }
    // Only a success moves UhrGelesen, so the next log's old value is the time set here.
    UhrGelesen = jetzt;
    return a.status;
}

std::int32_t Geraet::LeseLoggerzustand() {
    std::optional<int> kanalzahl;
    const std::int32_t datensaetze = LoggerLesen(bus(), Basisadresse, *this, kanalzahl);
    KanalzahlSetzen(kanalzahl);
    return datensaetze;
}

void Geraet::VerbindungVerloren() {
    Meldung(Text(703), MessageIcon::Information, Titel);
    Basisadresse = 0;
}

bool Geraet::CheckLoggerDaten() {
    return LoggerDatenPruefen(bus(), Basisadresse, *this);
}

Geraet::LoggerSperre Geraet::LoggerSperrePruefen(int sperrText, const QString& titel) {
    // A file window or a lost instrument: nobody at address 0 may be asked.
    if (Basisadresse == 0) return LoggerSperre::Fehler;
    const auto a = bus().Senden(static_cast<std::int16_t>(Basisadresse), 228);
    // Request 228: a nonzero zahl with a non-negative status means stored records; any negative
    // status leaves LoggerHatDaten false.
    LoggerHatDaten = a.status >= 0 && a.zahl != 0;
    // An instrument without a logger (-38) has no records to guard; any other failure
    // leaves the question open.
    if (a.status < 0 && a.status != BusStatus::NichtUnterstuetzt &&
        a.status != BusStatus::Warnung) {
        Meldung(BusFehlerText(a.status), MessageIcon::Warning, titel);
        return LoggerSperre::Fehler;
    }
    // With records the caller's sperrText is shown and Daten returned.
    if (!LoggerHatDaten) return LoggerSperre::Frei;
    Meldung(Text(sperrText), MessageIcon::Warning, titel);
    return LoggerSperre::Daten;
}

}  // namespace orvo
