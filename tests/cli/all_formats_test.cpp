#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::quoted;
using lw::test::readWholeFile;
using lw::test::TempTree;

const std::string kMedia = LW_FIXTURES_DIR "/media";

// The comma-delimited line of a file, without its line end.
std::string lineOf(const std::string& csv, const std::string& name)
{
    const std::size_t start = csv.find("\"" + name + "\"");
    if (start == std::string::npos)
        return "(no line for " + name + ")";
    return csv.substr(start, csv.find("\r\n", start) - start);
}

int runListing(const TempTree& scratch, const std::string& arguments, const std::string& environment = "")
{
    const std::string command = environment + " " + quoted(LW_BINARY) + " " + quoted(scratch.path("music")) + " -q -o "
        + quoted(scratch.path("out.csv")) + " --columns long " + arguments + " 2>" + quoted(scratch.path("err.txt"))
        + " </dev/null";
    const int status = lw::test::runShell(command);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program finds its worker beside itself; the option comes from the command line or, with
// --use-settings, from the stored settings; without it the flac file gets no line.
TEST(AllFormats, TheCommandLineAndTheSettingsWidenMp3Info)
{
    TempTree scratch;
    scratch.copy("music/song.flac", kMedia + "/tagged.flac");
    scratch.copy("music/picture.m4a", kMedia + "/png_named.m4a");
    scratch.file("config/Quillon/Tabulist.conf", "[General]\nMP3Info=1\nAllFormats=1\n");
    const std::string details = ",\"Antonín Dvořák\",\"Über Café\",\"Largo – 日本\",\"0:01\"";
    const struct {
        const char* arguments;
        bool withSettings;
        bool songHasLine;
    } cases[] = {
        {"--details mp3 --all-formats", false, true},
        {"--use-settings", true, true},
        {"--details mp3", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string env = c.withSettings ? "XDG_CONFIG_HOME=" + quoted(scratch.path("config")) : "";
        ASSERT_EQ(runListing(scratch, c.arguments, env), 0) << readWholeFile(scratch.path("err.txt"));
        const std::string csv = readWholeFile(scratch.path("out.csv"));
        const std::string song = lineOf(csv, "song.flac");
        EXPECT_EQ(song.size() > details.size() && song.compare(song.size() - details.size(), details.size(), details) == 0,
                  c.songHasLine)
            << song;
        if (!c.songHasLine) {
            EXPECT_EQ(song.back(), ',') << song;
        }
        EXPECT_EQ(lineOf(csv, "picture.m4a").back(), ',') << "a picture gets no line: " << csv;
    }
}

// The built program reads today's documents through the same worker, a DOCX named .pdf as a
// DOCX; a PDF that needs a password gets no line, and the comma-delimited line holds the
// three values as the independent reader gave them.
TEST(AllFormats, DocumentsThroughTheBuiltProgram)
{
    TempTree scratch;
    const std::string documents = LW_FIXTURES_DIR "/documents";
    scratch.copy("music/report.pdf", documents + "/docx_named.pdf");
    scratch.copy("music/locked.pdf", documents + "/user_password.pdf");
    ASSERT_EQ(runListing(scratch, "--details doc --all-formats"), 0) << readWholeFile(scratch.path("err.txt"));
    const std::string csv = readWholeFile(scratch.path("out.csv"));
    EXPECT_EQ(lineOf(csv, "report.pdf"), "\"report.pdf\",\"Jahresbericht – Über Café\",\"Finanzen 日本\",\"Antonín Dvořák\"");
    EXPECT_EQ(lineOf(csv, "locked.pdf"), "\"locked.pdf\",");
}

} // namespace

// The built program reads pictures through its worker too, with --all-formats beside
// --details image; a truncated picture keeps its row without details.
TEST(AllFormats, TheCommandLineWidensImageInfo)
{
    TempTree scratch;
    const std::string pictures = LW_FIXTURES_DIR "/pictures";
    scratch.copy("music/photo.heic", pictures + "/exif.heic");
    scratch.copy("music/cut.webp", pictures + "/truncated.webp");
    ASSERT_EQ(runListing(scratch, "--details image --all-formats"), 0) << readWholeFile(scratch.path("err.txt"));
    std::string csv = readWholeFile(scratch.path("out.csv"));
    const std::string photo = lineOf(csv, "photo.heic");
    EXPECT_NE(photo.find(",\"8x6\",\"300 DPI\",\""), std::string::npos) << photo;
    EXPECT_NE(photo.find("\"F5.6  1/125\""), std::string::npos) << photo;
    EXPECT_EQ(lineOf(csv, "cut.webp").back(), ',') << csv;
    ASSERT_EQ(runListing(scratch, "--details image"), 0) << readWholeFile(scratch.path("err.txt"));
    csv = readWholeFile(scratch.path("out.csv"));
    EXPECT_EQ(lineOf(csv, "photo.heic").back(), ',') << "without the option a HEIC has no line: " << csv;
}
