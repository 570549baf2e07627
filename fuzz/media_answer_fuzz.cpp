// The listing's side of the details worker's media answers: the input is an answer as a worker
// (or whatever took its place on the socket) might send it. A decoded answer must make a
// detail line, and must survive being sent again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "details/media/media_facts.h"
#include "details/media/media_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const std::optional<lw::MediaFacts> facts = lw::decodeMediaAnswer(answer);
    if (!facts)
        return 0;
    (void)lw::mediaDetailLine(*facts);
    if (lw::decodeMediaAnswer(lw::encodeMediaAnswer(facts)) != facts)
        __builtin_trap();
    return 0;
}
