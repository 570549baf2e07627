// Feeds arbitrary bytes through the whole version reader: PE headers, section table,
// resource directory and the version blocks.
#include <cstddef>
#include <cstdint>

#include "details/executable/version_strings.h"
#include "platform/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lw::MemorySource source(data, size);
    const lw::VersionStrings strings = lw::readVersionStrings(source);
    // Touch the texts so that a bad conversion cannot be optimised away.
    volatile std::size_t total = strings.CompanyName.size() + strings.FileDescription.size() + strings.FileVersion.size();
    (void)total;
    return 0;
}
