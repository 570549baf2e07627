#pragma once

#include <string>
#include <vector>

#include "gui_module/gui_entries.h"

namespace lw {

// Where the module is looked for, in order: beside the executable (the build folder, or a
// copy kept together in one folder), else in the library folder of the installation the
// executable belongs to. Only these, found from the executable's own path: never the
// library search path or the current folder.
std::vector<std::string> guiModuleCandidates(const std::string& executableFolder);

// Loads the module (once) and returns its entry table. Nothing, after a message on stderr
// naming the file and why it could not be loaded, when there is no usable module.
const GuiEntries* loadGuiModule();

} // namespace lw
