#include "details/executable/version_strings.h"

#include <algorithm>
#include <vector>

#include "details/executable/pe_resources.h"
#include "details/executable/version_resource.h"
#include "platform/regular_file.h"

namespace lw {

namespace {

// The table used when the resource names no translation: U.S. English, Windows Latin-1.
constexpr const char* kDefaultStringTable = "040904E4";

// The root block's wLength is 16 bits, so nothing of the resource lies beyond this.
constexpr std::uint32_t kLargestVersionBlock = 0xFFFF;

std::string tableName(VersionResource::Translation translation)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string name(8, '0');
    const std::uint32_t both = (std::uint32_t(translation.language) << 16) | translation.codePage;
    for (int i = 0; i < 8; ++i)
        name[7 - i] = kHexDigits[(both >> (4 * i)) & 0xF];
    return name;
}

} // namespace

VersionStrings readVersionStrings(const ByteSource& file)
{
    VersionStrings strings;
    const std::optional<ResourceData> data = findResourceData(file, kResourceTypeVersion, kVersionInfoResourceName);
    if (!data)
        return strings;
    std::vector<unsigned char> bytes(std::min(data->size, kLargestVersionBlock));
    bytes.resize(file.readAt(data->fileOffset, bytes.data(), bytes.size()));
    const VersionResource resource(std::move(bytes));

    const std::optional<VersionResource::Translation> translation = resource.firstTranslation();
    // Without the whole resource, a missing Translation may only have been cut off: falling
    // back to the default table then could show another language's texts.
    if (!translation && !resource.isComplete())
        return strings;
    const std::string table = translation ? tableName(*translation) : kDefaultStringTable;
    strings.CompanyName = resource.stringValue(table, "CompanyName").value_or(std::string());
    strings.FileDescription = resource.stringValue(table, "FileDescription").value_or(std::string());
    strings.FileVersion = resource.stringValue(table, "FileVersion").value_or(std::string());
    return strings;
}

VersionStrings readVersionStrings(const std::string& path)
{
    const RegularFile file(path);
    if (!file.isOpen())
        return {};
    return readVersionStrings(file);
}

} // namespace lw
