#pragma once
// The compiled three-language text table: German at 1000 + offset, English at 2000 + offset,
// Czech at 3000 + offset, plus the three language names at the absolute ids 0, 1 and 2.
#include <cstddef>
#include <iterator>
#include <optional>

#include <QList>
#include <QString>

namespace texts {

struct TextEntry {
    int offset;
    const char* text;  // UTF-8
};

extern const TextEntry germanTexts[];
extern const std::size_t germanTextCount;
extern const TextEntry englishTexts[];
extern const std::size_t englishTextCount;
extern const TextEntry czechTexts[];
extern const std::size_t czechTextCount;

constexpr int GermanBase = 1000;
constexpr int EnglishBase = 2000;
constexpr int CzechBase = 3000;
// Offsets within a block run from 0 to this one.
constexpr int HighestOffset = 994;

// The text stored under an absolute id, or nothing when the table has no such entry.
std::optional<QString> lookup(int id);

// Every offset of a language block, ascending.
QList<int> offsets(int languageBase);

}  // namespace texts
