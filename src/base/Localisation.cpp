#include "base/Localisation.h"

namespace orvo {

QString Text(int offset) {
    return TextVonId(SprachBasis + offset);
}

QString TextVonId(int id) {
    return texts::lookup(id).value_or(QString());
}

QString MindestensText(int anzahl) {
    const QLatin1Char blank(' ');
    QString text = Text(743);
    const QString rest = Text(744);
    if (!text.endsWith(blank)) text += blank;
    text += QString::number(anzahl);
    if (!rest.startsWith(blank)) text += blank;
    return text + rest;
}

void SpracheAnwenden(int sprachBasis) {
    SprachBasis = sprachBasis;
    DllSprachOffset = SprachBasis <= texts::GermanBase ? 0 : 4096;
    FehlerPrefix = Text(702) + QLatin1Char(' ');
}

int SprachBasisVonKuerzel(const QString& kuerzel) {
    if (kuerzel == QLatin1String("DEU")) return texts::GermanBase;
    if (kuerzel == QLatin1String("CZH")) return texts::CzechBase;
    return texts::EnglishBase;
}

QString KuerzelVonSprachBasis(int sprachBasis) {
    switch (sprachBasis) {
        case texts::GermanBase:
            return QStringLiteral("DEU");
        case texts::CzechBase:
            return QStringLiteral("CZH");
        default:
            return QStringLiteral("ENG");
    }
}

}  // namespace orvo
