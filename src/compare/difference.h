#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compare/catalogue_entry.h"

namespace lw {

class DifferenceLog;

// One fact of an entry that is not what the catalogue has: its name ("size", "mode" ...)
// and both values as text, or as numbers where `numeric`.
struct FactChange {
    std::string fact;
    std::string before;
    std::string after;
    bool numeric = false;
};

// One way in which the tree differs from its catalogue, or an entry that could not be checked.
struct Difference {
    enum class Kind { Added, Removed, Changed, Moved, Unreadable, Unchecked };
    enum class Side { Catalogue, Folder }; // of Unreadable and Unchecked: which side lacks the facts

    Kind kind = Kind::Changed;
    bool folder = false;
    std::string path;   // relative to the start folder, exact bytes; a folder's ends in "/"
    std::string toPath; // Moved: where the file is now
    // An entry of a folder that was itself added or removed: that folder's path. The folder's
    // line speaks for it in the short report.
    std::string under;
    std::vector<FactChange> changes; // Changed: what differs
    Side side = Side::Folder;
    std::string reason;               // Unreadable, Unchecked: why
    std::uint64_t entriesNotChecked = 0; // an unreadable folder: the entries below it left unchecked
    std::optional<CatalogueEntry> before; // as the catalogue has it
    std::optional<CatalogueEntry> after;  // as the tree has it now
    // A folder added or removed: its own files and their bytes.
    std::uint64_t files = 0;
    std::string bytes = "0";
};

// How many differences of each kind, for files or for folders.
struct DifferenceCounts {
    std::uint64_t added = 0, removed = 0, changed = 0, moved = 0, unreadable = 0, unchecked = 0;
    std::uint64_t total() const { return added + removed + changed + moved + unreadable + unchecked; }
};

// The outcome of comparing a tree with its catalogue.
struct Comparison {
    std::string catalogue; // the catalogue's path as given
    std::string folder;    // the folder listed, absolute, ending in "/"
    DifferenceCounts files, folders;
    std::uint64_t checked = 0;    // entries of either side that were compared
    std::uint64_t notChecked = 0; // entries that could not be: the comparison is incomplete
    std::uint64_t readErrors = 0; // of the new listing
    bool cancelled = false;
    // The report's lines, in path order; shared so that a report can be kept and shown.
    std::shared_ptr<DifferenceLog> log;

    bool complete() const { return notChecked == 0 && readErrors == 0; }
    bool differs() const { return files.total() + folders.total() > files.unreadable + files.unchecked + folders.unreadable + folders.unchecked; }
};

} // namespace lw
