#pragma once
// A whole instrument's settings in one JSON document: each part as its page shows it, the
// file it is kept in, and the differences between two of them.
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvo {

constexpr int SicherungsFormat = 1;

// The parts of a backup, in the order a restore writes them (see BackupTransfer.h for the
// corrections).
enum class Teil {
    Identitaet,
    Kanaele,
    Korrekturen,
    Alarm,
    RtKurve,
    Feuchtekurven,
    Material,
    Druck,
    LoggerIds,
    PhIntervall,
    PhHistorie,
};
inline constexpr Teil AlleTeile[] = {Teil::Identitaet,  Teil::Kanaele,   Teil::Korrekturen,
                                     Teil::Alarm,       Teil::RtKurve,   Teil::Feuchtekurven,
                                     Teil::Material,    Teil::Druck,     Teil::LoggerIds,
                                     Teil::PhIntervall, Teil::PhHistorie};

// The part's key in the document ("identity", "alarm", ...).
QString TeilName(Teil teil);
// The part's name in the program's language, for people; a key no part has stays as it is.
QString TeilText(Teil teil);
QString TeilText(const QString& name);
// Parts that describe the instrument or its records: shown, compared, never written.
bool NurLesbar(Teil teil);

class Sicherung {
  public:
    Sicherung();
    // The document of a file as it was, with keys this program does not know.
    explicit Sicherung(QJsonObject dokument) : dokument_(std::move(dokument)) {}

    std::optional<QJsonObject> teil(Teil t) const;
    void setzen(Teil t, const QJsonObject& inhalt);
    // The type id of the identity part (0 without one) and its family (top 12 bits).
    std::uint32_t TypId() const;
    std::uint32_t Familie() const { return TypId() >> 20; }
    const QJsonObject& dokument() const { return dokument_; }

  private:
    QJsonObject dokument_;
};

// The file: indented JSON, written whole or not at all. Empty, or why it failed.
QString SicherungSpeichern(const Sicherung& s, const QString& pfad);
// Nothing, with the reason in `fehler`, for a file that cannot be read, is no JSON object or
// has another "format" than 1.
std::optional<Sicherung> SicherungLaden(const QString& pfad, QString* fehler);
// The same for a file's content.
std::optional<Sicherung> SicherungAusText(const QByteArray& inhalt, QString* fehler);

// One value that differs: the part, the item ("channel 2.min", "points.3.resistance"), and
// both values as text ("-" where one side has nothing).
struct Unterschied {
    QString teil;
    QString eintrag;
    QString links;
    QString rechts;
    bool operator==(const Unterschied&) const = default;
};
// Every differing value of the known parts, part by part in their order; a part only one
// side has is one line with an empty item.
std::vector<Unterschied> Vergleichen(const Sicherung& links, const Sicherung& rechts);
// The same for one part's contents.
std::vector<Unterschied> TeilVergleichen(Teil teil, const std::optional<QJsonObject>& links,
                                         const std::optional<QJsonObject>& rechts);

}  // namespace orvo
