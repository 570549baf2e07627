#include "platform/volume_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <string_view>

#include "platform/text_layout.h"

namespace lw {
namespace {

bool isCdFileSystem(std::string_view type)
{
    return type == "iso9660" || type == "udf";
}

// /dev/sdb1 -> the "removable" flag of its disk, sdb.
bool isRemovableDevice(const QString& device)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    QString sysPath = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysPath.isEmpty())
        return false;
    if (QFile::exists(sysPath + QStringLiteral("/partition")))
        sysPath = QFileInfo(sysPath).path();
    QFile flag(sysPath + QStringLiteral("/removable"));
    if (!flag.open(QIODevice::ReadOnly))
        return false;
    return flag.read(1) == "1";
}

} // namespace

bool isNetworkFileSystem(std::string_view type)
{
    for (std::string_view network : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "fuse.sshfs",
                                      "sshfs", "fuse.rclone", "fuse.s3fs", "fuse.gvfsd-fuse", "davfs", "fuse.davfs"}) {
        if (type == network)
            return true;
    }
    return false;
}

bool isBrowsableMount(std::string_view device, std::string_view type, std::string_view root)
{
    const auto under = [root](std::string_view folder) {
        return root.substr(0, folder.size()) == folder && (root.size() == folder.size() || root[folder.size()] == '/');
    };
    if (under("/proc") || under("/sys") || under("/dev"))
        return false;
    if (isNetworkFileSystem(type))
        return true;
    const bool disk = device.substr(0, 5) == "/dev/" && device.substr(0, 9) != "/dev/loop";
    return disk && (!under("/run") || under("/run/media"));
}

std::string volumeLabelFor(const std::string& path)
{
    const QStorageInfo storage(QString::fromStdString(path));
    if (!storage.isValid())
        return {};
    const std::string type = storage.fileSystemType().toStdString();
    if (!isCdFileSystem(type) && !isNetworkFileSystem(type) && !isRemovableDevice(QString::fromUtf8(storage.device())))
        return {};
    return std::string(leadingCharacters(storage.name().toStdString(), 11));
}

} // namespace lw
