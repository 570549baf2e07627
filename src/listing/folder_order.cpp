#include "listing/folder_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "platform/collation.h"

namespace lw {
namespace {

// Every path shares the start folder, which ends in "/", and the locale comparison of two
// texts that share a beginning ending in "/" is the comparison of what follows it; so
// folders compare by their paths below the start folder, and two folders below the same
// folder by their paths below that one. Each folder keeps only the first bytes of its
// key, which decide most comparisons; the rest are made from the names when needed. A
// deep tree of long names therefore never holds all its paths, nor their keys, at once.
constexpr std::size_t kKeyPrefix = 40;
constexpr std::size_t kLongestKeyedPath = 1024;
constexpr unsigned kComparisonsPerStopCheck = 1u << 16;

struct KeyPrefix {
    std::array<char, kKeyPrefix> bytes;
    std::uint8_t length = 0;
    bool keyed = false;    // no prefix for paths longer than kLongestKeyedPath
    bool complete = false; // the whole key fits
    bool nameCounts = false; // the name has a weight of its own: it is not all ignorable characters
};

struct Abandoned {};

class FolderComparison {
public:
    FolderComparison(const FolderList& folders, const std::string& collationLocale)
        : folders_(folders), collation_(collationLocale, Collation::Case::Sensitive), emptyKey_(collation_.sortKey({}))
    {
        separatorCounts_ = collation_.sortKey("/") != emptyKey_;
        keys_.resize(folders.size());
        std::vector<std::size_t> pathLength(folders.size(), 0);
        for (std::uint32_t i = 0; i < folders.size(); ++i) {
            const DirectoryRecord& folder = folders[i];
            KeyPrefix& key = keys_[i];
            key.nameCounts = i != 0 && collation_.sortKey(folder.Name) != emptyKey_;
            if (i != 0)
                pathLength[i] = pathLength[folder.Parent] + (folder.Parent == 0 ? 0 : 1) + folder.Name.size();
            if (pathLength[i] > kLongestKeyedPath)
                continue;
            const std::string full = collation_.sortKey(folders.pathBelow(0, i));
            key.keyed = true;
            key.complete = full.size() <= kKeyPrefix;
            key.length = static_cast<std::uint8_t>(std::min(full.size(), kKeyPrefix));
            std::memcpy(key.bytes.data(), full.data(), key.length);
        }
    }

    int operator()(std::uint32_t a, std::uint32_t b) const
    {
        const KeyPrefix& ka = keys_[a];
        const KeyPrefix& kb = keys_[b];
        if (!ka.keyed || !kb.keyed)
            return exact(a, b);
        if (const int c = std::memcmp(ka.bytes.data(), kb.bytes.data(), std::min(ka.length, kb.length)); c != 0)
            return c;
        if (ka.complete && kb.complete)
            return (ka.length > kb.length) - (ka.length < kb.length);
        // A whole key that is the beginning of a longer one sorts first.
        if (ka.complete)
            return -1;
        if (kb.complete)
            return 1;
        return exact(a, b);
    }

private:
    int exact(std::uint32_t a, std::uint32_t b) const
    {
        std::uint32_t x = a;
        std::uint32_t y = b;
        bool aCounts = false;
        bool bCounts = false;
        while (folders_[x].Depth > folders_[y].Depth) {
            aCounts |= keys_[x].nameCounts;
            x = folders_[x].Parent;
        }
        while (folders_[y].Depth > folders_[x].Depth) {
            bCounts |= keys_[y].nameCounts;
            y = folders_[y].Parent;
        }
        if (x == y) {
            // One lies below the other: it sorts after, unless all it adds is ignorable.
            const auto adds = [this](bool counts, std::uint32_t from, std::uint32_t to) {
                return counts || (separatorCounts_ && folders_[from].Depth > folders_[to].Depth + 1);
            };
            if (a == b)
                return 0;
            if (x == b)
                return adds(aCounts, a, b) ? 1 : 0;
            return adds(bCounts, b, a) ? -1 : 0;
        }
        while (folders_[x].Parent != folders_[y].Parent) {
            x = folders_[x].Parent;
            y = folders_[y].Parent;
        }
        const std::uint32_t common = folders_[x].Parent;
        const std::string keyA = collation_.sortKey(folders_.pathBelow(common, a));
        const std::string keyB = collation_.sortKey(folders_.pathBelow(common, b));
        return keyA.compare(keyB);
    }

    const FolderList& folders_;
    Collation collation_;
    std::string emptyKey_;
    bool separatorCounts_ = true;
    std::vector<KeyPrefix> keys_;
};

} // namespace

std::vector<std::uint32_t> sortFolders(const FolderList& folders, const std::string& collationLocale,
                                       const std::function<bool()>& stopRequested)
{
    const FolderComparison compare(folders, collationLocale);
    std::vector<std::uint32_t> order(folders.size());
    std::iota(order.begin(), order.end(), 0u);
    unsigned comparisons = 0;
    try {
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (++comparisons == kComparisonsPerStopCheck) {
                comparisons = 0;
                if (stopRequested && stopRequested())
                    throw Abandoned {};
            }
            return compare(a, b) < 0;
        });
    } catch (const Abandoned&) {
        return {};
    }
    return order;
}

} // namespace lw
