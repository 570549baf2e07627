// The RTF information-group reader on its own: the input is the head of an RTF file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtf_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)lw::readRtfInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
