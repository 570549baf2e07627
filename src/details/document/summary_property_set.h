#pragma once

#include <functional>

#include "details/document/document_summary.h"
#include "platform/byte_source.h"

namespace lw {

// Fills `info` from the summary property set held in `stream` (the content of the
// "\005SummaryInformation" stream). Returns false when the set's structure cannot be read
// to its end; the values stored up to that point stay in `info`. The time taken grows with
// the stream's length, whatever its table says; `stopRequested` is asked now and then, and
// once it answers true the reading ends as a failure.
bool readSummaryPropertySet(const ByteSource& stream, DocumentSummary& info,
                            const std::function<bool()>& stopRequested = {});

} // namespace lw
