/*
 * Writes and reads the change journal as JSON Lines. JournalZeile and JournalEintragLesen turn one
 * entry into a compact JSON object and back. JournalDatei appends lines to the current file under
 * a mutex, moves the file aside into numbered files once a line would take it past its size limit,
 * and eintraege reads all of them back oldest first. One JournalDatei per run sits in a service
 * slot, built on first use for the standard data folder unless another is installed.
 * Protokollieren fills an entry from an instrument and a change and appends it there.
 */
#include "journal/Journal.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/Service.h"
#include "bus/Bus.h"
#include "instrument/Instrument.h"

namespace orvo {
namespace {

// Indexed by the Ausgang value, so the order must match the enum's.
const char* const AusgangNamen[] = {"acknowledged", "refused", "failed"};

// ISO 8601 with the offset from UTC, in whatever time zone the clock gives the time.
QString ZeitText(const QDateTime& zeit) {
    // Converting to a fixed offset keeps the instant but makes the text carry the offset, so the
    // time reads back as the same instant in any time zone.
    return zeit.toOffsetFromUtc(zeit.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

ServiceSlot<JournalDatei>& slot() {
    // Built on first access for the standard folder; installJournal can replace it.
    static ServiceSlot<JournalDatei> s(
        [] { return std::make_unique<JournalDatei>(JournalStandardOrdner()); });
    return s;
}

}  // namespace

QString BenutzerName() {
    // USER is tried first; an empty value counts as unset, and with neither set the name is empty.
    for (const char* name : {"USER", "USERNAME"})
        if (const QString wert = qEnvironmentVariable(name); !wert.isEmpty()) return wert;
    return {};
}

QString AusgangName(Ausgang ausgang) {
    return QLatin1String(AusgangNamen[static_cast<int>(ausgang)]);
}

std::optional<Ausgang> AusgangVonName(const QString& name) {
    // Three, the entries of AusgangNamen; an unknown word gives no outcome, which makes
    // JournalEintragLesen drop the line.
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(AusgangNamen[i])) return static_cast<Ausgang>(i);
    return std::nullopt;
}

Ausgang AusgangVon(std::int16_t status) {
    // Checked before IstBusFehler, so a range refusal is always Verweigert, whatever that function
    // says of it.
    if (status == BusStatus::Bereich) return Ausgang::Verweigert;
    return IstBusFehler(status) ? Ausgang::Gescheitert : Ausgang::Bestaetigt;
}

QByteArray JournalZeile(const JournalEintrag& e) {
    const QJsonObject o{{QStringLiteral("time"), ZeitText(e.zeit)},
                        {QStringLiteral("version"), e.version},
                        {QStringLiteral("user"), e.benutzer},
                        {QStringLiteral("type"), e.typ},
                        {QStringLiteral("typeId"), e.typId},
                        {QStringLiteral("serial"), e.serie},
                        {QStringLiteral("address"), e.adresse},
                        {QStringLiteral("part"), e.teil},
                        {QStringLiteral("key"), e.schluessel},
                        {QStringLiteral("before"), e.vorher},
                        {QStringLiteral("sent"), e.gesendet},
                        {QStringLiteral("outcome"), AusgangName(e.ausgang)},
                        {QStringLiteral("kept"), e.behalten}};
    // Compact output has no line breaks, so one entry stays one line; anhaengen adds the line end.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<JournalEintrag> JournalEintragLesen(const QByteArray& zeile) {
    const QJsonDocument d = QJsonDocument::fromJson(zeile);
    if (!d.isObject()) return std::nullopt;
    const QJsonObject o = d.object();
    const auto text = [&o](const char* name) { return o.value(QLatin1String(name)).toString(); };
    JournalEintrag e;
    e.zeit = QDateTime::fromString(text("time"), Qt::ISODateWithMs);
    const auto ausgang = AusgangVonName(text("outcome"));
    // Time and outcome are the only required fields; any other missing key reads as empty text or
    // address 0.
    if (!e.zeit.isValid() || !ausgang) return std::nullopt;
    e.version = text("version");
    e.benutzer = text("user");
    e.typ = text("type");
    e.typId = text("typeId");
    e.serie = o.value(QStringLiteral("serial")).toString();
    e.adresse = o.value(QStringLiteral("address")).toInt();
    e.teil = text("part");
    e.schluessel = text("key");
    e.vorher = text("before");
    e.gesendet = text("sent");
    e.ausgang = *ausgang;
    e.behalten = text("kept");
    return e;
}

JournalDatei::JournalDatei(QString ordner, qint64 groesse, int alte)
    : ordner_(std::move(ordner)), groesse_(groesse), alte_(alte) {}

QString JournalDatei::pfad(int alt) const {
    return QDir(ordner_).filePath(alt == 0 ? QStringLiteral("changes.jsonl")
                                           : QStringLiteral("changes.%1.jsonl").arg(alt));
}

void JournalDatei::weiterschieben() {
    // The last kept file is deleted, then each is renamed one up from the highest down, so no
    // rename meets an existing target; with alte_ 4, .3 goes to .4 and so on, and the current file
    // becomes .1.
    QFile::remove(pfad(alte_));
    for (int i = alte_ - 1; i >= 0; --i) QFile::rename(pfad(i), pfad(i + 1));
}

bool JournalDatei::schreiben(const QByteArray& zeile, QString& fehler) {
    const QFileInfo jetzt(pfad());
    // The folder is only created when the current file is missing.
    if (!jetzt.exists() && !QDir().mkpath(ordner_)) {
        fehler = FehlerBeschreibung(76);
        return false;
    }
    // Rotation is decided before the write: with the default 2 MiB (2,097,152 bytes), a
    // 2,097,100-byte file and a 60-byte line give 2,097,160, over the limit, so the line starts a
    // fresh file.
    if (jetzt.exists() && jetzt.size() + zeile.size() > groesse_) weiterschieben();
    QFile datei(pfad());
    // Append and flush: an entry is in the file when the write returns, and a second program
    // appending at the same time does not overwrite it.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append) ||
        datei.write(zeile) != zeile.size() || !datei.flush()) {
        fehler = datei.errorString();
        return false;
    }
    return true;
}

bool JournalDatei::anhaengen(const JournalEintrag& e) {
    QString fehler;
    bool ok = false;
    {
        const std::lock_guard lock(mutex_);
        // The lock covers rotation and write together, so appends from several threads neither
        // interleave nor rotate twice.
        ok = schreiben(JournalZeile(e) + '\n', fehler);
        // After the first failure, later ones return false without a warning.
        if (ok || gemeldet_) return ok;
        gemeldet_ = true;
    }
    // The warning is given after the lock is released, so it does not hold up other appends.
    Meldung(EigenerTextVon(EigenerText::JournalUnschreibbar).arg(pfad(), fehler),
            MessageIcon::Warning, {});
    return false;
}

std::vector<JournalEintrag> JournalDatei::eintraege() const {
    const std::lock_guard lock(mutex_);
    std::vector<JournalEintrag> liste;
    // From the oldest moved-aside file to the current one, so entries come out in write order;
    // files that cannot be opened are skipped.
    for (int i = alte_; i >= 0; --i) {
        QFile datei(pfad(i));
        if (!datei.open(QIODevice::ReadOnly)) continue;
        while (!datei.atEnd())
            if (auto e = JournalEintragLesen(datei.readLine().trimmed())) liste.push_back(*e);
    }
    return liste;
}

JournalDatei& journal() {
    return slot().get();
}

std::unique_ptr<JournalDatei> installJournal(std::unique_ptr<JournalDatei> next) {
    return slot().install(std::move(next));
}

QString JournalStandardOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void Protokollieren(const Geraet& g, const Aenderung& a, int adresse) {
    JournalEintrag e;
    e.zeit = clock().now();
    e.version = ProgrammVersionText();
    e.benutzer = BenutzerName();
    e.typ = g.TypText;
    // TypId as eight upper-case hex digits, 0x1A2B giving 00001A2B.
    e.typId = QStringLiteral("%1").arg(g.TypId, 8, 16, QLatin1Char('0')).toUpper();
    e.serie = Geraet::SerienNummer(g.TypId);
    // 0 means the instrument's own base address.
    e.adresse = adresse != 0 ? adresse : g.Basisadresse;
    e.teil = a.teil;
    e.schluessel = a.schluessel;
    e.vorher = a.vorher;
    e.gesendet = a.gesendet;
    e.ausgang = a.ausgang;
    e.behalten = a.behalten;
    // A failed append is not passed on to the caller; anhaengen warns once.
    journal().anhaengen(e);
}

}  // namespace orvo
