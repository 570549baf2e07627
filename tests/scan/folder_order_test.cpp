#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <numeric>
#include <set>

#include "platform/collation.h"
#include "scan/folder_order.h"

namespace {

using Paths = std::vector<std::string>;

// Builds a folder list from paths below the start folder, parents before children.
lw::FolderList listOf(const std::string& start, const Paths& paths)
{
    lw::FolderList folders(start);
    std::map<std::string, std::uint32_t> index {{"", 0}};
    for (const std::string& path : paths) {
        const auto slash = path.rfind('/');
        const std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
        index[path] = folders.add(index.at(parent), path.substr(slash == std::string::npos ? 0 : slash + 1), 0, index.size());
    }
    return folders;
}

// The order by whole paths: each path's collation key, compared as bytes; equal keys keep
// the list's order.
Paths byWholePathKeys(const lw::FolderList& folders, const std::string& locale)
{
    const lw::Collation collation(locale, lw::Collation::Case::Sensitive);
    std::vector<std::uint32_t> order(folders.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < folders.size(); ++i)
        keys.push_back(collation.sortKey(folders.path(i)));
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return keys[a] < keys[b]; });
    Paths paths;
    for (const auto i : order)
        paths.push_back(folders.path(i));
    return paths;
}

Paths sorted(const lw::FolderList& folders, const std::string& locale, std::size_t wholeKeyBudget)
{
    Paths paths;
    for (const auto i : lw::sortFolders(folders, locale, {}, wholeKeyBudget))
        paths.push_back(folders.path(i));
    return paths;
}

TEST(FolderOrder, IsTheOrderOfWholePaths)
{
    const std::string longName(300, 'n');
    // Punctuation against the separator, case and accents against later letters, names
    // that collate alike, ignorable characters, invalid bytes, and paths too long for
    // the kept key beginnings. Whole keys kept for every folder, for none, and for some
    // (the long paths' keys then meet kept beginnings shorter than themselves).
    const Paths paths = {"apple", "Banana", "a-b", "a", "a/b", "a/b/c", "a b", "A", "A/z", "a/Z", "é", "e", "E", "E/x", "e/x",
                         "x\x01", "x", "x\x01/y", "x/y", "bad\xff", "bad\xfe", longName, longName + "/" + longName,
                         longName + "/" + longName + "/" + longName, longName + "/" + longName + "/" + longName + "/" + longName,
                         longName + "/" + longName + "/" + longName + "/" + longName + "/a",
                         longName + "/" + longName + "/" + longName + "/" + longName + "/B",
                         longName + "/" + longName + "/" + longName + "/" + longName + "/b", longName + "x", longName + "-"};
    // Paths too long for any kept key below first names that differ in case or accent only,
    // in punctuation against the separator, where one name begins the other, or that end
    // in a Thai vowel written before its consonant: the first names settle some of these
    // comparisons, whole keys the rest.
    Paths withDeepBranches = paths;
    const std::set<std::string> known(paths.begin(), paths.end());
    for (const std::string top : {"a", "A", "a-b", "ab", "a b", "\u00e9", "e", "E", "a\u0e40", "a\u0e40\u0e01"}) {
        std::string path = top;
        if (!known.count(path))
            withDeepBranches.push_back(path);
        for (int level = 0; level < 5; ++level) {
            path += "/" + longName;
            withDeepBranches.push_back(path);
        }
    }
    for (const std::string locale : {"en_US", "de_DE", "sv_SE", "th_TH"}) {
        // The same folders in two walk orders: equal paths keep the walk's order.
        const lw::FolderList forward = listOf("/data/", withDeepBranches);
        Paths reversed = withDeepBranches;
        std::stable_sort(reversed.begin(), reversed.end(),
                         [](const std::string& a, const std::string& b) { return std::count(a.begin(), a.end(), '/') < std::count(b.begin(), b.end(), '/'); });
        std::reverse(reversed.begin(), reversed.end());
        std::stable_sort(reversed.begin(), reversed.end(),
                         [](const std::string& a, const std::string& b) { return std::count(a.begin(), a.end(), '/') < std::count(b.begin(), b.end(), '/'); });
        const lw::FolderList backward = listOf("/data/", reversed);
        for (const auto* folders : {&forward, &backward}) {
            const Paths expected = byWholePathKeys(*folders, locale);
            for (const std::size_t budget : {lw::kFolderKeyBudget, std::size_t {0}, std::size_t {1500}})
                EXPECT_EQ(sorted(*folders, locale, budget), expected) << locale << ", whole keys within " << budget << " bytes";
            EXPECT_EQ(expected.front(), "/data/");
        }
    }
}

TEST(FolderOrder, StopsWhenAsked)
{
    Paths paths;
    for (int i = 0; i < 10000; ++i)
        paths.push_back(std::to_string(i * 7919 % 10000));
    const lw::FolderList folders = listOf("/", paths);
    int asked = 0;
    EXPECT_TRUE(lw::sortFolders(folders, "en_US", [&] { return ++asked > 0; }).empty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lw::sortFolders(folders, "en_US", [] { return false; }).size(), folders.size());
}

std::chrono::nanoseconds threadTime()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(FolderOrder, TwoDeepChainsOfLongNamesAreOrderedPromptlyAndAskOftenWhetherToStop)
{
    // Paths of up to 300,000 bytes, far past any kept key. Walked chain b first: every
    // folder of chain a must move ahead of it, each after its parent.
    constexpr int kLevels = 1500;
    lw::FolderList folders("/data/");
    std::vector<std::uint32_t> chainA;
    std::vector<std::uint32_t> chainB;
    for (const char chain : {'b', 'a'}) {
        std::uint32_t parent = 0;
        for (int level = 0; level < kLevels; ++level) {
            std::string name(1, chain);
            name += std::to_string(level);
            name.resize(200, chain);
            parent = folders.add(parent, name, 0, folders.size());
            (chain == 'a' ? chainA : chainB).push_back(parent);
        }
    }
    std::vector<std::uint32_t> expected {0};
    expected.insert(expected.end(), chainA.begin(), chainA.end());
    expected.insert(expected.end(), chainB.begin(), chainB.end());
    // CPU time of this thread, so that a busy machine does not lengthen the gaps.
    std::chrono::nanoseconds longestGap {0};
    auto last = threadTime();
    const auto noteGap = [&] {
        const auto now = threadTime();
        longestGap = std::max(longestGap, now - last);
        last = now;
    };
    int asked = 0;
    const auto order = lw::sortFolders(folders, "en_US", [&] {
        noteGap();
        ++asked;
        return false;
    });
    noteGap();
    EXPECT_TRUE(order == expected) << "the chains are not ordered by path";
    EXPECT_GT(asked, 1);
    EXPECT_LT(longestGap, std::chrono::milliseconds(50)) << "between two questions whether to stop";
}

} // namespace
