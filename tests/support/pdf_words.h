#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/shell_quote.h"

namespace lw::test {

// What a shell command writes to its standard output.
std::string commandOutput(const std::string& command);

// One word of a PDF page as pdftotext -bbox places it, in points from the top-left corner.
struct Word {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

struct PdfText {
    std::vector<std::pair<double, double>> pageSizes;
    std::vector<Word> words;
};

// The words of every page of a PDF file, read by pdftotext -bbox, an independent reader.
PdfText readPdfWords(const std::string& pdf);

// The fonts a PDF file uses, as pdffonts names them ("LiberationSans-Bold"), sorted and
// without the subset prefix.
std::vector<std::string> pdfFontNames(const std::string& pdf);

// Whether those fonts are the regular and the bold face of `family` and nothing else. A PDF
// names a face by its PostScript name: the family without blanks, then a style or nothing
// ("LiberationSans", "NotoSans-Regular", "NotoSans-Bold").
bool areRegularAndBoldOf(const std::vector<std::string>& fonts, std::string family);

// The words of the last line that starts with the word `first`, joined by one blank.
std::string lastLineStartingWith(const PdfText& pdf, const std::string& first);

// The last line of a text export that starts with `start` (without its CR LF), its runs of
// blanks squeezed to one: what the same line of a PDF reads as.
std::string lastExportLineSqueezed(const std::string& exportText, const std::string& start);

} // namespace lw::test
