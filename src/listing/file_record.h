#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace lw {

// A file time to the nanosecond, as the file system keeps it.
struct FileTime {
    std::time_t seconds = 0;
    std::uint32_t nanoseconds = 0;
};

// The facts of a file as the search found them, before any is formatted: what a catalogue
// records, where the columns show text. A catalogue's search reports a link as itself, so
// there its facts are the link's own.
struct FileFacts {
    unsigned mode = 0; // type and permission bits
    FileTime modified;
    FileTime accessed;
    std::optional<FileTime> created;
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::uint32_t links = 0;       // hard links to it
    std::uint32_t deviceMajor = 0; // a character or block device's numbers
    std::uint32_t deviceMinor = 0;
    std::string linkTarget;        // a link's target text, exactly
    unsigned targetMode = 0;       // a link's target's type bits; 0 when it dangles
};

// A folder's own facts, as a catalogue records them on its folder line.
struct FolderFacts {
    bool known = false; // false when the folder could not even be examined
    unsigned mode = 0;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    FileTime modified;
};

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
    FileFacts Facts;
    // The content's SHA-256 (64 lowercase hex digits) where the run hashed the file, and why
    // a file asked for has none or a doubtful one; both empty when no hash was asked for.
    std::string Sha256;
    std::string HashNote;

    // The hash column of text and comma-delimited lines: the digest, else why there is none.
    const std::string& hashText() const { return Sha256.empty() ? HashNote : Sha256; }
};

// One entry of the folder list: a folder by its name below its parent entry. Its path is
// the parent's path, a "/" (unless the parent is the start folder, which ends in one) and
// the name; the start folder's path is the run's StartFolder.
struct DirectoryRecord {
    std::uint32_t Parent = 0; // index of the parent entry; the start folder is its own parent
    std::uint32_t Depth = 0;  // levels below the start folder
    std::string Name;         // empty for the start folder
    std::uint64_t Device = 0; // identity: the loop guard, the file system's type
    std::uint64_t Inode = 0;
};

} // namespace lw
