/*
 * Moves the logger-ID list between instrument, screen and .lid files. Lesen takes the count and
 * the length, pulls every ID in one string transfer, and keeps each ID twice: as a list entry
 * "NNN: id" and in imGeraet_ as what the instrument is known to hold. Aendern edits entries, and
 * Schreiben sends a begin state, a write-enable, every ID's words at running word indices and an
 * end state, then updates imGeraet_ per ID. bestaetigt and Ungeschrieben compare entries with
 * imGeraet_. DateiSpeichern and DateiLaden write and read a header, the count, the length and the
 * entries, quoted by LidDateiZeile and split again by LidDateiItems.
 */
#include "pages/loggerids/LoggerIds.h"

#include <QFile>
#include <QRegularExpression>

#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "bus/SubFunctions.h"
#include "journal/Journal.h"

namespace orvo {
namespace {

namespace S = SubFunktion;

constexpr int BulkFunktion = 3;
const QString DateiTitel = QStringLiteral("Logger LID Strings File");

}  // namespace

// For example, 7 and "AB" give "007: AB". The prefix is five characters long, which is what id()
// skips with mid(5).
QString LidEintrag(int nummer, const QString& id) {
    return QStringLiteral("%1: ").arg(nummer, 3, 10, QLatin1Char('0')) + id;
}

// For example, "ABCDE" with 3 gives "ABC", and "A" with 3 gives "A" and two blanks.
QString LidZuschneiden(const QString& text, int laenge) {
    return text.left(laenge).leftJustified(laenge, QLatin1Char(' '));
}

std::vector<std::int32_t> LidWoerter(const QString& id, int laenge) {
    // A negative length counts as 0 and gives no words. For length 3, g is (3 + 1) / 2 = 2.
    const auto g = static_cast<std::size_t>((std::max(laenge, 0) + 1) / 2);
    std::vector<std::int32_t> woerter(g, 0);
    if (id.trimmed().isEmpty()) return woerter;
    // toLatin1 turns characters outside Latin-1 into '?'. After the cut the byte count equals
    // laenge, so the index 2 * j is always in range.
    const QByteArray bytes = LidZuschneiden(id, laenge).toLatin1();
    for (std::size_t j = 0; j < g; ++j) {
        const auto k = static_cast<qsizetype>(2 * j);
        const auto tief = static_cast<std::uint8_t>(bytes.at(k));
        const auto hoch = k + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes.at(k + 1)) : 0;
        // For example, "ABC" with length 3 gives word 1 = 66 * 256 + 65 = 16961 ('B' high, 'A'
        // low) and word 2 = 67 ('C' with high byte 0).
        woerter[j] = hoch * 256 + tief;
    }
    return woerter;
}

