/*
 * Orders a folder's entries without moving them, by sorting small index records instead.
 * rankByName() has to run first, because treeOrder() uses the stored ranks to break ties and, for
 * the name column, as the whole order. treeOrder() turns the chosen column into one integer per
 * entry, so a single comparison serves all the keys.
 */
#include "ui/tree_view/tree_order.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <string_view>

namespace lw {

void rankByName(std::vector<TreeEntry>& entries)
{
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&entries](std::uint32_t a, std::uint32_t b) {
        const TreeEntry& x = entries[a];
        const TreeEntry& y = entries[b];
        const int byKey = x.nameKey.compare(y.nameKey);
        return byKey != 0 ? byKey < 0 : x.name < y.name;
    });
    // Inverts the permutation: an order of {2, 0, 1} gives entry 2 rank 0, entry 0 rank 1 and
    // entry 1 rank 2.
    for (std::uint32_t rank = 0; rank < order.size(); ++rank)
        entries[order[rank]].nameRank = rank;
}

std::vector<std::uint32_t> treeOrder(std::size_t count, const std::function<const TreeEntry&(std::size_t)>& entryAt, TreeSortKey key,
                                     bool descending)
{
    struct Record {
        std::int64_t value;
        std::uint32_t nameRank;
        std::uint32_t from;
    };
    // Texts sort by their collation keys; a folder holds few different types and attribute
    // sets, so each is replaced by its rank among them.
    std::map<std::string_view, std::int64_t> textRanks;
    // The views point into the entries themselves, so entryAt must refer to entries that stay in
    // place and unchanged during the call.
    const auto textOf = [key](const TreeEntry& entry) -> std::string_view {
        return key == TreeSortKey::Type ? std::string_view(entry.typeKey) : std::string_view(entry.attributes);
    };
    const bool byText = key == TreeSortKey::Type || key == TreeSortKey::Attributes;
    if (byText) {
        for (std::size_t i = 0; i < count; ++i)
            textRanks.emplace(textOf(entryAt(i)), 0);
        // The map iterates in ascending text order and holds duplicates once, so "A", "H", "A"
        // yield the ranks A = 0 and H = 1.
        std::int64_t rank = 0;
        for (auto& [text, value] : textRanks)
            value = rank++;
    }
    std::vector<Record> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TreeEntry& entry = entryAt(i);
        std::int64_t value = 0;
        switch (key) {
        case TreeSortKey::Name:
            break;
        case TreeSortKey::Size:
            // Sizes beyond the signed range are capped; a plain cast would make them negative and
            // sort them before empty files.
            value = static_cast<std::int64_t>(std::min<std::uint64_t>(entry.size, std::numeric_limits<std::int64_t>::max()));
            break;
        case TreeSortKey::Modified:
            value = entry.modified;
            break;
        case TreeSortKey::Created: // an unknown birth time comes first
            value = entry.created ? *entry.created : std::numeric_limits<std::int64_t>::min();
            break;
        case TreeSortKey::Accessed:
            value = entry.accessed;
            break;
        case TreeSortKey::Type:
        case TreeSortKey::Attributes:
            value = textRanks.at(textOf(entry));
            break;
        }
        records.push_back({value, entry.nameRank, static_cast<std::uint32_t>(i)});
    }
    // Descending uses its own strict comparison. Negating `less` would return true for equal
    // records, which std::sort does not allow.
    std::sort(records.begin(), records.end(), [descending](const Record& a, const Record& b) {
        const bool less = a.value != b.value ? a.value < b.value : a.nameRank < b.nameRank;
        const bool greater = a.value != b.value ? a.value > b.value : a.nameRank > b.nameRank;
        return descending ? greater : less;
    });
    std::vector<std::uint32_t> order;
    order.reserve(count);
    for (const Record& record : records)
        order.push_back(record.from);
    return order;
}

} // namespace lw
