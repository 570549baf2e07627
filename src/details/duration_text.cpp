#include "details/duration_text.h"

namespace lw {

std::string minutesSecondsText(std::uint64_t seconds)
{
    const std::uint64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

} // namespace lw