QStringList LidDateiItems(const QByteArray& inhalt) {
    const QString text = QString::fromLatin1(inhalt);
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto zeilenende = [&](qsizetype k) {
        return text.at(k) == QLatin1Char('\r') || text.at(k) == QLatin1Char('\n');
    };
    while (i < n) {
        while (i < n && text.at(i) == QLatin1Char(' ')) ++i;
        QString item;
        if (i < n && text.at(i) == QLatin1Char('"')) {
            for (++i; i < n; ++i) {
                if (text.at(i) != QLatin1Char('"')) {
                    item += text.at(i);
                } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    item += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Whatever follows the closing quote up to the item's end is not part of it.
            while (i < n && text.at(i) != QLatin1Char(',') && !zeilenende(i)) ++i;
        } else {
            while (i < n && text.at(i) != QLatin1Char(',') && !zeilenende(i)) item += text.at(i++);
        }
        // A CR, a LF or a CRLF each end a line. After an item, one comma or line end is consumed.
        // For example, `a,"b,c"` CRLF `d` gives "a", "b,c" and "d". An empty line gives an empty
        // item, but a comma at the very end adds no item.
        if (i < n && text.at(i) == QLatin1Char('\r')) ++i;
        if (i < n && (text.at(i) == QLatin1Char(',') || text.at(i) == QLatin1Char('\n'))) ++i;
        items << item;
    }
    return items;
}

QString LidDateiZeile(const QString& eintrag) {
    // Each of these would end the item or the line early when read.
    static const QRegularExpression trenner(QStringLiteral("[,\"\r\n]"));
    // Entries with none of these characters are written as they are. For example, `A,B` becomes
    // `"A,B"`, and `say "hi"` becomes `"say ""hi"""`.
    if (!eintrag.contains(trenner)) return eintrag;
    QString innen = eintrag;
    innen.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + innen + QLatin1Char('"');
}

bool LoggerIdSeite::Lesen() {
    const BusTransfer transfer(g_.Basisadresse);
    eintraege_.clear();
    imGeraet_.clear();
    // The list is emptied first, so every failing path leaves it empty and unreadable for edits.
    gelesen_ = schreibbar_ = false;
    // A window whose instrument is lost sends nothing.
    if (g_.Basisadresse == 0) return false;
    const auto adresse = transfer.adresse;
    // No answer is told as such; the instrument's own refusals with the page's texts.
    const auto scheitert = [this](std::int16_t status, const QString& text, MessageIcon icon) {
        if (status == BusStatus::KeineAntwort)
            Meldung(BusFehlerText(status), MessageIcon::Warning, g_.Titel);
        else
            Meldung(text, icon, g_.Titel);
        return false;
    };
    const QString probleme = QStringLiteral("Probleme mit LID-Auslesen");

    const auto anzahl = bus().Senden(adresse, 265);
    // A count below 1 fails as well, even though the bus status was Ok.
    if (anzahl.status != BusStatus::Ok || anzahl.zahl < 1)
        return scheitert(anzahl.status, Text(792), MessageIcon::Warning);
    LIDAnzahl = anzahl.zahl;
    const auto laenge = bus().Senden(adresse, 266);
    if (laenge.status != BusStatus::Ok)
        return scheitert(laenge.status, probleme, MessageIcon::None);
    LIDLaenge = laenge.zahl;
    // The transfer buffer holds StringPufferGroesse bytes; a longer list cannot be read.
    const qint64 bytes = static_cast<qint64>(LIDAnzahl) * LIDLaenge;
    if (LIDLaenge < 1 || bytes > StringPufferGroesse)
        return scheitert(BusStatus::Ok, probleme, MessageIcon::None);
    QByteArray puffer;
    std::int16_t busStatus = 0;
    auto anzahlBytes = static_cast<std::int32_t>(bytes);
    const std::int16_t status =
        bus().KLTransmitString(adresse, BulkFunktion, busStatus, puffer, anzahlBytes);
    if (status != BusStatus::Ok) return scheitert(status, probleme, MessageIcon::None);

    for (int n = 1; n <= LIDAnzahl; ++n) {
        // ID n starts at byte (n - 1) * LIDLaenge. For example, with length 8, ID 3 takes bytes 16
        // to 23. NUL bytes are shown as blanks.
        QByteArray id = puffer.mid(static_cast<qsizetype>(n - 1) * LIDLaenge, LIDLaenge);
        id.replace('\0', ' ');
        eintraege_ << LidEintrag(n, QString::fromLatin1(id));
        imGeraet_.emplace_back(QString::fromLatin1(id));
    }
    gelesen_ = schreibbar_ = true;
    return true;
}

bool LoggerIdSeite::bestaetigt(int i) const {
    const auto k = static_cast<std::size_t>(i);
    // False for an index past imGeraet_, for an unknown (empty) value, or for a value that differs
    // from the entry's ID.
    return k < imGeraet_.size() && imGeraet_[k] == id(i);
}

bool LoggerIdSeite::Ungeschrieben() const {
    // Nothing is reported as unwritten before a complete read.
    if (!gelesen_) return false;
    for (int i = 0; i < eintraege_.size(); ++i)
        if (!bestaetigt(i)) return true;
    return false;
}

void LoggerIdSeite::Aendern(int i, const QString& text) {
    // For example, LIDLaenge 4, i 0 and "XY" give "001: XY" followed by two blanks.
    eintraege_[i] = LidEintrag(i + 1, LidZuschneiden(text, LIDLaenge));
}

bool LoggerIdSeite::Schreiben(const std::function<void(int)>& fortschritt) {
    // Writing needs a complete read, and it is refused after a file that did not fit.
    if (!schreibbar() || g_.Basisadresse == 0) return false;
    const BusTransfer transfer(g_.Basisadresse);
    const auto adresse = transfer.adresse;
    const auto senden = [adresse](int subcode, std::int32_t zahl) {
        return bus().Senden(adresse, S::Funktion, subcode, zahl).status;
    };
    // The same state subcode first switches the instrument to logger-ID mode and, at the end, back
    // to normal.
    const int ende = S::Schreibend + S::Zustand;
    // What was sent is no longer known to be at the instrument until the end is confirmed.
    std::vector<bool> gesendet(eintraege_.size(), false);
    // The change log gets every ID that differs from what the instrument was known to hold.
    const auto vorher = imGeraet_;
    const auto protokollieren = [&](const auto& ausgang) {
        const auto ohneFuellung = [](QString text) {
            while (text.endsWith(QLatin1Char(' '))) text.chop(1);
            return text;
        };
        // Only IDs that differ from the instrument's last known value are logged, with trailing
        // blanks removed from both sides.
        for (std::size_t i = 0; i < vorher.size(); ++i) {
            const QString neu = id(static_cast<int>(i));
            if (vorher[i] == neu) continue;
            Protokollieren(g_,
                           {QStringLiteral("loggerIds"),
                            QStringLiteral("ids.%1").arg(i),
                            ohneFuellung(vorher[i].value_or(QString())),
                            ohneFuellung(neu),
                            ausgang(i),
                            {}},
                           adresse);
        }
    };
    // At any of the four points, every changed ID is logged as failed and the status is shown with
    // the point's number. The instrument is asked back to its normal state, and each ID whose
    // words had started loses its known value.
    const auto fehlerpunkt = [&](int punkt, std::int16_t status) {
        protokollieren([](std::size_t) { return Ausgang::Gescheitert; });
        Meldung(QStringLiteral("Fehler %1 bei ErrPoint %2").arg(status).arg(punkt),
                MessageIcon::Error, QStringLiteral("LID_speichern"));
        senden(ende, S::ZustandNormal);
        for (std::size_t i = 0; i < gesendet.size(); ++i)
            if (gesendet[i]) imGeraet_[i].reset();
        return false;
    };

    std::int16_t status = senden(ende, S::ZustandLoggerIds);
    if (status < 0) return fehlerpunkt(1, status);
    status = senden(S::Schreibend + S::SchreibFreigabe, S::SchreibFreigabeWert);
    if (status < 0) return fehlerpunkt(2, status);
    QStringList abgelehnt;
    std::vector<bool> genommen(eintraege_.size(), true);
    // The word index runs on across IDs. For example, with LIDLaenge 5 there are 3 words per ID:
    // ID 1 uses indices 1 to 3, ID 2 uses 4 to 6.
    int w = 1;
    for (int i = 1; i <= eintraege_.size(); ++i) {
        const std::vector<std::int32_t> woerter = LidWoerter(id(i - 1), LIDLaenge);
        // The ID is marked before its first word, so a failure in the middle of it also makes its
        // value unknown.
        gesendet[static_cast<std::size_t>(i - 1)] = true;
        for (std::size_t j = 1; j <= woerter.size(); ++j, ++w) {
            status = senden(S::Schreibend + w, woerter[j - 1]);
            // An instrument that stopped answering takes none of the words that follow.
            if (status == BusStatus::KeineAntwort) return fehlerpunkt(3, status);
            // Other refusals skip only this word. The ID counts as not taken, and the loop goes
            // on.
            if (status < 0) {
                abgelehnt << QStringLiteral("Fehler %1 bei %2 , %3").arg(status).arg(i).arg(j);
                genommen[static_cast<std::size_t>(i - 1)] = false;
            }
        }
        // For example, ID 3 of 12 gives 25, and the last ID always gives 100.
        if (fortschritt) fortschritt(i * 100 / static_cast<int>(eintraege_.size()));
    }
    status = senden(ende, S::ZustandNormal);
    if (status < 0) return fehlerpunkt(4, status);
    protokollieren([&genommen](std::size_t i) {
        return genommen[i] ? Ausgang::Bestaetigt : Ausgang::Verweigert;
    });
    // Taken IDs become known. Any ID with a refused word becomes unknown, so Ungeschrieben stays
    // true for it.
    for (std::size_t i = 0; i < genommen.size(); ++i) {
        if (genommen[i])
            imGeraet_[i] = id(static_cast<int>(i));
        else
            imGeraet_[i].reset();
    }
    if (!abgelehnt.isEmpty())
        Meldung(abgelehnt.join(QLatin1Char('\n')), MessageIcon::None, g_.Titel);
    // True only when no word at all was refused. Refusals were shown together in one message.
    return abgelehnt.isEmpty();
}

int LoggerIdSeite::DateiSpeichern(const QString& pfad) const {
    QStringList zeilen = DateiKopf(DateiTitel);
    // The count and the length follow the header so that DateiLaden can check them against the
    // instrument.
    zeilen << ZahlFeld(LIDAnzahl) << ZahlFeld(LIDLaenge);
    for (const QString& e : eintraege_) zeilen << LidDateiZeile(e);
    return TextDateiSchreiben(pfad, zeilen);
}

LidDateiErgebnis LoggerIdSeite::DateiLaden(const QString& pfad) {
    QFile datei(pfad);
    // A file that exists but cannot be opened is an access error; any other failure to open is
    // reported as not found.
    if (!datei.open(QIODevice::ReadOnly)) {
        const int nummer =
            datei.exists() ? Fehlernummer::Dateizugriff : Fehlernummer::DateiNichtGefunden;
        Meldung(Laufzeitfehler(nummer).meldung(), MessageIcon::Error, Text(21));
        return LidDateiErgebnis::Fehler;
    }
    const QByteArray inhalt = datei.readAll();
    // An empty file gives no message and leaves the list as it was.
    if (inhalt.isEmpty()) return LidDateiErgebnis::Leer;
    const QStringList items = LidDateiItems(inhalt);
    const auto formatfehler = [this] {
        schreibbar_ = false;
        Meldung(Text(724), MessageIcon::Warning, g_.Titel);
        return LidDateiErgebnis::Formatfehler;
    };
    // The title may stand anywhere among the items; the count and the length must be the two items
    // after it.
    qsizetype k = items.indexOf(DateiTitel);
    if (k < 0 || k + 2 >= items.size()) return formatfehler();
    bool okAnzahl = false, okLaenge = false;
    const int anzahl = items.at(k + 1).trimmed().toInt(&okAnzahl);
    const int laenge = items.at(k + 2).trimmed().toInt(&okLaenge);
    // The file must match the instrument's count and length exactly.
    if (!okAnzahl || !okLaenge || anzahl != LIDAnzahl || laenge != LIDLaenge) return formatfehler();
    k += 3;
    eintraege_.clear();
    bool fehlerhaft = false;
    for (int i = 1; i <= anzahl && k < items.size(); ++i, ++k) {
        // Each item is cut or filled to the prefix plus the ID length, and must begin with its own
        // number. For example, the third item must begin with "003: ".
        const QString eintrag = LidZuschneiden(items.at(k), LIDLaenge + 5);
        if (!eintrag.startsWith(LidEintrag(i, QString()))) fehlerhaft = true;
        eintraege_ << eintrag;
    }
    // Fewer items than the count is a format error; items beyond the count are ignored.
    if (fehlerhaft || eintraege_.size() < anzahl) return formatfehler();
    // gelesen_ is left unchanged, so a loaded file can be written only after a complete read.
    schreibbar_ = true;
    return LidDateiErgebnis::Geladen;
}

}  // namespace orvo
