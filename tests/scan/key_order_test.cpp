/*
 * Holds the key ordering against std::stable_sort over the same byte strings, in both directions,
 * and checks that it gives up when told to. Both sides order indices that start as 0, 1, 2 and so
 * on, so equal keys that change places show up as a difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "scan/key_order.h"

namespace {

std::vector<std::uint32_t> ordered(const std::vector<std::string>& keys, bool descending)
{
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    const bool done = lw::orderByKeys(
        order, [&](std::uint32_t at) { return std::string_view(keys[at]); }, descending, [] { return false; });
    EXPECT_TRUE(done);
    return order;
}

// The plain stable sort of byte strings is the measure.
std::vector<std::uint32_t> reference(const std::vector<std::string>& keys, bool descending)
{
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        // Descending compares the other way instead of reversing the result, so equal keys keep
        // their index order: "b", "a", "b" gives 0, 2, 1, where a reversed ascending order would
        // give 2, 0, 1.
        return descending ? keys[a] > keys[b] : keys[a] < keys[b];
    });
    return order;
}

TEST(KeyOrder, AgreesWithAStableSortOfTheBytes)
{
    // Keys that share long beginnings, end inside and at the edge of eight-byte chunks,
    // hold zero and high bytes, and repeat.
    std::mt19937 random(20261215);
    // An array of single characters has no terminator, so sizeof is 7 and each byte listed can be
    // drawn.
    const char alphabet[] = {'\0', '\x01', 'a', 'b', '\x7f', '\x80', '\xff'};
    // The explicit length 9 keeps the zero byte at the end; without it this key would be one more
    // "abcdefgh".
    std::vector<std::string> keys = {"", "", "abcdefgh", "abcdefgh", "abcdefg", "abcdefghi", std::string("abcdefgh\0", 9),
                                     std::string(24, 'a'), std::string(23, 'a'), std::string(25, 'a')};
    for (int i = 0; i < 3000; ++i) {
        // The shared beginning is 29 bytes long, so these keys first differ past three whole
        // eight-byte chunks.
        std::string key = i % 3 == 0 ? "shared-beginning-of-many-keys" : "";
        const int length = static_cast<int>(random() % 20);
        for (int c = 0; c < length; ++c)
            key += alphabet[random() % sizeof alphabet];
        keys.push_back(key);
    }
    for (const bool descending : {false, true})
        EXPECT_EQ(ordered(keys, descending), reference(keys, descending)) << (descending ? "descending" : "ascending");
}

TEST(KeyOrder, StopsWhenAsked)
{
    std::vector<std::string> keys;
    // 7919 shares no factor with 100000, so this yields each number below 100000 once, in
    // scattered order.
    for (int i = 0; i < 100000; ++i)
        keys.push_back(std::to_string((i * 7919) % 100000));
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    int asked = 0;
    EXPECT_FALSE(lw::orderByKeys(
        order, [&](std::uint32_t at) { return std::string_view(keys[at]); }, false, [&] { return ++asked == 2; }));
    // The second question is answered with yes, and no third may follow.
    EXPECT_EQ(asked, 2);
}

} // namespace
