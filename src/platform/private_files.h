#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The files of the program's own that are found from the executable's path alone: the
// module with the window and the PDF output, and the skin unpacker. Looked for in order
// beside the executable (the build folder, or a copy kept together in one folder), else in
// the private library folder of the installation the executable belongs to; never on the
// library search path or in the current folder.
std::vector<std::string> privateFileCandidates(const std::string& executableFolder, std::string_view fileName);

// The first candidate that exists. With none, the installed place, so that a message names
// where the file belongs.
std::string privateFilePath(const std::string& executableFolder, std::string_view fileName);

} // namespace lw
