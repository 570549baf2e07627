#pragma once

#include <memory>
#include <string>

#include "export/output_file.h"
#include "listing/detail_line.h"
#include "listing/listing_writer.h"
#include "listing/run_host.h"
#include "scan/file_collection.h"

namespace lw {

enum class ExportOutcome { Completed, Cancelled };

// The writer of one export format over an open file, with the export panel's choices.
std::unique_ptr<ListingWriter> makeExportWriter(ExportFormat format, OutputFile& out, const ListingOptions& options);

// The detail lines of an export, read from each file as its row is written.
DetailSource exportDetails(const ListingRun& run);

// Writes the listing of a prepared run into `outputPath`, replacing the file as `replacement`
// says: at once, so that a cancelled or failed export keeps what it wrote, or only once the
// listing is complete. The output file is not listed in itself. Throws OutputError when the
// file cannot be created or written.
ExportOutcome runExport(ListingRun& run, const std::string& outputPath, RunHost& host,
                        TypeNameLookup typeNames = {}, DetailSource details = {},
                        Replacement replacement = Replacement::AtOnce);

} // namespace lw
