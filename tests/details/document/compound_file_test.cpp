/*
 * Builds compound files in memory with CompoundFileBuilder, opens them through CompoundFile and
 * compares what the streams yield with the bytes put in. One suite varies the sector size and the
 * length of the allocation table. The other patches a finished image at offsets the builder
 * reports and states how much of the two streams is still readable. A further test uses a document
 * on disk in place of a built one. Stream contents are fetched through readNamed, which looks the
 * name up and hands the stream to readAll.
 */
#include "details/document/compound_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/regular_file.h"
#include "support/compound_file_builder.h"

namespace {

using lw::test::CompoundFileBuilder;
using lw::test::putLe32;
using lw::test::putLe64;

// The allocation table entry that ends a sector chain.
constexpr std::uint32_t kEnd = 0xFFFFFFFEu;

// The same size and seed give the same bytes, so expected contents can be made again anywhere. i *
// 31 alone repeats after 256 bytes and would make all 512-byte sectors equal; i / 251 sets them
// apart. With seed 1, byte 0 is 7 and byte 512 is 9, so a sector read twice or out of order shows
// up.
std::string pattern(std::size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

// Everything the stream yields, reading in odd-sized pieces so that reads cross sectors.
std::string readAll(const lw::CompoundStream& stream)
{
    std::string out;
    char buffer[777];
    for (std::uint64_t at = 0;;) {
        const std::size_t got = stream.readAt(at, buffer, sizeof buffer);
        // Only a read of zero bytes ends the loop. A short read just moves the position on by what
        // arrived, so a stream that stops early returns the part before the break.
        if (got == 0)
            return out;
        out.append(buffer, got);
        at += got;
    }
}

// The marker for an absent stream keeps it apart from a stream that is present but yields nothing,
// which reads as "".
std::string readNamed(const lw::CompoundFile& file, std::u16string_view name)
{
    auto entry = file.findRootStream(name);
    if (!entry)
        return "<missing>";
    return readAll(file.openStream(*entry));
}

struct LayoutCase {
    const char* label;
    std::uint32_t sectorSize;
    // Padding that makes the allocation table longer without adding stream data.
    std::uint32_t unusedSectors;
};

class CompoundFileLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(CompoundFileLayouts, ReadsSmallAndLargeStreamsBack)
{
    const LayoutCase& layout = GetParam();
    CompoundFileBuilder builder(layout.sectorSize);
    builder.setUnusedSectors(layout.unusedSectors);
    const std::string tiny = "x";
    const std::string small = pattern(3000, 1);  // mini stream, many mini sectors
    const std::string large = pattern(20000, 2); // sectors of its own
    const std::string cutoff = pattern(4096, 3); // exactly at the limit: not in the mini stream
    builder.addStream(u"Tiny", tiny);
    builder.addStream(u"Small", small);
    builder.addStream(u"Large", large);
    builder.addStream(u"Cutoff", cutoff);
    builder.addStream(u"Empty", "");
    const std::string bytes = builder.build();
    if (layout.unusedSectors > 0) {
        ASSERT_GT(builder.extraTableListSectors(), 0u) << "the case must need the extra table list";
    }

    lw::MemorySource source(bytes.data(), bytes.size());
    lw::CompoundFile file(source);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.sectorSize(), layout.sectorSize);
    EXPECT_EQ(readNamed(file, u"Tiny"), tiny);
    EXPECT_EQ(readNamed(file, u"Small"), small);
    // Stored as "Large": the lookup ignores case.
    EXPECT_EQ(readNamed(file, u"LARGE"), large);
    EXPECT_EQ(readNamed(file, u"Cutoff"), cutoff);
    EXPECT_EQ(readNamed(file, u"Empty"), "");
    // A prefix of a stored name is no match, and the root entry sits in the same directory but is
    // not a stream.
    EXPECT_FALSE(file.findRootStream(u"Larg"));
    EXPECT_FALSE(file.findRootStream(u"Root Entry"));
}

// A 512-byte table sector holds 128 four-byte entries. 14000 unused sectors alone therefore need
// 110 table sectors, one more than the 109 the header has room for, which forces the extra list.
INSTANTIATE_TEST_SUITE_P(, CompoundFileLayouts,
                         testing::Values(LayoutCase{"Sectors512", 512, 0}, LayoutCase{"Sectors4096", 4096, 0},
                                         // 109 table sectors describe 13,952 sectors of 512 bytes
                                         LayoutCase{"ExtraTableList", 512, 14000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CompoundFile, ReadsTheSummaryStreamThatLibreOfficeWrote)
{
    lw::RegularFile doc(LW_FIXTURES_DIR "/doc/summary.doc");
    std::ifstream extracted(LW_FIXTURES_DIR "/doc/summary-information.bin", std::ios::binary);
    std::stringstream expected;
    expected << extracted.rdbuf();
    // Checked before the parser runs, so a fixture that cannot be opened is not mistaken for a
    // parsing failure.
    ASSERT_TRUE(doc.isOpen());
    lw::CompoundFile file(doc);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(readNamed(file, u"\u0005SummaryInformation"), expected.str());
}

// A broken structure must end in an open failure, a missing stream or a short read;
// never in a hang or a read outside the file.
struct DamageCase {
    const char* label;
    // Runs on the finished image. The builder comes along because it knows where sectors, table
    // entries and directory entries ended up.
    std::function<void(std::string& bytes, const CompoundFileBuilder& builder)> damage;
    // When false, the test stops after checking isOpen, and the two expected texts below are not
    // looked at.
    bool opens;
    std::string small; // what the 3000-byte mini stream "Small" reads as
    std::string large; // what the 20000-byte stream "Large" reads as
};

class CompoundFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(CompoundFileDamage, EndsReadsWithoutLeavingTheFile)
{
    CompoundFileBuilder builder(512);
    builder.addStream(u"Small", pattern(3000, 1));
    builder.addStream(u"Large", pattern(20000, 2));
    std::string bytes = builder.build();
    // Changes the bytes in place, so it has to come before the source is made from their address
    // and size.
    GetParam().damage(bytes, builder);

    lw::MemorySource source(bytes.data(), bytes.size());
    lw::CompoundFile file(source);
    ASSERT_EQ(file.isOpen(), GetParam().opens);
    if (!file.isOpen())
        return;
    EXPECT_EQ(readNamed(file, u"Small"), GetParam().small);
    EXPECT_EQ(readNamed(file, u"Large"), GetParam().large);
}

// Sizes and seeds must stay equal to those the test passes to addStream, because the expected
// results are cut from these two strings.
const std::string kSmall = pattern(3000, 1);
const std::string kLarge = pattern(20000, 2);

// Streams count from 0 in startSector (Small 0, Large 1), but directory entry 0 is the root, so
// Small is entry 1 and Large entry 2. Small's start is a mini sector number and goes with the mini
// table; Large's is an ordinary sector.
INSTANTIATE_TEST_SUITE_P(
    , CompoundFileDamage,
    testing::Values(
        DamageCase{"Intact", [](std::string&, const CompoundFileBuilder&) {}, true, kSmall, kLarge},
        DamageCase{"WrongSignature", [](std::string& b, const CompoundFileBuilder&) { b[0] = 'P'; }, false, "", ""},
        DamageCase{"UnknownSectorSize", [](std::string& b, const CompoundFileBuilder&) { b[30] = 10; }, false, "", ""},
        DamageCase{"HeaderOnly", [](std::string& b, const CompoundFileBuilder&) { b.resize(512); }, false, "", ""},
        DamageCase{"EmptyFile", [](std::string& b, const CompoundFileBuilder&) { b.clear(); }, false, "", ""},
        DamageCase{"CutInsideLargeStream",
                   [](std::string& b, const CompoundFileBuilder& c) { b.resize(c.sectorOffset(c.startSector(1)) + 700); },
                   // The allocation table lies at the end: with it gone, every chain stops
                   // after its first sector.
                   true, kSmall.substr(0, 512), kLarge.substr(0, 512)},
        DamageCase{"DirectoryPastTheFile", [](std::string& b, const CompoundFileBuilder&) { putLe32(b, 48, 0xFFFFFF00); },
                   false, "", ""},
        DamageCase{"LargeChainLoopsBack",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // The third sector now leads back to the first. The three sectors are
                       // delivered once, 1536 bytes, and the read stops where the chain would
                       // repeat.
                       putLe32(b, c.tableEntryOffset(c.startSector(1) + 2), c.startSector(1));
                   },
                   true, kSmall, kLarge.substr(0, 3 * 512)},
        DamageCase{"LargeChainLeavesTheFile",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // The first sector is still valid and is delivered; the step to a sector
                       // outside the file ends the read.
                       putLe32(b, c.tableEntryOffset(c.startSector(1)), 0x00FFFFFF);
                   },
                   true, kSmall, kLarge.substr(0, 512)},
        DamageCase{"LargeChainEndsEarly",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // The fifth sector becomes the last: 2560 bytes come back although the
                       // directory still claims 20000.
                       putLe32(b, c.tableEntryOffset(c.startSector(1) + 4), kEnd);
                   },
                   true, kSmall, kLarge.substr(0, 5 * 512)},
        DamageCase{"LargeStartsPastTheFile",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // Offset 116 of a directory entry holds the start sector. The entry itself
                       // stays intact, so the stream is found and reads as empty, not as missing.
                       putLe32(b, c.directoryEntryOffset(2) + 116, 0xFFFFFFF0);
                   },
                   true, kSmall, ""},
        DamageCase{"LargeClaimsHugeSize",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // 512-byte sector files keep 32 bits of size: the high half is ignored.
                       putLe64(b, c.directoryEntryOffset(2) + 120, 0x7FFFFFFF00000000ull | 20000);
                   },
                   true, kSmall, kLarge},
        DamageCase{"LargeClaims4GiB",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // With the size useless as a limit, the chain sets it. 20000 bytes fill 39
                       // sectors and 32 bytes of a fortieth, so the 480 zero bytes that pad this
                       // last sector are returned too.
                       putLe32(b, c.directoryEntryOffset(2) + 120, 0xFFFFFFF0);
                   },
                   true, kSmall, kLarge + std::string(512 - 20000 % 512, '\0')},
        DamageCase{"MiniChainLoops",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // The tenth mini sector leads back to the fourth, so ten mini sectors of 64
                       // bytes are read, 640 in all, before the chain repeats.
                       putLe32(b, c.miniTableEntryOffset(c.startSector(0) + 9), c.startSector(0) + 3);
                   },
                   true, kSmall.substr(0, 10 * 64), kLarge},
        DamageCase{"MiniChainLeavesTheMiniStream",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // Small's 3000 bytes take 47 mini sectors, so number 5000 lies far outside
                       // the mini stream and just the first 64 bytes remain.
                       putLe32(b, c.miniTableEntryOffset(c.startSector(0)), 5000);
                   },
                   true, kSmall.substr(0, 64), kLarge},
        DamageCase{"DirectoryLoopsWithoutTheStreams",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // Small's right sibling points back at itself; Large drops out of the tree.
                       putLe32(b, c.directoryEntryOffset(1) + 72, 1);
                       // Offset 68 is the left sibling; 0 leads to the root entry. A search that
                       // follows these links without noting visited entries would not end.
                       putLe32(b, c.directoryEntryOffset(1) + 68, 0);
                   },
                   true, kSmall, "<missing>"},
        DamageCase{"DirectoryChainLoops",
                   [](std::string& b, const CompoundFileBuilder& c) {
                       // A 512-byte directory sector holds four entries. The root, Small and Large
                       // are all in the first one, so both streams are still found although the
                       // chain goes round.
                       putLe32(b, c.tableEntryOffset(c.firstDirectorySector()), c.firstDirectorySector());
                   },
                   true, kSmall, kLarge},
        DamageCase{"HeaderClaimsEndlessTableList",
                   [](std::string& b, const CompoundFileBuilder&) {
                       // The counts at 44 and 72 claim over four billion sectors. Both streams
                       // must still read in full, so neither count may decide how long the reader
                       // runs or how much memory it takes.
                       putLe32(b, 44, 0xFFFFFFFF);
                       putLe32(b, 68, 0); // the list would start at the directory, and so loop
                       putLe32(b, 72, 0xFFFFFFFF);
                   },
                   true, kSmall, kLarge}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
