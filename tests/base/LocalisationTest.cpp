// The language of a run: text block, bus library offset and error prefix.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <utility>

#include "TestSupport.h"
#include "base/Localisation.h"

namespace orvo {
namespace {

class Localisation : public ::testing::Test {
  protected:
    test::ServiceFixture services;
};

// One row per language: its text base, bus library offset, error prefix, short name, and texts
// expected from the table and from Qt.
struct LanguageCase {
    int base;
    int dllOffset;
    const char* prefix;
    const char* invalidNumber;  // text 714
    const char* kuerzel;
    const char* qtYes;   // Qt's own button text
    const char* qtCopy;  // and an entry of an edit box's context menu
};

constexpr LanguageCase languages[] = {
    {texts::GermanBase, 0, "Fehler ", "Falsche Zahleneingabe!", "DEU", "&Ja", "&Kopieren"},
    {texts::EnglishBase, 4096, "Error ", "Invalid number!", "ENG", "&Yes", "&Copy"},
    {texts::CzechBase, 4096, "Chyba ", "Neplatné číslo!", "CZH", "&Ano", "&Kopírovat"},
};

TEST_F(Localisation, ApplyingALanguageSetsBaseLibraryOffsetPrefixAndQtsOwnTexts) {
    // Start from a language different from each case, so nothing passes by leftover state.
    for (const LanguageCase& c : languages) {
        // German starts from Czech and every other language starts from German, so each expected
        // value must be set by the second call.
        SpracheAnwenden(c.base == texts::GermanBase ? texts::CzechBase : texts::GermanBase);
        SpracheAnwenden(c.base);
        EXPECT_EQ(SprachBasis, c.base);
        EXPECT_EQ(DllSprachOffset, c.dllOffset) << c.base;
        EXPECT_EQ(FehlerPrefix, QString::fromUtf8(c.prefix)) << c.base;
        EXPECT_EQ(Text(714), QString::fromUtf8(c.invalidNumber)) << c.base;
        // Offset 0 holds the product name, which is the same in every block.
        EXPECT_EQ(Text(0), QStringLiteral("OrvoKonfig")) << c.base;
        EXPECT_EQ(KuerzelVonSprachBasis(c.base), QLatin1String(c.kuerzel));
        // Looking up Qt's own contexts checks that applying the language also installs Qt's
        // translations for it.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.qtYes))
            << c.base;
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QString::fromUtf8(c.qtCopy))
            << c.base;
    }
}

TEST_F(Localisation, TextOfAMissingOffsetIsEmpty) {
    SpracheAnwenden(texts::GermanBase);
    // Offsets 10 and 995 are absent from the table, so their text is empty, and asking for them
    // does not throw.
    EXPECT_TRUE(Text(10).isEmpty());
    EXPECT_TRUE(Text(995).isEmpty());
}

// MindestensText puts a blank between the number and text 743, which has none at its end, and
// relies on the leading blank of text 744 after the number.
TEST_F(Localisation, AtLeastMessageHasOneBlankOnEachSideOfTheNumber) {
    // Text 743 ends without a blank and text 744 starts with one, in every language.
    const struct {
        int base;
        int anzahl;
        const char* text;
    } cases[] = {
        {texts::GermanBase, 2, "Mindestens 2 Referenzwerte sind erforderlich"},
        {texts::EnglishBase, 3, "at least 3 reference values are necessary"},
        {texts::CzechBase, 5, "Počet referenčních hodnot musí být alespoň 5 pro zvolený výpočet"},
    };
    for (const auto& c : cases) {
        SpracheAnwenden(c.base);
        EXPECT_EQ(MindestensText(c.anzahl), QString::fromUtf8(c.text)) << c.base;
    }
}

TEST_F(Localisation, TextVonIdIgnoresTheLanguage) {
    SpracheAnwenden(texts::CzechBase);
    // Absolute ids reach any block whatever language is applied, so the German and English prompts
    // come back while Czech is active.
    EXPECT_EQ(TextVonId(1799), QStringLiteral("Bitte wählen Sie die Sprache:"));
    EXPECT_EQ(TextVonId(2799), QStringLiteral("Please choose language:"));
    EXPECT_EQ(TextVonId(1), QStringLiteral("english / englisch / anglicky"));
}

TEST(LocalisationKuerzel, StoredLanguageNameGivesItsBase) {
    // An unknown or empty short name falls back to the English base.
    const std::pair<const char*, int> cases[] = {
        {"DEU", texts::GermanBase},   {"ENG", texts::EnglishBase}, {"CZH", texts::CzechBase},
        {"NONE", texts::EnglishBase}, {"xyz", texts::EnglishBase}, {"", texts::EnglishBase},
    };
    for (const auto& [kuerzel, base] : cases)
        EXPECT_EQ(SprachBasisVonKuerzel(QString::fromLatin1(kuerzel)), base) << kuerzel;
}

}  // namespace
}  // namespace orvo
