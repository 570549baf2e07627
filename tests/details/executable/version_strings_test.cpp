/*
 * Checks that `lw::readVersionStrings` takes the right three texts from a PE file, and leaves them
 * empty when the data does not support them. Some tests read fixture files, by path or as bytes;
 * the others build a version resource as a tree of blocks, wrap it in an image and read that from
 * memory. Most results end in one comparison of company, description and version. The damage tests
 * start from bytes that read correctly and then cut or overwrite them, so a changed result can be
 * put down to that one change.
 */
#include "details/executable/version_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "details/executable/pe_test_image.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using namespace lw::test;

// The order of the members matters, because the tables fill them by position. Members left out are
// empty, so `{}` stands for a read that gives no text.
struct Expected {
    std::string company, description, version;
};

// Uses EXPECT rather than ASSERT, so one wrong text does not hide the other two. A failure is
// reported at these lines, which is why callers in a loop name their case with SCOPED_TRACE first.
void expectStrings(const lw::VersionStrings& got, const Expected& expected)
{
    EXPECT_EQ(got.CompanyName, expected.company);
    EXPECT_EQ(got.FileDescription, expected.description);
    EXPECT_EQ(got.FileVersion, expected.version);
}

lw::VersionStrings readBytes(const Bytes& bytes)
{
    const lw::MemorySource source(bytes.data(), bytes.size());
    return lw::readVersionStrings(source);
}

// A file that cannot be opened gives an empty result and no error, so callers assert that the
// result is not empty before they rely on it.
Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take every byte as it is; formatted `istream_iterator<char>` reads
    // would skip bytes that look like white space.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

fs::path fixture(const std::string& name) { return fs::path(LW_FIXTURES_DIR) / "pe" / name; }

// The texts that Python's pefile reads from each fixture, with the table chosen by the first
// Translation pair as found in the raw bytes (see the fixture README).
const struct FixtureCase {
    // Relative to the "pe" fixture folder, and also the label shown when a case fails.
    const char* file;
    Expected expected;
} kFixtures[] = {
    {"translations32.dll", {"Beispiel GmbH", "Beispielbibliothek", "2.1.0.7"}},
    {"translations64.dll", {"Beispiel GmbH", "Beispielbibliothek", "2.1.0.7"}},
    {"no_translation.exe", {"Fallback Corp", "Tool without translation", "5.0.0.0"}},
    {"missing_file_version.dll", {"Partial Inc", "Library without a version string", ""}},
    {"empty_description.dll", {"Quiet Software", "", "4.2"}},
    {"non_ascii.exe", {"Müller & Söhne", "Größenprüfung 文件工具 😀", "3.0 ✓"}},
    {"plain_text.EXE", {"", "", ""}},
};

TEST(VersionStrings, FixturesGiveTheTextsPefileReports)
{
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        expectStrings(lw::readVersionStrings(fixture(c.file).string()), c.expected);
    }
}

TEST(VersionStrings, FilesThatHoldNoPeImageGiveEmptyTexts)
{
    TempTree tree;
    tree.file("empty.dll");
    // The zeros also fill the header offset at 0x3C, so the PE header would have to be at offset
    // 0. There the bytes are "MZ" and not "PE", and the signature check has to reject them.
    tree.file("stub.exe", std::string("MZ") + std::string(200, '\0'));
    for (const char* name : {"empty.dll", "stub.exe"}) {
        SCOPED_TRACE(name);
        expectStrings(lw::readVersionStrings(tree.path(name)), {});
    }
}

