#pragma once

#include <cstdint>
#include <optional>

#include "platform/byte_source.h"

namespace lw {

// Resource type and name of the version resource in the resource directory.
inline constexpr std::uint32_t kResourceTypeVersion = 16;
inline constexpr std::uint32_t kVersionInfoResourceName = 1;

// Where the bytes of one resource lie in the file.
struct ResourceData {
    std::uint64_t fileOffset = 0;
    // Bytes of the resource that are present in the file: the size the data entry states,
    // cut where its section's raw data or the file ends.
    std::uint32_t size = 0;
};

// Finds a resource of a PE32 or PE32+ file (executable or library) by following the resource
// directory: the type with the id `typeId`, then the name `preferredName` or else the first
// name the type holds, then the language-neutral entry or else the first language present.
// Returns nothing for anything that is not a well-formed PE file holding such a resource.
std::optional<ResourceData> findResourceData(const ByteSource& file, std::uint32_t typeId, std::uint32_t preferredName);

} // namespace lw
