/*
 * Merges the three language blocks and the language names into one id-to-text hash built on first
 * use; lookup reads that hash, while offsets reads the blocks directly.
 */
#include "base/texts/TextTable.h"

#include <QHash>

namespace texts {
namespace {

// The language names, each in all three languages, for the language dialog.
constexpr TextEntry languageNames[] = {
    {0, "deutsch / german / německy"},
    {1, "english / englisch / anglicky"},
    {2, "Česky / czech / tschechisch"},
};

struct Block {
    int base;
    const TextEntry* entries;
    std::size_t count;
};

const Block* blocks() {
    static const Block all[] = {
        {GermanBase, germanTexts, germanTextCount},
        {EnglishBase, englishTexts, englishTextCount},
        {CzechBase, czechTexts, czechTextCount},
    };
    return all;
}

const QHash<int, QString>& table() {
    // Initialised once, on the first call; QHash::insert replaces an existing key, so for a
    // duplicate id the entry inserted later wins.
    static const QHash<int, QString> byId = [] {
        QHash<int, QString> ids;
        for (const auto& e : languageNames) ids.insert(e.offset, QString::fromUtf8(e.text));
        for (int b = 0; b < 3; ++b) {
            const Block& block = blocks()[b];
            for (std::size_t i = 0; i < block.count; ++i)
                ids.insert(block.base + block.entries[i].offset,
                           QString::fromUtf8(block.entries[i].text));
        }
        return ids;
    }();
    return byId;
}

}  // namespace

std::optional<QString> lookup(int id) {
    const auto it = table().constFind(id);
    if (it == table().constEnd()) return std::nullopt;
    return *it;
}

QList<int> offsets(int languageBase) {
    QList<int> result;
    for (int b = 0; b < 3; ++b) {
        const Block& block = blocks()[b];
        // A base that matches no block yields an empty list.
        if (block.base != languageBase) continue;
        for (std::size_t i = 0; i < block.count; ++i) result.append(block.entries[i].offset);
    }
    // Sorting makes the result ascending whatever order the entries are stored in.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace texts
