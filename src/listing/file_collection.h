#pragma once

#include <functional>
#include <string>

#include "listing/file_record.h"
#include "listing/listing_run.h"
#include "platform/collation.h"
#include "platform/display_formats.h"
#include "platform/file_search.h"

namespace lw {

// Looks up the type name of a file the search found, relative to its open folder.
using TypeNameLookup = std::function<std::string(const FoundFile& file)>;

// Turns each file the search reports into its record: the column texts and the sort key.
class FileCollector {
public:
    FileCollector(const ListingRun& run, TypeNameLookup typeNames);

    FileRecord makeRecord(const FoundFile& file) const;
    // Whether records need the type lookup, the costly part of making them.
    bool looksUpTypeNames() const { return needTypeName_ && typeNames_; }

private:
    std::string sortText(const FileRecord& record, const std::string& dateKey) const;

    const ListingRun& run_;
    TypeNameLookup typeNames_;
    Collation collation_;
    DateTimePattern dateTimePattern_;
    DateKind dateKind_;
    bool needTypeName_;
};

std::string makeExtKey(const std::string& longName);
std::string makeAttrText(const FoundFile& file);
std::string makeSizeText(std::uint64_t size);

} // namespace lw
