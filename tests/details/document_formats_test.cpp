#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include "details/detail_lines.h"
#include "details/document_formats/document_facts.h"
#include "details/media/media_worker.h"
#include "details/worker_details_support.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"

namespace {

using lw::DetailLine;
using lw::test::Folder;
using lw::test::TempTree;
using lw::test::linesOf;
using lw::test::markedControls;
using lw::test::valueNamed;

const std::string kDocuments = LW_FIXTURES_DIR "/documents";

lw::ListingOptions documentOptions(bool allFormats)
{
    lw::ListingOptions options;
    options.MSOffice = true;
    options.AllFormats = allFormats;
    return options;
}

// The document line's rule written out: the present values, each followed by " - ", and a
// dangling "- " taken off (a lone title keeps one trailing blank).
std::string joinedText(const std::string& title, const std::string& subject, const std::string& author)
{
    std::string text;
    if (title > " ")
        text += title + " - ";
    if (subject > " ")
        text += subject + " - ";
    if (author > " ")
        text += author;
    if (text.ends_with("- "))
        text.resize(text.size() - 2);
    return text;
}

// Every fixture against what exiftool (packages, RTF) and pdfinfo (PDF) said of it: by its
// content, whatever its name; null where neither finds a document. A package encrypted with a
// password to open it shows msoffcrypto-tool and olefile nothing but its encryption.
TEST(DocumentDetails, EveryFixtureAgreesWithTheIndependentReaders)
{
    QFile file(QString::fromStdString(kDocuments + "/expected.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_GE(expected.size(), 20);
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kDocuments);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const std::string name = it.key().toStdString();
        SCOPED_TRACE(name);
        const std::vector<DetailLine> lines = linesOf(folder, name, documentOptions(true), worker);
        // Its core part inflates beyond what any metadata part may: refused, as a ZIP bomb is.
        const bool refused = name == "inflates_far.docx";
        const QJsonObject want = it.value().toObject();
        const std::vector<std::string> fields {markedControls(want["title"]), markedControls(want["subject"]),
                                               markedControls(want["author"])};
        const std::string text = joinedText(fields[0], fields[1], fields[2]);
        if (it.value().isNull() || refused || want["encrypted"].toBool() || text.size() < 2) {
            EXPECT_TRUE(lines.empty()) << "no document, an encrypted one, or none of its values: no line";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const DetailLine& line = lines[0];
        EXPECT_EQ(line.Kind, lw::DetailKind::Document);
        EXPECT_EQ(line.Fields, fields);
        EXPECT_EQ(line.Text, text);
        EXPECT_EQ(valueNamed(line, "keywords")->Text, markedControls(want["keywords"]));
        EXPECT_EQ(valueNamed(line, "format")->Text, want["format"].toString().toStdString());
        const lw::DetailValue* pages = valueNamed(line, "pageCount");
        if (want["pages"].isNull()) {
            EXPECT_EQ(pages, nullptr);
        } else {
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(pages->Whole, want["pages"].toInt());
        }
    }
}

// The described option alone keeps its rules: only .DOC and .XLS get a line, read in this
// process; with every format a .DOC that is a DOCX is read for what it is.
TEST(DocumentDetails, WithoutAllFormatsTheDescribedRulesStand)
{
    TempTree tree;
    tree.copy("report.docx", kDocuments + "/properties.docx");
    tree.copy("report.pdf", kDocuments + "/properties.pdf");
    tree.copy("saved_as.doc", kDocuments + "/properties.docx");
    tree.copy("summary.doc", LW_FIXTURES_DIR "/doc/summary.doc");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    lw::ListingOptions allButDocuments;
    allButDocuments.AllFormats = true;
    for (const char* name : {"report.docx", "report.pdf", "saved_as.doc"}) {
        EXPECT_TRUE(linesOf(folder, name, documentOptions(false), worker).empty()) << name;
        EXPECT_TRUE(linesOf(folder, name, allButDocuments, worker).empty()) << name;
    }
    const auto described = linesOf(folder, "summary.doc", documentOptions(false), worker);
    const auto widened = linesOf(folder, "summary.doc", documentOptions(true), worker);
    ASSERT_EQ(described.size(), 1u);
    ASSERT_EQ(widened.size(), 1u);
    EXPECT_EQ(widened[0].Text, described[0].Text);
    EXPECT_EQ(widened[0].Values.size(), described[0].Values.size()) << "read by the described reader";
    const auto docxAsDoc = linesOf(folder, "saved_as.doc", documentOptions(true), worker);
    ASSERT_EQ(docxAsDoc.size(), 1u);
    EXPECT_EQ(valueNamed(docxAsDoc[0], "format")->Text, "docx");
}

// A Word 97 file under a today's name is read by the described reader in the worker.
TEST(DocumentDetails, ACompoundFileUnderANewNameIsReadByItsContent)
{
    TempTree tree;
    tree.copy("summary.docx", LW_FIXTURES_DIR "/doc/summary.doc");
    tree.copy("summary.doc", LW_FIXTURES_DIR "/doc/summary.doc");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    const auto renamed = linesOf(folder, "summary.docx", documentOptions(true), worker);
    const auto described = linesOf(folder, "summary.doc", documentOptions(false), worker);
    ASSERT_EQ(renamed.size(), 1u);
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(renamed[0].Text, described[0].Text);
    EXPECT_EQ(valueNamed(renamed[0], "format")->Text, "doc");
}

TEST(DocumentDetails, OtherExtensionsAreNotTried)
{
    TempTree tree;
    tree.copy("report.txt", kDocuments + "/properties.docx");
    tree.copy("report.zip", kDocuments + "/properties.docx");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    EXPECT_TRUE(linesOf(folder, "report.txt", documentOptions(true), worker).empty());
    EXPECT_TRUE(linesOf(folder, "report.zip", documentOptions(true), worker).empty());
}

// A reader that aborts or hangs on a document costs that file its line; the next is read.
TEST(DocumentDetails, AWorkerThatAbortsOrHangsCostsOnlyThatFile)
{
    TempTree tree;
    tree.file("aborts.pdf", "LW-TEST-ABORT and then some");
    tree.file("hangs.docx", "LW-TEST-HANG and then some");
    tree.copy("good.odt", kDocuments + "/properties.odt");
    const std::chrono::milliseconds deadline {1000};
    lw::MediaWorker worker(LW_DETAILS_WORKER_DOUBLE, deadline);
    const Folder folder(tree.root());
    const auto options = documentOptions(true);
    EXPECT_EQ(linesOf(folder, "good.odt", options, worker).size(), 1u);
    EXPECT_TRUE(linesOf(folder, "aborts.pdf", options, worker).empty());
    EXPECT_EQ(linesOf(folder, "good.odt", options, worker).size(), 1u);
    EXPECT_TRUE(linesOf(folder, "hangs.docx", options, worker).empty());
    EXPECT_EQ(linesOf(folder, "good.odt", options, worker).size(), 1u);
}

// With both options a file without extension is asked for as audio and as a document, and
// gets only the line of what it is.
TEST(DocumentDetails, AFileWithoutExtensionGetsTheLineOfWhatItIs)
{
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kDocuments);
    lw::ListingOptions options = documentOptions(true);
    options.MP3Info = true;
    const auto lines = linesOf(folder, "no_extension", options, worker);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Kind, lw::DetailKind::Document);
}

TEST(DocumentAnswer, HostileTextsSurviveTheWorkersAnswer)
{
    lw::DocumentFacts facts {"pdf", "a\nend\n", "back\\slash\\n", "x\npages=99", "none", 12};
    EXPECT_EQ(lw::decodeDocumentAnswer(lw::encodeDocumentAnswer(facts)), facts);
    facts.PageCount.reset();
    EXPECT_EQ(lw::decodeDocumentAnswer(lw::encodeDocumentAnswer(facts)), facts);
    EXPECT_EQ(lw::decodeDocumentAnswer(lw::encodeDocumentAnswer(std::nullopt)), std::nullopt);
    EXPECT_EQ(lw::decodeDocumentAnswer("format=pdf\npages=-3\nend\n"), std::nullopt);
    EXPECT_EQ(lw::decodeDocumentAnswer("format=pdf\ntitle=cut"), std::nullopt);
    EXPECT_EQ(lw::decodeDocumentAnswer("title=no format\nend\n"), std::nullopt);
}

} // namespace
