#pragma once
// A run-time error with its number, as shown to the user: FehlerPrefix, number, ": ",
// description.
#include <stdexcept>

#include <QString>

namespace orvo {

class Laufzeitfehler : public std::runtime_error {
  public:
    explicit Laufzeitfehler(int nummer);
    int nummer() const { return nummer_; }
    QString beschreibung() const;
    // FehlerPrefix, the number, ": " and the description.
    QString meldung() const;

  private:
    int nummer_;
};

namespace Fehlernummer {
constexpr int Ueberlauf = 6;
constexpr int IndexAusserhalb = 9;
constexpr int DivisionDurchNull = 11;
constexpr int Typunvertraeglich = 13;
constexpr int DateiNichtGefunden = 53;
constexpr int Dateizugriff = 75;
constexpr int UngueltigerWert = 380;
}  // namespace Fehlernummer

}  // namespace orvo