// However a file is cut short, every text read from it is the one the whole file gives, or
// empty: never a cut-off text, and never a text from another table chosen because the
// Translation value was cut away.
TEST(VersionStrings, ACutOffFileGivesNoTextThatDiffersFromTheWholeFile)
{
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        const Bytes whole = readFile(fixture(c.file));
        ASSERT_FALSE(whole.empty());
        // Tries each length from 0 up to one byte short of the file; the uncut file is covered by
        // the fixture test above. Only the length given to the source changes, the buffer stays
        // the same.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const lw::MemorySource source(whole.data(), length);
            const lw::VersionStrings got = lw::readVersionStrings(source);
            // A text that is empty in the whole file has to be empty at every cut too. For
            // empty_description.dll both halves of the description check then demand the same
            // thing.
            const bool consistent = (got.CompanyName.empty() || got.CompanyName == c.expected.company) &&
                                    (got.FileDescription.empty() || got.FileDescription == c.expected.description) &&
                                    (got.FileVersion.empty() || got.FileVersion == c.expected.version);
            // ASSERT ends the test at the first bad length, where EXPECT could repeat nearly the
            // same failure for thousands of cuts.
            ASSERT_TRUE(consistent) << "cut at " << length << ": " << got.CompanyName << " / " << got.FileDescription << " / " << got.FileVersion;
        }
    }
}

// Passes reads on to the bytes, failing the test when a read hands over no buffer at all:
// the data pointer of an empty buffer is null, and copying into it is undefined.
class NullBufferCheckingSource final : public lw::ByteSource {
public:
    explicit NullBufferCheckingSource(const Bytes& bytes) : bytes_(bytes.data(), bytes.size()) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        // The check comes before the count is looked at, so even a read of zero bytes into a null
        // buffer fails the test. ADD_FAILURE lets the function go on and return a value, which the
        // fatal macros cannot do in a function that is not void.
        if (buffer == nullptr)
            ADD_FAILURE() << "read of " << count << " bytes at " << offset << " into no buffer";
        // Returning 0 keeps the null pointer away from the real source, so the run goes on and
        // reports the failure.
        return buffer == nullptr ? 0 : bytes_.readAt(offset, buffer, count);
    }

private:
    lw::MemorySource bytes_;
};

