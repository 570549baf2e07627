/*
 * Puts the main window, the tree window, the export panel and the dialogs on screen together, for
 * tests that look at them all. The constructor builds them, gathers plain pointers in windows and
 * shows them; the destructor hides them before the members go. The pack and the engine belong to
 * the caller.
 */
#pragma once

#include <QPrinter>
#include <QWidget>
#include <memory>
#include <vector>

#include "print/picture_document.h"
#include "support/window_under_test.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/export_options_panel.h"
#include "ui/dialogs/help_problem_dialog.h"
#include "ui/dialogs/notes_dialog.h"
#include "ui/library/library_choice_dialog.h"
#include "ui/library/library_window.h"
#include "ui/printing/page_header_dialog.h"
#include "ui/printing/preview_window.h"
#include "ui/printing/printer_setup_dialog.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_notice_dialog.h"
#include "ui/skins/skin_test_support.h"
#include "ui/tree_window_fixture.h"

namespace lw::test {

// Every window of the program, made once over a skin pack of its own and shown.
struct EveryWindow {
    explicit EveryWindow(UnpackedPack& pack, SkinEngine& engine)
        : main(pack.scratch.path("Tabulist.conf")), printer(QPrinter::HighResolution), document({600, 600, 6600, 0, 5100})
    {
        tree.open();
        // Reports success without opening anything, so no browser starts from a test.
        const UrlOpener opener = [](const QUrl&) { return true; };
        // Gives the preview a document with one page, though an empty one.
        document.beginPage();
        document.endPage();
        owned.emplace_back(new NotesDialog(nullptr));
        owned.emplace_back(new AboutDialog(nullptr, opener));
        owned.emplace_back(new HelpProblemDialog(nullptr, opener));
        owned.emplace_back(new SkinNoticeDialog(nullptr));
        owned.emplace_back(new SkinChooserDialog(pack.folder, engine, nullptr));
        owned.emplace_back(new PageHeaderDialog(nullptr));
        owned.emplace_back(new PrinterSetupDialog(printer, nullptr, PrinterSetupDialog::Orientation::Asked));
        owned.emplace_back(new PreviewWindow(document, printer, {}, nullptr));
        std::string problem;
        const LibraryLocation library = *libraryLocationFrom(pack.scratch.path("library.sqlite"), problem);
        owned.emplace_back(new LibraryWindow(library, nullptr));
        owned.emplace_back(new LibraryChoiceDialog(library, false, nullptr));
        windows = {main.window.get(), tree.window.data(), &panel};
        for (const auto& window : owned) {
            // The unique_ptr deletes the window; one that also deleted itself on closing would be
            // freed twice.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            windows.push_back(window.get());
        }
        for (QWidget* window : windows)
            window->show();
    }
    // Runs before the members are destroyed, so the pointers are still good, provided no test has
    // deleted a window itself.
    ~EveryWindow()
    {
        for (QWidget* window : windows)
            window->hide();
    }

    WindowUnderTest main;
    TreeWindow tree;
    QPrinter printer;
    PictureDocument document;
    ExportOptionsPanel panel;
    // Declared after the printer and the document, so the dialogs built on them are destroyed
    // first.
    std::vector<std::unique_ptr<QWidget>> owned;
    // Owns nothing: the first three entries belong to main, tree and this struct, the rest to
    // owned.
    std::vector<QWidget*> windows;
};

} // namespace lw::test
