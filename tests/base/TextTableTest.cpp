// The compiled text table: three complete language blocks that agree in everything the
// program relies on (offsets, joining blanks, access keys, placeholders, filter patterns).
#include <gtest/gtest.h>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "base/texts/TextTable.h"

namespace {

using texts::CzechBase;
using texts::EnglishBase;
using texts::GermanBase;

struct Language {
    int base;
    const char* name;
};

// English is the reference block, and these two blocks are each compared against it.
constexpr Language otherLanguages[] = {{GermanBase, "German"}, {CzechBase, "Czech"}};
constexpr Language allLanguages[] = {
    {GermanBase, "German"}, {EnglishBase, "English"}, {CzechBase, "Czech"}};

// A missing entry comes back as an empty QString, so this helper cannot tell missing from empty;
// the tests that need absence call lookup directly.
QString entry(int base, int offset) {
    return texts::lookup(base + offset).value_or(QString());
}

// Access-key marks of a text: single "&" and doubled "&&".
struct Ampersands {
    int single = 0;
    int doubled = 0;
};

// A "&&" pair counts once as doubled and its second sign is skipped. For example, "&&&" gives one
// doubled and one single, "E&xit" gives one single, and "Pamo && Kelt" gives one doubled.
Ampersands countAmpersands(const QString& text) {
    Ampersands n;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) continue;
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            ++n.doubled;
            ++i;
        } else {
            ++n.single;
        }
    }
    return n;
}

// English has 330 offsets from 0 to 994, the other blocks list exactly the same offsets, and every
// offset resolves in every block.
TEST(TextTable, AllBlocksHoldTheSame330AscendingOffsets) {
    const QList<int> english = texts::offsets(EnglishBase);
    ASSERT_EQ(english.size(), 330);
    EXPECT_EQ(english.front(), 0);
    EXPECT_EQ(english.back(), 994);
    // Requiring each offset to be strictly greater than the one before also rules out an offset
    // listed twice.
    for (qsizetype i = 1; i < english.size(); ++i)
        EXPECT_LT(english.at(i - 1), english.at(i)) << "offset listed twice: " << english.at(i);
    for (const Language& l : otherLanguages) EXPECT_EQ(texts::offsets(l.base), english) << l.name;
    for (const Language& l : allLanguages)
        for (int offset : english)
            EXPECT_TRUE(texts::lookup(l.base + offset).has_value()) << l.name << " " << offset;
}

// Each offset must fall inside one of these closed ranges, so an offset placed in a gap such as 38
// to 99 fails.
TEST(TextTable, OffsetsLieInTheRangesOfTheirKind) {
    // Window titles, menus, tool tips, filters, logger modes, pressure page, messages,
    // dialog texts, labels, about box.
    const std::pair<int, int> ranges[] = {{0, 37},    {100, 219}, {300, 392}, {401, 408},
                                          {450, 454}, {600, 640}, {700, 793}, {799, 891},
                                          {900, 987}, {991, 994}};
    for (int offset : texts::offsets(EnglishBase)) {
        const bool inside = std::any_of(std::begin(ranges), std::end(ranges), [&](auto r) {
            return offset >= r.first && offset <= r.second;
        });
        EXPECT_TRUE(inside) << offset;
    }
}

TEST(TextTable, NoEntryIsEmptyUnlessTheEnglishOneIsBlank) {
    // Offset 992 is the one entry whose English text is a single blank; blank English entries are
    // not checked in the other blocks.
    EXPECT_EQ(entry(EnglishBase, 992), QStringLiteral(" "));
    for (int offset : texts::offsets(EnglishBase)) {
        const QString english = entry(EnglishBase, offset);
        EXPECT_FALSE(english.isEmpty()) << offset;
        if (english.trimmed().isEmpty()) continue;
        for (const Language& l : otherLanguages)
            EXPECT_FALSE(entry(l.base, offset).trimmed().isEmpty()) << l.name << " " << offset;
    }
}