// Inputs the fuzzer found faults with, each kept with what it must give.
TEST(VersionStrings, FuzzFindingsStayFixed)
{
    const struct {
        const char* file;
        Expected expected;
    } cases[] = {
        // A damaged image whose resource directory holds no entries.
        {"fuzz_null_read.dll", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = readFile(fixture(c.file));
        // Needed because the expected texts are empty: a fixture that could not be opened would
        // otherwise pass as well.
        ASSERT_FALSE(bytes.empty());
        expectStrings(lw::readVersionStrings(NullBufferCheckingSource(bytes)), c.expected);
    }
}

// The name joins a language and a code page as eight hex digits. The pair {0x0409, 0x04E4} in a
// Translation value therefore selects the table "040904E4".
VersionBlock stringTable(std::u16string name, std::u16string_view company, std::u16string_view description, std::u16string_view version)
{
    return container(std::move(name), {textValue(u"CompanyName", company), textValue(u"FileDescription", description), textValue(u"FileVersion", version)});
}

// Cases below change this tree by position: children[0] is StringFileInfo, with the English table
// before the German one, and children[1] is VarFileInfo. All three texts differ between the
// tables, so a result shows which table each came from.
VersionBlock englishAndGerman(std::vector<std::pair<std::uint16_t, std::uint16_t>> translation)
{
    return versionInfo({container(u"StringFileInfo", {stringTable(u"040904E4", u"Acme", u"Tool", u"1.0"),
                                                      stringTable(u"040704E4", u"Acme AG", u"Werkzeug", u"1.0 de")}),
                        container(u"VarFileInfo", {translationValue(std::move(translation))})});
}

// Stores the block tree as a single resource of type 16, the version type, with the name 1 and the
// neutral language 0.
Bytes imageWith(const VersionBlock& root, bool pe32Plus = false) { return buildPeImage(pe32Plus, {{16, 1, u"", 0, root.bytes()}}); }

// Resource compilers and linkers differ in how they fill the block headers and name the
// blocks; each of these ways is found in real files.
TEST(VersionStrings, AcceptsTheWaysToolsWriteTheResource)
{
    const struct {
        const char* name;
        // A function rather than a finished tree, so each case can change a fresh tree of its own
        // in steps.
        std::function<VersionBlock()> build;
        Expected expected;
    } cases[] = {
        {"windres layout, PE32", [] { return englishAndGerman({{0x0407, 0x04E4}, {0x0409, 0x04E4}}); }, {"Acme AG", "Werkzeug", "1.0 de"}},
        {"containers marked binary",
         [] {
             VersionBlock root = englishAndGerman({{0x0409, 0x04E4}});
             // Reaches two levels down: the two containers, then the string tables and the
             // Translation value. The strings inside the tables keep their type.
             for (VersionBlock& part : root.children) {
                 part.type = 0;
                 for (VersionBlock& table : part.children)
                     table.type = 0;
             }
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"string lengths counted in bytes",
         [] {
             VersionBlock root = englishAndGerman({{0x0409, 0x04E4}});
             for (VersionBlock& table : root.children[0].children)
                 for (VersionBlock& text : table.children)
                     text.valueLength = static_cast<std::uint16_t>(text.value.size());
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"string lengths left at zero",
         [] {
             VersionBlock root = englishAndGerman({{0x0409, 0x04E4}});
             for (VersionBlock& table : root.children[0].children)
                 for (VersionBlock& text : table.children)
                     text.valueLength = 0;
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"strings without a terminating zero, each followed at once by the next block",
         [] {
             VersionBlock root = englishAndGerman({{0x0409, 0x04E4}});
             for (VersionBlock& text : root.children[0].children[0].children) {
                 // Removes the final zero unit: "Acme" shrinks from 10 bytes to 8. The length is
                 // set after this, so it states 4 units.
                 text.value.resize(text.value.size() - 2);
                 text.valueLength = static_cast<std::uint16_t>(text.value.size() / 2);
             }
             // "Acme" and "Tool" fill their blocks to a 32-bit boundary: no padding can
             // stand in for the missing zero.
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"names in any case, table named in lower case",
         [] {
             // The pair below is written as numbers, so the name formed from it must match
             // "0c0a04b0" whatever case its hex digits have.
             return versionInfo({container(u"stringfileinfo", {container(u"0c0a04b0", {textValue(u"companyname", u"Compañía"),
                                                                                         textValue(u"FILEDESCRIPTION", u"Herramienta"),
                                                                                         textValue(u"fileVersion", u"2.0")})}),
                                 container(u"VARFILEINFO", {[] {
                                               // The helper's block gets its key replaced, which
                                               // takes a statement; the lambda called on the spot
                                               // allows that inside the initializer list.
                                               VersionBlock t = translationValue({{0x0C0A, 0x04B0}});
                                               t.key = u"TRANSLATION";
                                               return t;
                                           }()})});
         },
         {"Compañía", "Herramienta", "2.0"}},
        {"VarFileInfo before StringFileInfo",
         [] {
             // Asks for the German table on purpose. If the reader overlooked a VarFileInfo that
             // comes first, it would fall back to 040904E4 and give "Acme".
             VersionBlock root = englishAndGerman({{0x0407, 0x04E4}});
             std::swap(root.children[0], root.children[1]);
             return root;
         },
         {"Acme AG", "Werkzeug", "1.0 de"}},
        {"a Translation value without a pair falls back to 040904E4",
         [] {
             VersionBlock root = englishAndGerman({});
             // Puts the German table first, so taking simply the first table would give "Acme AG"
             // and fail.
             std::swap(root.children[0].children[0], root.children[0].children[1]);
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"no VarFileInfo falls back to 040904E4, not to the first table",
         [] {
             VersionBlock root = englishAndGerman({});
             // VarFileInfo is the last child, so this removes it whole, while the case above keeps
             // it with an empty value.
             root.children.pop_back();
             std::swap(root.children[0].children[0], root.children[0].children[1]);
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"a table without the Translation's name gives three empty texts",
         [] { return englishAndGerman({{0x0407, 0x04B0}}); }, {"", "", ""}},
        {"a last string running past its table's length is still read",
         [] {
             VersionBlock root = englishAndGerman({{0x0409, 0x04E4}});
             VersionBlock& table = root.children[0].children[0];
             // The table states four bytes fewer than it has, but its bytes stay. "1.0" with its
             // zero takes 8 bytes, so the stated end falls inside that last value.
             table.lengthOverride = static_cast<int>(table.bytes().size()) - 4;
             return root;
         },
         {"Acme", "Tool", "1.0"}},
        {"unpaired surrogates become U+FFFD",
         [] {
             // Holds a high surrogate before a letter, a low one alone, a proper pair and a high
             // one at the very end. Only the pair joins: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
             // The "b" after 0xD800 must not be swallowed.
             const std::u16string description = {u'a', 0xD800, u'b', 0xDC00, 0xD83D, 0xDE00, 0xD83D};
             return versionInfo({container(u"StringFileInfo", {stringTable(u"040904E4", u"Acme", description, u"1.0")})});
         },
         {"Acme", "a\uFFFDb\uFFFD\U0001F600\uFFFD", "1.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionBlock root = c.build();
        // The same resource goes into a PE32 and a PE32+ image, whose optional headers differ in
        // layout, and both must give the same texts.
        expectStrings(readBytes(imageWith(root, false)), c.expected);
        expectStrings(readBytes(imageWith(root, true)), c.expected);
    }
}

TEST(VersionStrings, AResourceCutShortKeepsTheTextsThatAreWhole)
{
    // VarFileInfo comes first so that the Translation pair lies before both cuts, and only the
    // strings are affected.
    const VersionBlock root = versionInfo({container(u"VarFileInfo", {translationValue({{0x0409, 0x04E4}})}),
                                           container(u"StringFileInfo", {stringTable(u"040904E4", u"Acme", u"Tool", u"1.0")})});
    const Bytes image = imageWith(root);
    const Bytes resource = root.bytes();
    const auto resourceAt = std::search(image.begin(), image.end(), resource.begin(), resource.end()) - image.begin();
    Bytes key;
    appendUtf16(key, u"FileDescription");
    const auto descriptionAt = std::search(image.begin(), image.end(), key.begin(), key.end()) - image.begin();
    // A search without a match gives the image's size, and no offset is larger, so this also
    // proves that the resource was found.
    ASSERT_LT(resourceAt, descriptionAt);

    // Cut inside the description's value: the company survives, nothing after it does.
    const Bytes cut(image.begin(), image.begin() + descriptionAt + std::ptrdiff_t(key.size()) + 6);
    expectStrings(readBytes(cut), {"Acme", "", ""});

    // The same when it is the data entry that states too small a size.
    Bytes shortEntry = image;
    // The data entry lies 72 bytes into the resource section and its size field 4 bytes further.
    // The new size ends 20 bytes into the key, after "FileDescri", while the image itself stays
    // whole.
    putLe32(shortEntry, kTestResourceFileOffset + 72 + 4, std::uint32_t(descriptionAt + 20 - resourceAt));
    expectStrings(readBytes(shortEntry), {"Acme", "", ""});
}

Bytes versionResource(const char* company)
{
    // Widens each char to one UTF-16 unit, which is right for ASCII names only.
    std::u16string text(company, company + std::strlen(company));
    return versionInfo({container(u"StringFileInfo", {stringTable(u"040904E4", text, u"Tool", u"1.0")})}).bytes();
}

TEST(VersionStrings, ChoosesTheResourceEntryAsTheSystemLoaderWould)
{
    const struct {
        const char* name;
        // Each entry gives the type, the numeric name, the text name, the language and the data.
        // An entry with a text name, such as "VERSION", has 0 as its number.
        std::vector<TestResource> resources;
        // Each version resource in a case has its own company, so this one text tells which entry
        // was chosen.
        const char* company;
    } cases[] = {
        {"other types around the version type",
         {{3, 1, u"", 0, Bytes(40, 0xEE)}, {24, 1, u"", 0, Bytes(40, 0xEE)}, {16, 1, u"", 0, versionResource("Right")}}, "Right"},
        {"the neutral language before any other",
         {{16, 1, u"", 0x0407, versionResource("German")}, {16, 1, u"", 0, versionResource("Neutral")}}, "Neutral"},
        {"without a neutral entry, the first language present",
         {{16, 1, u"", 0x0407, versionResource("German")}, {16, 1, u"", 0x0409, versionResource("English")}}, "German"},
        {"the name 1 before any other",
         {{16, 2, u"", 0, versionResource("Two")}, {16, 1, u"", 0, versionResource("One")}}, "One"},
        {"without the name 1, the first name, even a named one",
         {{16, 0, u"VERSION", 0, versionResource("Named")}, {16, 7, u"", 0, versionResource("Seven")}}, "Named"},
        {"no version resource at all", {{3, 1, u"", 0, versionResource("Icon")}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool pe32Plus : {false, true})
            EXPECT_EQ(readBytes(buildPeImage(pe32Plus, c.resources)).CompanyName, c.company);
    }
}

// Damage at each step from the file's start to the resource data. The offsets are those of
// the image built for a single PE32 resource: headers at 0x40, the section table at 0x138,
// the resource root at 0x200, its one type entry at 0x210, the data entry at 0x248.
TEST(VersionStrings, DamagedImagesGiveEmptyTextsOrTheUndamagedOnes)
{
    const struct {
        const char* name;
        // Sums show the structure a field belongs to. The optional header starts at 0x58, its
        // directory count is at +92 and its directories at +96, 8 bytes each, so +16 is the third,
        // the resource directory. A count of 2 leaves that one out.
        std::size_t at;
        int width;
        // In a directory entry the top bit marks a subdirectory and the rest is its offset from
        // the resource root. 0x80000000 thus leads back to the root, and 0x80000000 | 48 makes the
        // language directory its own child; the search has to end in both cases.
        std::uint32_t value;
        // True where a size or count is wrong but the path to the data is intact. The reader must
        // then give all three texts, not merely avoid wrong ones.
        bool stillRead;
    } cases[] = {
        {"header offset past the end", 0x3C, 4, 0xFFFFFFF0, false},
        {"no PE signature", 0x40, 4, 0x00004551, false},
        {"unknown optional header", 0x58, 2, 0x0107, false},
        {"too few data directories", 0x58 + 92, 4, 2, false},
        {"resource address outside every section", 0x58 + 96 + 16, 4, 0xFFFFFFF0, false},
        {"section data past the end", 0x138 + 20, 4, 0xFFFFFF00, false},
        {"type directory that is the root again", 0x214, 4, 0x80000000, false},
        {"type directory past the section", 0x214, 4, 0xFFFFFFF0, false},
        {"language entry that is a directory", 0x200 + 48 + 16 + 4, 4, 0x80000000 | 48, false},
        {"data outside every section", 0x248, 4, 0x7FFFFFF0, false},
        {"huge data size", 0x24C, 4, 0xFFFFFFFF, true},
        {"huge entry count", 0x200 + 14, 2, 0xFFFF, true},
        {"resource directory size of zero", 0x58 + 96 + 20, 4, 0, true},
    };
    const Bytes intact = imageWith(englishAndGerman({{0x0409, 0x04E4}}));
    // Most cases expect empty texts, so an image that could not be read even before the damage
    // would let them pass for the wrong reason.
    ASSERT_EQ(readBytes(intact).CompanyName, "Acme");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that damage does not add up.
        Bytes damaged = intact;
        if (c.width == 2)
            putLe16(damaged, c.at, c.value);
        else
            putLe32(damaged, c.at, c.value);
        expectStrings(readBytes(damaged), c.stillRead ? Expected {"Acme", "Tool", "1.0"} : Expected {});
    }
}

} // namespace
