#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "listing/file_record.h"
#include "listing/listing_options.h"
#include "platform/file_identity.h"
#include "platform/file_times.h"
#include "platform/locale_info.h"
#include "platform/opened_folder.h"
#include "platform/text_layout.h"

namespace lw {

enum class OutputKind { Print, Export };
enum class ExportFormat { Text, CommaDelimited, Html, Json };

// The state of the one listing run under way: its options, labels and counters, what every
// writer reads besides the records.
struct ListingRun {
    // The snapshot taken once the run's dialogs have closed; once prepared, every choice in
    // it but the full-path place has a selection.
    ListingOptions Options;
    LocaleInfo Locale;

    OutputKind Kind = OutputKind::Export;
    ExportFormat Format = ExportFormat::Text;
    std::string StartFolder;  // ends in "/"; the root is "/"
    std::string StartPattern; // StartFolder followed by the include text
    // The start folder as opened when the run was asked for, when it was: listed rather
    // than whatever its path names by the time the run begins.
    std::shared_ptr<const OpenedFolder> StartFolderOpened;
    std::string SortLabel;
    std::string DateTimeFormat;
    std::string DateFormat;
    std::string VolumeLabel;
    std::optional<LocalDateTime> FromFileDate;
    std::optional<LocalDateTime> ToFileDate;
    LocalDateTime StartTime;    // "now" in the headings
    std::string PageHeaderText; // the page header text as entered
    // The files the run is writing, when they lie in the tree: never listed in themselves.
    std::vector<FileIdentity> OutputFiles;

    bool Cancelled = false;
    std::uint64_t DirsFound = 0;
    std::uint64_t DirCount = 0;
    std::uint64_t ShadeCount = 0;
    std::uint64_t FolderFiles = 0;
    ByteTotal FolderBytes = 0;
    // The errno of the failure that left the current folder's contents unread, whole or in
    // part (its counts are then no more than what was read); 0 when it was read.
    int FolderReadError = 0;
    FolderFacts Folder; // the current folder's own facts; known in a catalogue only
    std::uint64_t TotalFiles = 0;
    ByteTotal TotalBytes = 0;
    std::uint64_t ReadErrors = 0;    // folders and files that failed to be read
    std::uint64_t UnreadFolders = 0; // of those, the folders
    int PageNumber = 0;

    bool includesEverything() const { return Options.IncludeFiles == "*.*"; }
    // Whether records carry the files' raw facts: only a catalogue writes them.
    bool keepsFileFacts() const { return Kind == OutputKind::Export && Format == ExportFormat::Json; }
    // Whether files' contents are hashed: only for the exports that have a place for it.
    bool hashesContent() const { return Options.HashSHA256 && Kind == OutputKind::Export && Format != ExportFormat::Html; }
    // Whether a folder gets its heading before its search rather than at its first match.
    bool headingIsEager() const { return !Options.ExcludeEmpty && includesEverything(); }
    // Whether the folder just searched is listed and counted.
    bool folderIsCounted() const
    {
        return (includesEverything() || FolderFiles > 0) && (!Options.ExcludeEmpty || FolderFiles > 0);
    }
};

} // namespace lw
