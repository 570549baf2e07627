#pragma once

#include <cstdint>
#include <string>

namespace lw {

// One matching file of the folder being listed, with every column already in the text
// form the writers use.
struct FileRecord {
    std::string SortKey; // collation key of the sort text: compare as bytes
    std::string ShortName;
    std::string LongName;
    std::string ExtKey;   // ".ext" padded to 4, then the name before its first dot
    std::string TypeName; // empty unless the type column is on or the sort needs it
    std::string SizeText; // decimal, padded on the left to 10
    std::string DateText; // the chosen time in the date-time pattern, or "N/A"
    std::string AttrText; // "RHSA" letters that apply, padded to 4
    std::uint64_t Size = 0;
};

// One entry of the folder list: the start folder with its trailing "/", every other folder
// as its parent's path followed by its name.
struct DirectoryRecord {
    std::string Path;
};

} // namespace lw
