#pragma once

#include "gui_module/gui_entries.h"

namespace lw {

// Loads the module (once), found beside the executable or in its installation's library
// folder (platform/private_files.h), and returns its entry table. Nothing, after a message
// on stderr naming the file and why it could not be loaded, when there is no usable module.
const GuiEntries* loadGuiModule();

} // namespace lw
