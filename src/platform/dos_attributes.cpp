/*
 * Reads the system and archive flags of a file where the file system keeps DOS attributes. The
 * constructor maps the file system's type to a way of asking, and read opens the file and uses an
 * ioctl or an extended attribute accordingly. A file that cannot be opened or asked gives a
 * default DosAttributes, as an unsupported file system does.
 */
#include "platform/dos_attributes.h"

#include <cstdint>
#include <initializer_list>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace lw {
namespace {

constexpr std::uint32_t kAttributeSystem = 0x04;
constexpr std::uint32_t kAttributeArchive = 0x20;

constexpr long kNtfs3Magic = 0x7366746e;
constexpr long kCifsMagic = static_cast<long>(0xFF534D42);
constexpr long kSmb2Magic = static_cast<long>(0xFE534D42);

DosAttributes fromBits(std::uint32_t bits)
{
    return {(bits & kAttributeSystem) != 0, (bits & kAttributeArchive) != 0};
}

} // namespace

DosAttributeReader::DosAttributeReader(long fileSystemType)
{
    if (fileSystemType == MSDOS_SUPER_MAGIC)
        kind_ = Kind::Fat;
    else if (fileSystemType == kNtfs3Magic || fileSystemType == kCifsMagic || fileSystemType == kSmb2Magic)
        kind_ = Kind::ExtendedAttribute;
}

DosAttributes DosAttributeReader::read(int folderDescriptor, const char* name) const
{
    if (kind_ == Kind::None)
        return {};
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOFOLLOW makes it fail on
    // a symbolic link.
    int fd = ::openat(folderDescriptor, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    std::uint32_t bits = 0;
    bool known = false;
    if (kind_ == Kind::Fat) {
        known = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0;
    } else {
        // The NTFS and SMB drivers publish the attribute word under one of these names.
        for (const char* attribute : {"system.dos_attrib", "system.ntfs_attrib", "system.cifs_attrib"}) {
            // Only a value of exactly four bytes counts; a missing, shorter or longer one moves on
            // to the next name.
            if (::fgetxattr(fd, attribute, &bits, sizeof bits) == static_cast<ssize_t>(sizeof bits)) {
                known = true;
                break;
            }
        }
    }
    ::close(fd);
    return known ? fromBits(bits) : DosAttributes {};
}

} // namespace lw
