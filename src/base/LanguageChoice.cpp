#include "base/LanguageChoice.h"

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"

namespace orvo {

bool SpracheLesen() {
    const QString gespeichert = Einstellungen::Sprache();
    SprachBasis = SprachBasisVonKuerzel(gespeichert);
    return gespeichert == QLatin1String("NONE");
}

void SpracheWaehlen(int i) {
    const int neu = i == 0 ? texts::GermanBase : i == 2 ? texts::CzechBase : texts::EnglishBase;
    const int alt = SprachBasis;
    SprachBasis = neu;
    if (neu != alt || ErstStart) {
        Einstellungen::SpracheSchreiben(KuerzelVonSprachBasis(neu));
        if (!ErstStart) Meldung(Text(700), MessageIcon::Information, ProduktName());
    }
    // A running program keeps its language; at start-up the choice is in force at once.
    if (!ErstStart) SprachBasis = alt;
    ErstStart = false;
}

}  // namespace orvo
