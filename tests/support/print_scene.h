#pragma once

#include <QString>
#include <map>
#include <string>

#include "support/temp_tree.h"

namespace lw {
class PictureDocument;
}

namespace lw::test {

// Three Letter pages at 600 dpi, each naming itself ("sheet1" to "sheet3").
void recordThreePages(PictureDocument& document);

// The number of pages of a PDF file, as pdfinfo reads it; -1 when it cannot.
int pdfPages(const std::string& pdf);

// Fixes the paper that this process, and the programs it starts, take for the system's:
// no print server to ask for a default printer, and libpaper's choice `paper`. To be
// called before anything in the process asks for printers.
void fixSystemPaper(const char* paper);

// A folder of enough files for several pages, and the settings file where the command
// line's --use-settings finds it too.
struct PrintScene {
    explicit PrintScene(int files = 150);

    std::string settingsFile() const { return scratch.path("config/Quillon/Tabulist.conf"); }
    QString tree() const { return QString::fromStdString(scratch.path("tree")); }
    std::string output(const char* name) const { return scratch.path(std::string("out/") + name); }
    // The name of the scene's file number `index`, counted from 0.
    static std::string fileName(int index) { return "file" + std::to_string(1000 + index) + ".txt"; }

    void store(const std::map<QString, QString>& values) const;

    // A family installed wherever the tests run (the setup script installs it), for the
    // tests that compare pages made by two paths.
    static constexpr const char* kFixedFont = "Liberation Sans";

    // The same listing through `listwright TREE --pdf` at 600 dpi, Letter unless the
    // options say otherwise.
    std::string commandLinePdf(const char* name, const std::string& options = "--paper letter") const;

    TempTree scratch;
};

} // namespace lw::test
