/*
 * Compresses the same page-like text on several threads and compares the results, to show that the
 * faster setting belongs to the thread that asked for it. Every call asks zlib for its default
 * level, so a difference in size can only come from that setting. Both results are inflated again
 * and must give back the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <zlib.h>

#include "print/pdf_compression.h"

namespace {

// What a page's content stream looks like: text placed glyph by glyph.
std::string pageContent()
{
    // The numbers cycle through 37 and 53 values, so the text has many repeats at varying
    // distances and compression levels have something to differ on.
    std::string content;
    for (int glyph = 0; glyph < 20000; ++glyph)
        content += std::to_string(28 + glyph % 37) + ".8906250 0 Td <00" + std::to_string(10 + glyph % 53) + "> Tj\n";
    return content;
}

// Deflated as Qt's PDF writer deflates a page: at the default level.
std::string deflatedAtDefaultLevel(const std::string& input)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    // With room for the worst case, a single deflate call with Z_FINISH can reach the end of the
    // stream.
    std::string output(deflateBound(&stream, input.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

std::string inflated(const std::string& input, std::size_t size)
{
    std::string output(size, '\0');
    uLongf length = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(output.data()), &length, reinterpret_cast<const Bytef*>(input.data()), input.size()),
              Z_OK);
    output.resize(length);
    return output;
}

TEST(PdfCompression, FasterOnlyOnTheThreadThatAskedAndStillLossless)
{
    const std::string content = pageContent();
    std::string elsewhere;
    std::thread([&] { elsewhere = deflatedAtDefaultLevel(content); }).join();
    std::string faster;
    std::thread([&] {
        lw::compressPdfFasterOnThisThread();
        faster = deflatedAtDefaultLevel(content);
    }).join();

    // This runs on the main thread after the faster thread has ended, so a setting that leaked out
    // of it would show here.
    EXPECT_EQ(deflatedAtDefaultLevel(content), elsewhere) << "threads that did not ask keep zlib's default";
    EXPECT_NE(faster.size(), elsewhere.size()) << "the faster level was not used";
    EXPECT_EQ(inflated(faster, content.size()), content);
    EXPECT_EQ(inflated(elsewhere, content.size()), content);
}

} // namespace