TEST(TextTable, ProductNameIsTheSameInAllLanguages) {
    for (const Language& l : allLanguages)
        EXPECT_EQ(entry(l.base, 0), QStringLiteral("OrvoKonfig")) << l.name;
}

// These texts are joined to neighbouring text. Each English one starts or ends with a blank, and
// the other blocks must match it at both ends, so no join loses or doubles a blank.
TEST(TextTable, JoinedTextsKeepTheirBlanksInEveryLanguage) {
    for (int offset : {33, 35, 733, 744, 754, 960, 961, 992, 993}) {
        const QString english = entry(EnglishBase, offset);
        ASSERT_FALSE(english.isEmpty()) << offset;
        EXPECT_TRUE(english.startsWith(QLatin1Char(' ')) || english.endsWith(QLatin1Char(' ')))
            << offset;
        for (const Language& l : otherLanguages) {
            const QString other = entry(l.base, offset);
            ASSERT_FALSE(other.isEmpty()) << l.name << " " << offset;
            EXPECT_EQ(other.startsWith(QLatin1Char(' ')), english.startsWith(QLatin1Char(' ')))
                << l.name << " " << offset;
            EXPECT_EQ(other.endsWith(QLatin1Char(' ')), english.endsWith(QLatin1Char(' ')))
                << l.name << " " << offset;
        }
    }
}

TEST(TextTable, AccessKeysAgreeAcrossLanguages) {
    int withKey = 0;
    for (int offset : texts::offsets(EnglishBase)) {
        const Ampersands english = countAmpersands(entry(EnglishBase, offset));
        // Only English texts with exactly one single "&" require one in the other blocks, while
        // the count of "&&" pairs must match for every offset.
        if (english.single == 1) ++withKey;
        for (const Language& l : otherLanguages) {
            const Ampersands other = countAmpersands(entry(l.base, offset));
            if (english.single == 1) {
                EXPECT_EQ(other.single, 1) << l.name << " " << offset;
            }
            EXPECT_EQ(other.doubled, english.doubled) << l.name << " " << offset;
        }
    }
    // The menus carry access keys, so the rule above has something to check.
    EXPECT_GT(withKey, 0);
}

// Offset 757 carries %u twice and %w once in every language; both placeholders must survive
// translation unchanged.
TEST(TextTable, MoistureUnitSymbolsStayAsTheyAre) {
    for (const Language& l : allLanguages) {
        const QString text = entry(l.base, 757);
        EXPECT_EQ(text.count(QStringLiteral("%u")), 2) << l.name;
        EXPECT_EQ(text.count(QStringLiteral("%w")), 1) << l.name;
    }
}

TEST(TextTable, FileFiltersKeepTheirPatterns) {
    // A filter alternates description and pattern fields separated by "|", and this lambda keeps
    // the odd fields; for offset 402 that gives "*.prn" and "*.*".
    const auto patterns = [](const QString& filter) {
        const QStringList fields = filter.split(QLatin1Char('|'));
        QStringList result;
        for (qsizetype i = 1; i < fields.size(); i += 2) result.append(fields.at(i));
        return result;
    };
    int filters = 0;
    for (int offset : texts::offsets(EnglishBase)) {
        // Only offsets 402 to 408 are checked as filters; each needs an even number of at least
        // four fields, must end with "*.*", and must have the same patterns in every block.
        if (offset < 402 || offset > 408) continue;
        ++filters;
        const QString english = entry(EnglishBase, offset);
        const QStringList fields = english.split(QLatin1Char('|'));
        EXPECT_GE(fields.size(), 4) << offset;
        EXPECT_EQ(fields.size() % 2, 0) << offset;
        EXPECT_EQ(patterns(english).last(), QStringLiteral("*.*")) << offset;
        for (const Language& l : otherLanguages) {
            const QString other = entry(l.base, offset);
            EXPECT_EQ(other.split(QLatin1Char('|')).size(), fields.size()) << l.name << offset;
            EXPECT_EQ(patterns(other), patterns(english)) << l.name << " " << offset;
        }
    }
    // Guards against an offset list with no filters in it, which would let the loop pass without
    // checking anything.
    EXPECT_GT(filters, 0);
    EXPECT_EQ(entry(EnglishBase, 402),
              QStringLiteral("Exported data (*.prn)|*.prn|all files (*.*)|*.*"));
}

