/*
 * Keeps the language of the run. Text and TextVonId look up the text table at SprachBasis plus an
 * offset. SpracheAnwenden sets SprachBasis together with the values that follow from it: the
 * library offset, the error prefix and Qt's translator. The Kuerzel functions convert between the
 * stored three-letter code and the base, and anything unknown maps to English.
 */
#include "base/Localisation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace orvo {
namespace {

// Qt's own texts (message box buttons, the edit boxes' context menus) in the run's language.
void qtTexteAnwenden(int sprachBasis) {
    // A QPointer turns null if the translator is destroyed elsewhere, so this delete never frees
    // it twice.
    static QPointer<QTranslator> uebersetzer;
    delete uebersetzer;  // leaves the application's list by itself
    QCoreApplication* app = QCoreApplication::instance();
    const char* sprache = sprachBasis == texts::GermanBase  ? "de"
                          : sprachBasis == texts::CzechBase ? "cs"
                                                            : nullptr;
    // English installs no translator, so after the old one is deleted Qt's built-in English texts
    // remain.
    if (!app || !sprache) return;
    auto* neu = new QTranslator(app);
    // The translator is kept only when it both loads and installs; otherwise it is deleted at
    // once.
    if (neu->load(QStringLiteral("qtbase_") + QLatin1String(sprache),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(neu))
        uebersetzer = neu;
    else
        delete neu;
}

}  // namespace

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
    // Example: texts "A" and "B" with anzahl 3 give "A 3 B". Blanks the table already carries are
    // not doubled.
    if (!text.endsWith(blank)) text += blank;
    text += QString::number(anzahl);
    if (!rest.startsWith(blank)) text += blank;
    return text + rest;
}

void SpracheAnwenden(int sprachBasis) {
    SprachBasis = sprachBasis;
    // Only bases up to the German one get offset 0, so English and Czech both use 4096.
    DllSprachOffset = SprachBasis <= texts::GermanBase ? 0 : 4096;
    FehlerPrefix = Text(702) + QLatin1Char(' ');
    qtTexteAnwenden(SprachBasis);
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
