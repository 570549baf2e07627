// Compound file container and summary: any bytes must end in a result, never a crash or hang.
#include <cstddef>
#include <cstdint>

#include "details/document/compound_file.h"
#include "details/document/document_summary.h"
#include "platform/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lw::MemorySource source(data, size);
    const lw::DocumentSummary info = lw::readDocumentSummary(source);
    (void)info;

    // Read whole streams too, so that chains the summary never reaches are followed as well.
    const lw::CompoundFile file(source);
    for (std::u16string_view name : {u"WordDocument", u"Workbook", u"1Table", u"\u0005SummaryInformation"}) {
        if (auto entry = file.findRootStream(name)) {
            const lw::CompoundStream stream = file.openStream(*entry);
            unsigned char buffer[1000];
            for (std::uint64_t at = 0;;) {
                const std::size_t got = stream.readAt(at, buffer, sizeof buffer);
                if (got == 0)
                    break;
                at += got;
            }
        }
    }
    return 0;
}
