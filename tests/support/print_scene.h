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

    // The same listing through `listwright TREE --pdf`: Letter at 600 dpi.
    std::string commandLinePdf(const char* name) const;

    TempTree scratch;
};

} // namespace lw::test
