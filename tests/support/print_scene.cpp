/*
 * Prepares the inputs that print tests share: a recorded three-page document, a fixed system
 * paper, and a scratch tree with its own settings file. store and commandLinePdf meet in that
 * settings file: values stored first are what the program, started with --use-settings, picks up
 * from the scratch configuration folder.
 */
#include "support/print_scene.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/wait.h>

#include "print/painter_canvas.h"
#include "print/picture_document.h"
#include "support/child_process.h"
#include "support/pdf_words.h"

namespace lw::test {

void recordThreePages(PictureDocument& document)
{
    PainterCanvas canvas(document);
    canvas.setFont("DejaVu Sans", 10);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            canvas.newPage();
        canvas.drawText(300, 300, "sheet" + std::to_string(page));
    }
    canvas.finish();
}

int pdfPages(const std::string& pdf)
{
    const std::string info = commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    const auto at = info.find("Pages:");
    // stoi skips the blanks after the label, so "Pages:   3" gives 3; when pdfinfo fails there is
    // no label to find and the result is -1.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

void fixSystemPaper(const char* paper)
{
    // A socket that is never there: the print system has no printers, so no default one.
    ::setenv("CUPS_SERVER", "/nonexistent/listwright-tests/cups.sock", 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    ::unsetenv("PAPERCONF");
    ::setenv("PAPERSIZE", paper, 1);
}

PrintScene::PrintScene(int files)
{
    // File number i holds i bytes, so each file has a size of its own, starting with an empty one.
    for (int i = 0; i < files; ++i)
        scratch.file("tree/" + fileName(i), std::string(static_cast<std::size_t>(i), 'x'));
    scratch.folder("out");
}

void PrintScene::store(const std::map<QString, QString>& values) const
{
    // The destructor of QSettings writes pending values, so the file is complete when this method
    // returns.
    QSettings stored(QString::fromStdString(settingsFile()), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        stored.setValue(key, value);
}

std::string PrintScene::commandLinePdf(const char* name, const std::string& options) const
{
    const std::string pdf = output(name);
    // The variable is set for this one command only. The options go in unquoted, so that the shell
    // splits them into separate arguments.
    const std::string command = "XDG_CONFIG_HOME=" + quoted(scratch.path("config")) + " " + quoted(LW_BINARY) + " " +
        quoted(tree().toStdString()) + " --pdf " + quoted(pdf) + " --use-settings --quiet " + options;
    const int status = runShell(command);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return pdf;
}

} // namespace lw::test
