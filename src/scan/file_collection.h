#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "listing/file_record.h"
#include "listing/listing_run.h"
#include "listing/listing_writer.h"
#include "platform/collation.h"
#include "platform/content_hash.h"
#include "platform/display_formats.h"
#include "platform/file_search.h"
#include "platform/file_times.h"

namespace lw {

// Looks up the type name of a file the search found, relative to its open folder.
using TypeNameLookup = std::function<std::string(const FoundFile& file)>;

// A matching file as a folder keeps it until it is written: its sort key, its type name
// and the facts its column texts are made from. The texts are made when the file's record
// is written, so a folder of many thousand files holds little more than names and keys.
struct KeptFile {
    // Its texts lie one after another in the folder's text store: name, type name, sort key.
    std::uint32_t textStart = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t typeNameLength = 0;
    std::uint32_t sortKeyLength = 0;
    std::uint64_t size = 0;
    std::optional<std::time_t> time; // of the run's date kind
    char attributes[4] = {' ', ' ', ' ', ' '};
    // The content hash's digest follows the sort key in the text store, where there is one.
    std::uint8_t hashLength = 0;
    ContentHash::Outcome hashOutcome = ContentHash::Outcome::NotRegular;

    std::string_view name(const std::string& texts) const { return {texts.data() + textStart, nameLength}; }
    std::string_view typeName(const std::string& texts) const { return {texts.data() + textStart + nameLength, typeNameLength}; }
    std::string_view sortKey(const std::string& texts) const
    {
        return {texts.data() + textStart + nameLength + typeNameLength, sortKeyLength};
    }
    std::string_view hash(const std::string& texts) const
    {
        return {texts.data() + textStart + nameLength + typeNameLength + sortKeyLength, hashLength};
    }
};

// Turns each file the search reports into what the folder keeps of it, and that into its
// record: the column texts and the sort key.
class FileCollector {
public:
    // `needs`: what the writer reads of the records; what it does not is not made.
    FileCollector(const ListingRun& run, TypeNameLookup typeNames, RecordNeeds needs = {});

    // Keeps a found file and its content hash, if it was hashed; its texts are appended to
    // the folder's `texts`.
    KeptFile keep(const FoundFile& file, std::string& texts, const std::optional<ContentHash>& hash = std::nullopt);
    // The record of a kept file, every column in its text form.
    void fillRecord(const KeptFile& kept, const std::string& texts, FileRecord& record);
    // Whether records need the type lookup, the costly part of making them.
    bool looksUpTypeNames() const { return needTypeName_ && typeNames_; }
    // Whether kept files have sort keys; without them, they stay in the order kept.
    bool makesSortKeys() const { return needs_.listingOrder; }

private:
    // A file time in local time and as the listing shows it.
    struct ConvertedTime {
        bool made = false;
        std::time_t seconds = 0;
        std::optional<LocalDateTime> local;
        std::string dateText;
    };
    // The files of a folder often share their times: the last conversion is kept for the next.
    const ConvertedTime& converted(std::time_t seconds);

    std::string sortText(std::string_view name, std::string_view typeName, const KeptFile& kept,
                         const std::optional<LocalDateTime>& local) const;

    const ListingRun& run_;
    TypeNameLookup typeNames_;
    RecordNeeds needs_;
    Collation collation_;
    DateTimePattern dateTimePattern_;
    DateKind dateKind_;
    bool needTypeName_;
    ConvertedTime lastTime_;
};

std::string makeExtKey(const std::string& longName);
void appendExtKey(std::string& out, std::string_view longName);
std::string makeAttrText(const FoundFile& file);
std::string makeSizeText(std::uint64_t size);
FileFacts factsOf(const FoundFile& file);
FolderFacts folderFactsOf(const struct stat& info);

} // namespace lw
