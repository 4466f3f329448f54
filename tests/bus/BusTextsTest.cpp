// Texts made from the library's answers, in both library languages.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"

using namespace orvo;

// SpracheAnwenden switches the text base globally. BusFehlerText prefixes the code in the active
// language, and a code without a text of its own, such as -99, gets "unknown error".
TEST(BusTexts, StatusTextsFollowTheLanguage) {
    test::ServiceFixture f;
    SpracheAnwenden(texts::EnglishBase);
    EXPECT_EQ(BusFehlerText(-23), QStringLiteral("Error -23: no answer from the instrument"));
    EXPECT_EQ(BusFehlerText(-99), QStringLiteral("Error -99: unknown error"));
    SpracheAnwenden(texts::GermanBase);
    EXPECT_EQ(BusFehlerText(-38), QStringLiteral("Fehler -38: Funktion nicht unterstützt"));
    SpracheAnwenden(texts::CzechBase);
    // A Czech run puts the Czech prefix before the library's English message text.
    EXPECT_TRUE(BusFehlerText(-32).startsWith(QStringLiteral("Chyba -32: wrong")))
        << "Czech uses the library's English texts";
}

// This is table-driven: each row switches the language and expects the unit, kind and value-error
// texts of that language.
TEST(BusTexts, UnitsKindsAndValueErrorsInBothLanguages) {
    test::ServiceFixture f;
    struct Fall {
        int basis;
        QString einheit1, messart16, wert20000;
    };
    const Fall faelle[] = {
        {texts::GermanBase, QStringLiteral("°C"), QStringLiteral("Materialfeuchte"),
         QStringLiteral("Messbereich überschritten")},
        {texts::EnglishBase, QStringLiteral("°C"), QStringLiteral("material moisture"),
         QStringLiteral("overrange")},
    };
    for (const Fall& fall : faelle) {
        SpracheAnwenden(fall.basis);
        EXPECT_EQ(EinheitTextVon(1), fall.einheit1);
        EXPECT_EQ(MessartTextVon(16), fall.messart16);
        EXPECT_EQ(WertFehlerText(20000), fall.wert20000);
        // 20017 has no entry in the table but must still map to a text.
        EXPECT_FALSE(WertFehlerText(20017).isEmpty()) << "any value above 19999 has a text";
        for (int code : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 71})
            EXPECT_FALSE(EinheitTextVon(code).isEmpty()) << "pressure unit " << code;
    }
}

// The library has no Czech: a Czech run names the kinds it knows from the program's own
// texts, and any other kind as the library's English does.
TEST(BusTexts, MeasuringKindsInACzechRun) {
    // The English text for kind 42 is captured first, because the Czech run must return exactly
    // that string for a kind without a Czech name.
    test::ServiceFixture f;
    SpracheAnwenden(texts::EnglishBase);
    const QString englisch42 = MessartTextVon(42);
    ASSERT_FALSE(englisch42.isEmpty());
    SpracheAnwenden(texts::CzechBase);
    const std::pair<int, QString> faelle[] = {
        {1, QStringLiteral("teplota")},
        {5, QStringLiteral("tlak")},
        {8, QStringLiteral("hodnota pH")},
        {16, QStringLiteral("vlhkost materiálu")},
        {42, englisch42},
    };
    for (const auto& [code, name] : faelle) EXPECT_EQ(MessartTextVon(code), name) << code;
    SpracheAnwenden(texts::GermanBase);
    EXPECT_EQ(MessartTextVon(1), QStringLiteral("Temperatur"));
    // This leaves the global language on English for whatever runs next in the same process.
    SpracheAnwenden(texts::EnglishBase);
}

// Ids up to 0xFFFFF give the standard name. Above that, the expected names use the id's top three
// hex digits: 0x32500123 gives 325 and 0xB1200001 gives B12.
TEST(BusTexts, TypeTextNeedsAnIdAboveTheStandardRange) {
    test::ServiceFixture f;
    EXPECT_EQ(TypTextVon(0), QStringLiteral("Orvo Std"));
    EXPECT_EQ(TypTextVon(0xFFFFF), QStringLiteral("Orvo Std"));
    EXPECT_EQ(TypTextVon(0x32500123), QStringLiteral("Orvo RT 325"));
    EXPECT_EQ(TypTextVon(static_cast<std::int32_t>(0xB1200001u)), QStringLiteral("Orvo B12"))
        << "an id with bit 31 set counts as unsigned";
}

// The version prints the high byte, then the low byte as two hex digits. 0x0214 gives 2.14, 384 =
// 0x0180 gives 1.80, 10 = 0x000A gives 0.0A, and 0x1A0F gives 1A.0F. This overload needs no
// fixture.
TEST(BusTexts, LibraryVersionText) {
    const struct {
        std::int16_t version;
        const char* text;
    } faelle[] = {
        {0x0214, "KORAL32e.DLL V2.14"},
        {384, "KORAL32e.DLL V1.80"},
        {10, "KORAL32e.DLL V0.0A"},
        {0x1A0F, "KORAL32e.DLL V1A.0F"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(DllVersionText(fall.version), QString::fromLatin1(fall.text));
    // The argument-free overload asks the installed bus, so it runs only after the fixture exists.
    test::ServiceFixture f;
    EXPECT_EQ(DllVersionText(), QStringLiteral("KORAL32e.DLL V2.14")) << "the installed bus";
}
