/*
 * Classifies file systems by their statfs type and remembers the type found for each device. The
 * two predicates are plain lookups in which an unlisted type, the 0 of a failed query included,
 * gets false.
 */
#include "platform/file_system_types.h"

#include <linux/magic.h>
#include <sys/vfs.h>

namespace lw {
namespace {

// Types that linux/magic.h does not name.
constexpr long kConfigFsMagic = 0x62656570;
constexpr long kFuseControlMagic = 0x65735543;
constexpr long kMessageQueueMagic = 0x19800202;
constexpr long kRpcPipeFsMagic = 0x67596969;
constexpr long kNfsdMagic = 0x6e667364;

} // namespace

bool countsSubfoldersInLinks(long statfsType)
{
    // The type is a signed long, so a magic with its top bit set can arrive negative; keeping the
    // low 32 bits makes the cases match. For example, -2 becomes 0xfffffffe.
    switch (static_cast<unsigned long>(statfsType) & 0xffffffffUL) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

bool isPseudoFileSystem(long statfsType)
{
    // devtmpfs reports itself as tmpfs; its devices are no regular files, so the
    // regular-file rule already keeps readers away from them.
    switch (static_cast<unsigned long>(statfsType) & 0xffffffffUL) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case kConfigFsMagic:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case AAFS_MAGIC:
    case BINFMTFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case BINDERFS_SUPER_MAGIC:
    case NSFS_MAGIC:
    case RDTGROUP_SUPER_MAGIC:
    case USBDEVICE_SUPER_MAGIC:
    case OPENPROM_SUPER_MAGIC:
    case XENFS_SUPER_MAGIC:
    case kFuseControlMagic:
    case kMessageQueueMagic:
    case kRpcPipeFsMagic:
    case kNfsdMagic:
        return true;
    default:
        return false;
    }
}

long FileSystemTypes::typeOf(std::uint64_t device, int descriptor)
{
    // Held across fstatfs as well, so a second thread asking about the same new device waits and
    // finds the stored type.
    const std::lock_guard lock(mutex_);
    const auto known = types_.find(device);
    if (known != types_.end())
        return known->second;
    struct statfs info {};
    // A failure is not stored, so the next call for the device asks again.
    if (::fstatfs(descriptor, &info) != 0)
        return 0;
    const long type = static_cast<long>(info.f_type);
    types_.emplace(device, type);
    return type;
}

} // namespace lw
