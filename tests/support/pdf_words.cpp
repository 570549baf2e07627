/*
 * Reads finished PDFs back through the command line tools pdftotext and pdffonts and reduces what
 * they print to words with positions, page sizes and font names that a test can compare. Both
 * readers take the tool's whole output through commandOutput and parse it line by line. The
 * remaining helpers work on text already read, without opening the PDF again. lastLineStartingWith
 * and lastExportLineSqueezed return the same shape of string, so a printed line can be held
 * against its exported twin.
 */
#include "support/pdf_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>
#include "support/child_process.h"

namespace lw::test {
namespace {

std::string unescapeXml(std::string text)
{
    // The ampersand has to come last: "&amp;lt;" then ends as the text "&lt;", where decoding it
    // first would turn it into "<".
    for (const auto& [from, to] : {std::pair {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
        for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += std::strlen(to))
            text.replace(pos, std::strlen(from), to);
    }
    return text;
}

} // namespace

std::string commandOutput(const std::string& command)
{
    return shellOutput(command).output;
}

PdfText readPdfWords(const std::string& pdf)
{
    PdfText result;
    const std::string xml = commandOutput("pdftotext -bbox " + quoted(pdf) + " -");
    static const std::regex pageRe(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex wordRe(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(xml);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, pageRe)) {
            result.pageSizes.emplace_back(std::stod(match[1]), std::stod(match[2]));
        } else if (std::regex_search(line, match, wordRe)) {
            // The page number is the count of page headings met so far, so words after the first
            // heading get page 1.
            result.words.push_back({static_cast<int>(result.pageSizes.size()), std::stod(match[1]), std::stod(match[2]),
                                    std::stod(match[3]), std::stod(match[4]), unescapeXml(match[5])});
        }
    }
    return result;
}

std::vector<std::string> pdfFontNames(const std::string& pdf)
{
    std::istringstream listed(commandOutput("pdffonts " + quoted(pdf) + " 2>/dev/null"));
    std::vector<std::string> names;
    std::string line;
    for (int row = 0; std::getline(listed, line); ++row) {
        if (row < 2 || line.empty()) // the heading and its rule
            continue;
        std::string name = line.substr(0, line.find(' '));
        // A subset prefix is six letters and a plus sign, so "ABCDEF+LiberationSans" loses seven
        // characters; a plus sign first found anywhere else belongs to the name and stays.
        if (const auto plus = name.find('+'); plus == 6)
            name.erase(0, plus + 1);
        names.push_back(name);
    }
    // unique drops only neighbouring duplicates, so the names are sorted first; a face embedded as
    // two subsets then counts once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool areRegularAndBoldOf(const std::vector<std::string>& fonts, std::string family)
{
    std::erase(family, ' ');
    const auto isFace = [&](const std::string& font, const char* style) {
        return font == family + style || (std::string(style).empty() && font == family + "-Regular");
    };
    return fonts.size() == 2 && std::any_of(fonts.begin(), fonts.end(), [&](const std::string& f) { return isFace(f, ""); }) &&
        std::any_of(fonts.begin(), fonts.end(), [&](const std::string& f) { return isFace(f, "-Bold"); });
}

std::string lastLineStartingWith(const PdfText& pdf, const std::string& first)
{
    const auto start = std::find_if(pdf.words.rbegin(), pdf.words.rend(), [&](const Word& w) { return w.text == first; });
    if (start == pdf.words.rend())
        return {};
    std::string line;
    for (const Word& w : pdf.words) {
        // Tops less than half a point apart count as one line, which absorbs rounding in the
        // reported positions.
        if (w.page == start->page && std::abs(w.yMin - start->yMin) < 0.5)
            line += (line.empty() ? "" : " ") + w.text;
    }
    return line;
}

std::string lastExportLineSqueezed(const std::string& exportText, const std::string& start)
{
    const auto at = exportText.rfind(start);
    if (at == std::string::npos)
        return {};
    std::string line;
    // Without a CR LF the length becomes npos - at, which substr cuts to the end of the text.
    for (char c : exportText.substr(at, exportText.find("\r\n", at) - at)) {
        if (!(c == ' ' && !line.empty() && line.back() == ' '))
            line += c;
    }
    return line;
}

} // namespace lw::test
