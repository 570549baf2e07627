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

QStorageInfo volumeHolding(const std::string& path)
{
    // Qt takes paths as text, and a name that is not valid UTF-8 does not survive the trip;
    // the nearest folder above it that does lies on the same volume (unless the odd name
    // is itself a mount point, which is rare enough to leave).
    std::string nameable = path;
    while (nameable.size() > 1 && QFile::encodeName(QFile::decodeName(QByteArray::fromStdString(nameable))).toStdString() != nameable) {
        const auto slash = nameable.rfind('/', nameable.size() - 2);
        nameable.resize(slash == std::string::npos || slash == 0 ? 1 : slash);
    }
    return QStorageInfo(QFile::decodeName(QByteArray::fromStdString(nameable)));
}

std::string volumeLabelFor(const std::string& path)
{
    const QStorageInfo storage = volumeHolding(path);
    if (!storage.isValid())
        return {};
    const std::string type = storage.fileSystemType().toStdString();
    if (!isCdFileSystem(type) && !isNetworkFileSystem(type) && !isRemovableDevice(QString::fromUtf8(storage.device())))
        return {};
    return std::string(leadingCharacters(storage.name().toStdString(), 11));
}

} // namespace lw
