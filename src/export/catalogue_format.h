#pragma once

#include <string>

namespace lw::catalogue {

// The number of the catalogue's line format. Raised whenever a reader of the old format
// would misread a new file; fields added that an old reader can ignore keep it.
inline constexpr int kFormatNumber = 2;

// The "kind" of each line, in the order they come.
inline constexpr const char* kRunKind = "run";
inline constexpr const char* kFolderKind = "folder";
inline constexpr const char* kFileKind = "file";
inline constexpr const char* kFolderEndKind = "folderEnd";
inline constexpr const char* kTotalsKind = "totals";

// A file's "type" from its mode bits: "file", "folder", "link", "fifo" ...
const char* typeName(unsigned mode);
// A link's "targetType": the type of what it leads to, "missing" where nothing is there.
const char* targetTypeName(unsigned targetMode);
// A folder line's "path": below the start folder, so relative, ending in "/", and with no
// empty, "." or ".." part; "" is the start folder itself. Readers refuse any other.
bool isRelativeFolder(const std::string& path);

} // namespace lw::catalogue