struct GivenText {
    int base;
    int offset;
    const char* text;  // UTF-8
};

TEST(TextTable, GivenTextsAreExact) {
    const GivenText given[] = {
        {GermanBase, 0, "OrvoKonfig"},
        {GermanBase, 37, "Logger-Id ändern"},
        {GermanBase, 700, "Die Änderungen werden erst nach einem Neustart des Programmes aktiv!"},
        {GermanBase, 701,
         "Veraltete Version der Datei 'KORAL32.DLL'. Bitte entfernen Sie diese Datei, danach ist "
         "eine erneute Installation der Software erforderlich!"},
        {GermanBase, 702, "Fehler"},
        {GermanBase, 703, "Die Verbindung zum Messgerät wurde unterbrochen!"},
        {GermanBase, 710, "keine Messgeräte gefunden!"},
        {GermanBase, 714, "Falsche Zahleneingabe!"},
        {GermanBase, 722,
         "Die Daten sind noch nicht gespeichert, wollen Sie die Daten jetzt speichern?"},
        {GermanBase, 757,
         "Die Grundlage der Kennlinien ist Einheit %u, das Gerät ist auf %w eingestellt, ändern "
         "sie zunächst die Einheit auf %u"},
        {GermanBase, 799, "Bitte wählen Sie die Sprache:"},
        {GermanBase, 994, "für Handmessgeräte-Serie Pamo && Kelt"},
        {CzechBase, 0, "OrvoKonfig"},
        {CzechBase, 37, "Logger-Id změnit"},
        {CzechBase, 702, "Chyba"},
        {CzechBase, 799, "Prosím zvolte jazyk:"},
        {EnglishBase, 1, "Interface Configuration"},
        {EnglishBase, 2, "Address"},
        {EnglishBase, 3, "Open Instruments"},
        {EnglishBase, 4, "Print"},
        {EnglishBase, 5, "Export"},
        {EnglishBase, 6, "Save as"},
        {EnglishBase, 7, "Choose Channels"},
        {EnglishBase, 8, "Enter New Name"},
        {EnglishBase, 106, "E&xit"},
        {EnglishBase, 700,
         "The changes won't have an effect until the programm will be restarted!"},
        {EnglishBase, 702, "Error"},
        {EnglishBase, 714, "Invalid number!"},
        {EnglishBase, 722, "The loaded datas are not saved, do You want to save now?"},
    };
    for (const GivenText& g : given)
        EXPECT_EQ(entry(g.base, g.offset), QString::fromUtf8(g.text)) << g.base + g.offset;
}

// Offsets 33 and 34 are shown joined, and the blank at the end of 33 keeps the words apart.
TEST(TextTable, JoinedProgressTextReads) {
    EXPECT_EQ(entry(EnglishBase, 33) + entry(EnglishBase, 34),
              QStringLiteral("loading curve from instrument"));
}

TEST(TextTable, AbsoluteIdsOfTheLanguageDialog) {
    // Ids 0 to 2 hold the language names, and 1799, 2799 and 3799 are offset 799 of the German,
    // English and Czech blocks.
    const std::pair<int, const char*> ids[] = {
        {0, "deutsch / german / německy"},  {1, "english / englisch / anglicky"},
        {2, "Česky / czech / tschechisch"}, {1799, "Bitte wählen Sie die Sprache:"},
        {2799, "Please choose language:"},  {3799, "Prosím zvolte jazyk:"},
    };
    for (const auto& [id, text] : ids)
        EXPECT_EQ(texts::lookup(id), std::optional<QString>(QString::fromUtf8(text))) << id;
    // Nothing else lies outside the blocks or between their offsets.
    for (int id : {3, 999, 1995, 2010, 2999, 3995, 4000, -1})
        EXPECT_FALSE(texts::lookup(id).has_value()) << id;
}

}  // namespace
