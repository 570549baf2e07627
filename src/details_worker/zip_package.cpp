#include "zip_package.h"

#include <unistd.h>
#include <zip.h>

namespace lw {

ZipPackage::ZipPackage(int fileDescriptor)
{
    // libzip closes the descriptor it was given with the archive: it gets a copy.
    const int copy = ::dup(fileDescriptor);
    if (copy < 0)
        return;
    int error = 0;
    archive_ = zip_fdopen(copy, ZIP_RDONLY, &error);
    if (!archive_)
        ::close(copy);
}

ZipPackage::~ZipPackage()
{
    if (archive_)
        zip_discard(archive_);
}

bool ZipPackage::has(const std::string& name) const
{
    return archive_ && zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::optional<std::string> ZipPackage::member(const std::string& name, std::size_t limit) const
{
    if (!archive_)
        return std::nullopt;
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0)
        return std::nullopt;
    zip_stat_t facts;
    zip_stat_init(&facts);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &facts) != 0)
        return std::nullopt;
    if ((facts.valid & ZIP_STAT_ENCRYPTION_METHOD) && facts.encryption_method != ZIP_EM_NONE)
        return std::nullopt;
    // The stated size may lie; the bytes read are counted all the same.
    if ((facts.valid & ZIP_STAT_SIZE) && facts.size > limit)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[16384];
    bool broken = false;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof(buffer));
        if (got < 0) {
            broken = true;
            break;
        }
        if (got == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            broken = true;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // A member whose checksum fails is no member: zip_fclose reports it.
    if (zip_fclose(file) != 0)
        broken = true;
    if (broken)
        return std::nullopt;
    return bytes;
}

} // namespace lw
