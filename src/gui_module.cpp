// The module listwright-gui.so: the window and the PDF output, which the executable loads
// (app/gui_module_loader.h) only when one of them is asked for. Its one exported symbol is
// the entry table; everything else in it is hidden.
#include "gui_module/gui_entries.h"
#include "gui_module/pdf_writing.h"
#include "gui_module/window_start.h"

extern "C" __attribute__((visibility("default"))) const lw::GuiEntries listwright_gui_entries = {
    .buildIdentity = LISTWRIGHT_GUI_BUILD_IDENTITY,
    .seamSizes = {},
    .runMainWindow = lw::startMainWindow,
    .writePdf = lw::writePdfListing,
    .writePiecesPdf = lw::writePiecesPdfFile,
    .useShownTextTranslation = lw::useShownTextTranslation,
};
