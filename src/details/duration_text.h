#pragma once

#include <cstdint>
#include <string>

namespace lw {

// A playing time as the MP3 line shows it: minutes, unpadded and unlimited, a colon and two
// digits of seconds ("3:05", "75:30", "0:00").
std::string minutesSecondsText(std::uint64_t seconds);

} // namespace lw
