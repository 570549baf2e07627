#include "scan/folder_order.h"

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
//
// What the kept beginnings leave open is mostly settled by the first names below the
// folder the two paths share: the primary level is compared over the whole text before any
// other, so where the primary weights of those names differ before either name ends, that
// difference decides. Each folder keeps its name's primary weights, made once with the
// folder's other keys; keys of whole paths are made in a comparison only where the names
// alone cannot tell (one name's weights begin the other's).
constexpr std::size_t kKeyPrefix = 40;
constexpr std::size_t kLongestKeyedPath = 1024;
// Comparisons of kept keys take well under a microsecond: a check every few hundred costs
// nothing and keeps Cancel immediate. One that makes keys of long paths is a check itself.
constexpr unsigned kComparisonsPerStopCheck = 256;
constexpr std::uint32_t kFoldersPerStopCheck = 64;
// Sort key bytes below this one separate the levels and end the key.
constexpr char kLevelSeparator = '\x01';

struct KeptKey {
    std::uint32_t start = 0; // in the comparison's key store
    std::uint32_t length = 0;
    bool keyed = false;    // no key for paths longer than kLongestKeyedPath
    bool complete = false; // the whole key is kept
    bool nameCounts = false; // the name has a weight of its own: it is not all ignorable characters
    std::uint32_t nameStart = 0; // the primary weights of the name alone, in the name store
    std::uint32_t nameLength = 0;
};

struct Abandoned {};

class FolderComparison {
public:
    FolderComparison(const FolderList& folders, const std::string& collationLocale, std::size_t wholeKeyBudget,
                     const std::function<bool()>& stopRequested)
        : folders_(folders)
        , collation_(collationLocale, Collation::Case::Sensitive)
        , emptyKey_(collation_.sortKey({}))
        , stopRequested_(stopRequested)
    {
        separatorCounts_ = collation_.sortKey("/") != emptyKey_;
        keys_.resize(folders.size());
        std::vector<std::size_t> pathLength(folders.size(), 0);
        std::size_t wholeKeyBytes = 0;
        for (std::uint32_t i = 0; i < folders.size(); ++i) {
            const DirectoryRecord& folder = folders[i];
            KeptKey& key = keys_[i];
            if (i != 0 && i % kFoldersPerStopCheck == 0)
                checkStop();
            if (i != 0) {
                const std::string nameKey = collation_.sortKey(folder.Name);
                key.nameCounts = nameKey != emptyKey_;
                const std::size_t primaryLength = std::min(nameKey.find(kLevelSeparator), nameKey.size());
                key.nameStart = static_cast<std::uint32_t>(nameStore_.size());
                key.nameLength = static_cast<std::uint32_t>(primaryLength);
                nameStore_.append(nameKey, 0, primaryLength);
            }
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
        if (++comparisons_ == kComparisonsPerStopCheck) {
            comparisons_ = 0;
            checkStop();
        }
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
        if (const int byNames = compareNamePrimaries(x, y); byNames != 0)
            return byNames;
        checkStop();
        const std::uint32_t common = folders_[x].Parent;
        const std::string keyA = collation_.sortKey(folders_.pathBelow(common, a));
        const std::string keyB = collation_.sortKey(folders_.pathBelow(common, b));
        return keyA.compare(keyB);
    }

    // Below or above zero where the primary weights of the two names differ before either
    // ends; zero where they cannot tell.
    int compareNamePrimaries(std::uint32_t x, std::uint32_t y) const
    {
        const std::string_view nx(nameStore_.data() + keys_[x].nameStart, keys_[x].nameLength);
        const std::string_view ny(nameStore_.data() + keys_[y].nameStart, keys_[y].nameLength);
        const std::size_t shorter = std::min(nx.size(), ny.size());
        const auto differs = std::mismatch(nx.begin(), nx.begin() + static_cast<std::ptrdiff_t>(shorter), ny.begin()).first;
        if (differs == nx.begin() + static_cast<std::ptrdiff_t>(shorter))
            return 0;
        const std::size_t at = static_cast<std::size_t>(differs - nx.begin());
        return static_cast<unsigned char>(nx[at]) < static_cast<unsigned char>(ny[at]) ? -1 : 1;
    }

    void checkStop() const
    {
        if (stopRequested_ && stopRequested_())
            throw Abandoned {};
    }

    const FolderList& folders_;
    Collation collation_;
    std::string emptyKey_;
    const std::function<bool()>& stopRequested_;
    mutable unsigned comparisons_ = 0;
    std::string nameStore_;
    bool separatorCounts_ = true;
    std::vector<KeptKey> keys_;
    std::string store_;
};

} // namespace

std::vector<std::uint32_t> sortFolders(const FolderList& folders, const std::string& collationLocale,
                                       const std::function<bool()>& stopRequested, std::size_t wholeKeyBudget)
{
    std::vector<std::uint32_t> order(folders.size());
    std::iota(order.begin(), order.end(), 0u);
    try {
        const FolderComparison compare(folders, collationLocale, wholeKeyBudget, stopRequested);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
    } catch (const Abandoned&) {
        return {};
    }
    return order;
}

} // namespace lw
