#include "scan/key_order.h"

#include <algorithm>

namespace lw {
namespace {

// A comparison of two chunks takes nanoseconds: a check every few thousand keeps Cancel
// immediate at no cost worth measuring.
constexpr unsigned kComparisonsPerStopCheck = 1u << 12;
constexpr std::size_t kChunk = 8;
// An item whose key goes on past the chunk: it is told apart from its equals by the next one.
constexpr std::uint8_t kGoesOn = kChunk + 1;

struct Abandoned {};

// The keys are compared eight bytes at a time, as numbers held side by side with the item
// numbers: a huge folder's sort then runs through one small array instead of chasing
// every key through memory at each comparison.
struct Item {
    std::uint64_t chunk;  // the key's bytes from the current depth, big-endian, zeros past its end
    std::uint8_t rest;    // key bytes within the chunk, or kGoesOn
    std::uint32_t number;
};

class KeyOrder {
public:
    KeyOrder(const std::function<std::string_view(std::uint32_t)>& keyOf, bool descending, const std::function<bool()>& stopRequested)
        : keyOf_(keyOf), descending_(descending), stopRequested_(stopRequested)
    {
    }

    // Orders the items, which agree on their keys' first `depth` bytes.
    void order(Item* begin, Item* end, std::size_t depth)
    {
        // Keys that agree far into their bytes are loaded again at every depth: the loads
        // count as comparisons do.
        for (Item* item = begin; item != end; ++item) {
            load(*item, depth);
            count();
        }
        const bool allAlike = std::all_of(begin, end, [&](const Item& item) { return same(item, *begin); });
        if (!allAlike) {
            std::stable_sort(begin, end, [this](const Item& a, const Item& b) {
                count();
                if (a.chunk != b.chunk)
                    return descending_ ? a.chunk > b.chunk : a.chunk < b.chunk;
                // A key that ends sooner is the beginning of the other and sorts first.
                return descending_ ? a.rest > b.rest : a.rest < b.rest;
            });
        }
        // Runs that agree on this chunk and go on are told apart further on.
        for (Item* run = begin; run != end;) {
            Item* after = run + 1;
            while (after != end && same(*after, *run))
                ++after;
            if (after - run > 1 && run->rest == kGoesOn)
                order(run, after, depth + kChunk);
            run = after;
        }
    }

private:
    void load(Item& item, std::size_t depth) const
    {
        const std::string_view key = keyOf_(item.number);
        const std::size_t left = key.size() > depth ? key.size() - depth : 0;
        const std::size_t take = std::min(left, kChunk);
        std::uint64_t chunk = 0;
        for (std::size_t i = 0; i < kChunk; ++i)
            chunk = chunk << 8 | (i < take ? static_cast<unsigned char>(key[depth + i]) : 0u);
        item.chunk = chunk;
        item.rest = left > kChunk ? kGoesOn : static_cast<std::uint8_t>(left);
    }

    static bool same(const Item& a, const Item& b) { return a.chunk == b.chunk && a.rest == b.rest; }

    void count()
    {
        if (++comparisons_ == kComparisonsPerStopCheck) {
            comparisons_ = 0;
            if (stopRequested_ && stopRequested_())
                throw Abandoned {};
        }
    }

    const std::function<std::string_view(std::uint32_t)>& keyOf_;
    bool descending_;
    const std::function<bool()>& stopRequested_;
    unsigned comparisons_ = 0;
};

} // namespace

bool orderByKeys(std::vector<std::uint32_t>& order, const std::function<std::string_view(std::uint32_t)>& keyOf,
                 bool descending, const std::function<bool()>& stopRequested)
{
    std::vector<Item> items(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        items[i].number = order[i];
    try {
        KeyOrder(keyOf, descending, stopRequested).order(items.data(), items.data() + items.size(), 0);
    } catch (const Abandoned&) {
        return false;
    }
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = items[i].number;
    return true;
}

} // namespace lw
