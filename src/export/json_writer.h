#pragma once

#include <string>

#include "export/iso_time.h"
#include "export/json_text.h"
#include "export/output_file.h"
#include "listing/listing_writer.h"
#include "platform/account_names.h"

namespace lw {

// The catalogue: JSON Lines, one object per line, each with its "kind": the run, then every
// folder ("folder" at its heading, "folderEnd" with its counts) and file in the listing's
// order, then the totals. Every entry is recorded as the file system has it, a link as
// itself with its target. Facts are typed (sizes and times as numbers), paths are relative
// to the start folder, and a name that is not UTF-8 keeps its exact bytes in base64 beside
// its readable form. Lines are written as the run goes, like every other listing.
class JsonWriter final : public ListingWriter {
public:
    explicit JsonWriter(OutputFile& out) : out_(out) {}

    void writeListingStart(const ListingRun& run) override;
    void writeFolderHeading(const ListingRun& run, const std::string& folder) override;
    void writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                         const std::vector<DetailLine>& details) override;
    void writeFolderFooter(const ListingRun& run, const std::string& folder) override;
    void writeGrandTotals(const ListingRun& run) override;

private:
    void endLine();
    void appendOwnership(JsonObject& object, std::uint32_t uid, std::uint32_t gid);

    OutputFile& out_;
    std::string line_;
    std::string relativeFolder_; // the folder being listed, below the start folder
    std::string path_;           // the file being written, below the start folder
    IsoTimeFormatter modifiedTimes_;
    IsoTimeFormatter accessedTimes_;
    IsoTimeFormatter createdTimes_;
    AccountNames accounts_;
};

} // namespace lw
