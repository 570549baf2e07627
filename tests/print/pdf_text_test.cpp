#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <sys/wait.h>

#include "support/child_process.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"

namespace {

using lw::test::PdfText;
using lw::test::readPdfWords;
using lw::test::TempTree;
using lw::test::Word;

// The printed listing of `folder` as a PDF, in Liberation Sans on the given paper.
PdfText printed(const TempTree& scratch, const std::string& folder, const std::string& options)
{
    const std::string pdf = scratch.path("out.pdf");
    const std::string command = lw::test::quoted(LW_BINARY) + " " + lw::test::quoted(folder) + " --pdf " + lw::test::quoted(pdf) +
        " --font 'Liberation Sans' " + options + " -q 2>/dev/null </dev/null";
    const int status = lw::test::runShell(command);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return readPdfWords(pdf);
}

std::string composed(const std::string& text)
{
    return QString::fromStdString(text).normalized(QString::NormalizationForm_C).toStdString();
}


// An accent kept apart from its letter (names copied from macOS) is printed on the letter:
// the name reads back as the same text, composed, as wide as the name with the accented
// letter itself.
TEST(PdfText, AccentsThatCombineSitOnTheirLetter)
{
    TempTree scratch;
    const std::string decomposed = "Cafe\xCC\x81.txt";
    const std::string precomposed = "Caf\xC3\xA9.txt";
    scratch.file("tree/" + decomposed, "1");
    scratch.file("tree/" + precomposed, "1");
    const PdfText pdf = printed(scratch, scratch.path("tree"), "--paper a4 --columns short");
    std::vector<const Word*> names;
    for (const Word& w : pdf.words) {
        if (w.text.rfind("Caf", 0) == 0)
            names.push_back(&w);
    }
    ASSERT_EQ(names.size(), 2u);
    for (const Word* name : names)
        EXPECT_EQ(name->text, composed(decomposed));
    EXPECT_NEAR(names[0]->xMax - names[0]->xMin, names[1]->xMax - names[1]->xMin, 0.05);
}

// The texts of each line, words that touch (less than half a point apart) run together:
// pdftotext ends a word where the font changes, as it does between a name's ideographs or
// emoji and the rest of it, drawn in the faces that have them.
std::vector<std::string> touchingTexts(const PdfText& pdf)
{
    // Lines first: the faces of one line place their boxes a little apart in height.
    std::vector<Word> words = pdf.words;
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.page != b.page ? a.page < b.page : a.yMin < b.yMin; });
    std::vector<std::vector<Word>> lines;
    for (const Word& w : words) {
        if (lines.empty() || lines.back().front().page != w.page || w.yMin - lines.back().front().yMin > 2)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    std::vector<std::string> texts;
    for (std::vector<Word>& line : lines) {
        std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0 && line[i].xMin - line[i - 1].xMax < 0.5)
                texts.back() += line[i].text;
            else
                texts.push_back(line[i].text);
        }
    }
    return texts;
}

// Characters beyond the first 65,536 (emoji) and ideographs read back from the PDF as they
// were named.
TEST(PdfText, EmojiAndIdeographsReadBackAsTheyWereNamed)
{
    TempTree scratch;
    const std::vector<std::string> names = {"\xF0\x9F\x98\x80smile.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt",
                                            "\xE4\xBA\xBA\xE5\xB1\xB1\xE4\xB8\x80.doc"};
    // The folder's line, in bold, shares its ideographs with a name, in the regular style.
    const std::string folder = "\xE4\xBA\xBA\xE5\xB1\xB1";
    for (const std::string& name : names)
        scratch.file("tree/" + folder + "/" + name, "1");
    for (const char* paper : {"letter", "a4"}) {
        const std::vector<std::string> texts = touchingTexts(printed(scratch, scratch.path("tree"), std::string("--paper ") + paper));
        EXPECT_NE(std::find(texts.begin(), texts.end(), scratch.path("tree/" + folder)), texts.end()) << ::testing::PrintToString(texts);
        for (const std::string& name : names)
            EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name << " on " << paper << ": " << ::testing::PrintToString(texts);
    }
}

// A type name wider than its column ends in a mark that tells it was cut.
TEST(PdfText, ACutTypeNameEndsInAMark)
{
    TempTree scratch;
    scratch.file("tree/a.tar.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10));
    const PdfText pdf = printed(scratch, scratch.path("tree"), "--paper letter --font-size 12 --columns long,type");
    const auto cut = std::find_if(pdf.words.begin(), pdf.words.end(), [](const Word& w) { return w.text.rfind("(gzip", 0) == 0; });
    ASSERT_NE(cut, pdf.words.end());
    EXPECT_EQ(cut->text.substr(cut->text.size() - 3), "\xE2\x80\xA6") << cut->text;
}

// Two columns of short name, size and date keep each record on one line on Letter and A4:
// every name has its size and date on its own line, in its own slot.
TEST(PdfText, TwoColumnsOfShortNameSizeAndDateKeepOneLineARecord)
{
    TempTree scratch;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back(lw::test::numbered("photo-", 1000 + i, ".jpg"));
        scratch.sparseFile("tree/" + names.back(), 1000ull + 240000ull * static_cast<unsigned>(i));
    }
    for (const char* paper : {"letter", "a4"}) {
        for (const char* size : {"8", "10"}) {
            const std::string what = std::string(paper) + " at " + size + " pt";
            const PdfText pdf = printed(scratch, scratch.path("tree"),
                                        std::string("--paper ") + paper + " --font-size " + size +
                                            " --no-subdirs --columns short,size,date --page-columns 2");
            std::map<std::pair<int, long>, std::vector<const Word*>> lines; // page, y
            for (const Word& w : pdf.words)
                lines[{w.page, std::lround(w.yMin * 10)}].push_back(&w);
            std::size_t found = 0;
            for (auto& [at, words] : lines) {
                std::sort(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
                for (std::size_t i = 0; i < words.size(); ++i) {
                    if (words[i]->text.rfind("photo-", 0) != 0)
                        continue;
                    ++found;
                    // Its size and its date and time follow on its line, before the next slot.
                    ASSERT_LE(i + 4, words.size()) << what << ": " << words[i]->text;
                    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(words[i + 1]->text[0]))) << what << ": " << words[i]->text;
                    EXPECT_EQ(words[i + 2]->text.size(), 10u) << what << ": " << words[i]->text; // the date
                    EXPECT_NE(words[i + 3]->text.find(':'), std::string::npos) << what << ": " << words[i]->text; // the time
                }
            }
            EXPECT_EQ(found, names.size()) << what;
        }
    }
}

} // namespace
