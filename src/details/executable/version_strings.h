#pragma once

#include <string>

#include "platform/byte_source.h"

namespace lw {

// The three texts of a file's version resource that a version detail line shows, in UTF-8.
// Each is empty when the resource lacks it.
struct VersionStrings {
    std::string CompanyName;
    std::string FileDescription;
    std::string FileVersion;
};

// Reads the version strings of the executable or library at `path`. A path that is not a
// regular file, a file that is not a PE image, or one without a version resource gives three
// empty texts.
VersionStrings readVersionStrings(const std::string& path);

// The same from bytes already open. The string table is the one named by the first
// "\VarFileInfo\Translation" pair, else "040904E4"; a key missing from that table stays
// empty, and no other table is tried. Broken input empties only what it breaks: each text
// whose blocks could be followed to their value is kept.
VersionStrings readVersionStrings(const ByteSource& file);

} // namespace lw
