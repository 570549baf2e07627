#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <vector>
#include <zlib.h>

#include "app/pdf_compression.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readWholeFile;

struct FlateStream {
    std::string compressed; // as it stands in the file
    std::string plain;
};

// Every stream of `pdf` that zlib can inflate, with the bytes it took: the stream's end is
// where its deflate data ends, whatever the dictionary's /Length says or refers to.
std::vector<FlateStream> flateStreams(const std::string& pdf)
{
    std::vector<FlateStream> streams;
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos; at = pdf.find("stream\n", at + 1)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0)
            continue;
        const std::size_t start = at + 7;
        z_stream inflater {};
        if (inflateInit(&inflater) != Z_OK)
            break;
        inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
        inflater.avail_in = static_cast<uInt>(pdf.size() - start);
        FlateStream stream;
        char buffer[65536];
        int status = Z_OK;
        while (status == Z_OK) {
            inflater.next_out = reinterpret_cast<Bytef*>(buffer);
            inflater.avail_out = sizeof buffer;
            status = inflate(&inflater, Z_NO_FLUSH);
            stream.plain.append(buffer, sizeof buffer - inflater.avail_out);
        }
        if (status == Z_STREAM_END) {
            stream.compressed = pdf.substr(start, inflater.total_in);
            streams.push_back(std::move(stream));
        }
        inflateEnd(&inflater);
    }
    return streams;
}

std::string deflatedAt(const std::string& plain, int level)
{
    uLongf size = compressBound(plain.size());
    std::string output(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(output.data()), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size(),
                        level),
              Z_OK);
    output.resize(size);
    return output;
}

// The level is set in the executable and must reach the PDF writer in the module it loads:
// the streams of a --pdf are exactly what zlib makes of their contents at that level.
TEST(PdfCompression, TheCommandsStreamsAreDeflatedAtTheFastLevel)
{
    TempTree scratch;
    for (int i = 0; i < 150; ++i)
        scratch.file("tree/file-" + std::to_string(i) + ".txt", "x");
    const std::string pdfFile = scratch.path("out.pdf");
    const std::string command = quoted(LW_BINARY) + " " + quoted(scratch.path("tree")) + " --pdf " + quoted(pdfFile) +
        " --quiet 2>/dev/null </dev/null";
    const int status = lw::test::runShell(command);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    const std::vector<FlateStream> streams = flateStreams(readWholeFile(pdfFile));
    ASSERT_FALSE(streams.empty()) << "no deflated stream in the PDF";
    int tellingTheLevelsApart = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::string fast = deflatedAt(streams[i].plain, lw::kPdfDeflateLevel);
        EXPECT_EQ(streams[i].compressed, fast) << "stream " << i << " of " << streams[i].plain.size() << " bytes";
        tellingTheLevelsApart += fast != deflatedAt(streams[i].plain, Z_DEFAULT_COMPRESSION);
    }
    EXPECT_GT(tellingTheLevelsApart, 0) << "no stream would have come out otherwise at zlib's default level";
}

} // namespace
