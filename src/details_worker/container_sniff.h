#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lw {

// libavformat's name of the container whose signature the first bytes of a file carry, for the
// containers that have one of their own; nothing (nullptr) where the bytes leave it open (an
// MPEG stream, a tag in front of the audio) and libavformat must weigh every format it knows.
const char* containerOfSignature(std::span<const std::uint8_t> head);

// How many first bytes containerOfSignature looks at.
inline constexpr std::size_t kSignatureBytes = 16;

} // namespace lw
