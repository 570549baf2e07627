#include "listing/folder_order.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/collation.h"

namespace lw {
namespace {

// Every path shares the start folder, which ends in "/", and the locale comparison of two
// texts that share a beginning ending in "/" is the comparison of what follows it; so
// folders compare by their paths below the start folder, and two folders below the same
// folder by their paths below that one. Folders keep the whole keys of their paths while
// those fit in a fixed budget, so the usual tree is ordered by byte comparison alone; past
// the budget a folder keeps only the first bytes of its key, which decide most
// comparisons, and the rest are made from the names when needed. A deep tree of long
// names therefore never holds all its paths, nor their keys, at once.
constexpr std::size_t kKeyPrefix = 40;
constexpr std::size_t kLongestKeyedPath = 1024;
constexpr unsigned kComparisonsPerStopCheck = 1u << 16;

struct KeptKey {
    std::uint32_t start = 0; // in the comparison's key store
    std::uint32_t length = 0;
    bool keyed = false;    // no key for paths longer than kLongestKeyedPath
    bool complete = false; // the whole key is kept
    bool nameCounts = false; // the name has a weight of its own: it is not all ignorable characters
};

struct Abandoned {};

class FolderComparison {
public:
    FolderComparison(const FolderList& folders, const std::string& collationLocale, std::size_t wholeKeyBudget)
        : folders_(folders), collation_(collationLocale, Collation::Case::Sensitive), emptyKey_(collation_.sortKey({}))
    {
        separatorCounts_ = collation_.sortKey("/") != emptyKey_;
        keys_.resize(folders.size());
        std::vector<std::size_t> pathLength(folders.size(), 0);
        std::size_t wholeKeyBytes = 0;
        for (std::uint32_t i = 0; i < folders.size(); ++i) {
            const DirectoryRecord& folder = folders[i];
            KeptKey& key = keys_[i];
            key.nameCounts = i != 0 && collation_.sortKey(folder.Name) != emptyKey_;
            if (i != 0)
                pathLength[i] = pathLength[folder.Parent] + (folder.Parent == 0 ? 0 : 1) + folder.Name.size();
            if (pathLength[i] > kLongestKeyedPath)
                continue;
            const std::string full = collation_.sortKey(folders.pathBelow(0, i));
            const bool wholeFits = full.size() <= kKeyPrefix || wholeKeyBytes + full.size() <= wholeKeyBudget;
            if (full.size() > kKeyPrefix && wholeFits)
                wholeKeyBytes += full.size();
            key.keyed = true;
            key.complete = wholeFits;
            key.start = static_cast<std::uint32_t>(store_.size());
            key.length = static_cast<std::uint32_t>(wholeFits ? full.size() : kKeyPrefix);
            store_.append(full, 0, key.length);
        }
    }

    int operator()(std::uint32_t a, std::uint32_t b) const
    {
        const KeptKey& ka = keys_[a];
        const KeptKey& kb = keys_[b];
        if (!ka.keyed || !kb.keyed)
            return exact(a, b);
        if (const int c = std::memcmp(store_.data() + ka.start, store_.data() + kb.start, std::min(ka.length, kb.length)); c != 0)
            return c;
        if (ka.complete && kb.complete)
            return (ka.length > kb.length) - (ka.length < kb.length);
        // A whole key that is the beginning of a longer one sorts first; the longer one's
        // kept beginning must cover it to tell.
        if (ka.complete && ka.length <= kb.length)
            return -1;
        if (kb.complete && kb.length <= ka.length)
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
    std::vector<KeptKey> keys_;
    std::string store_;
};

} // namespace

std::vector<std::uint32_t> sortFolders(const FolderList& folders, const std::string& collationLocale,
                                       const std::function<bool()>& stopRequested, std::size_t wholeKeyBudget)
{
    const FolderComparison compare(folders, collationLocale, wholeKeyBudget);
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
