// Summary property set bytes alone, as the "\005SummaryInformation" stream holds them.
#include <cstddef>
#include <cstdint>

#include "details/document/document_summary.h"
#include "details/document/summary_property_set.h"
#include "platform/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lw::MemorySource source(data, size);
    lw::DocumentSummary info;
    lw::readSummaryPropertySet(source, info);
    return 0;
}
