#include <gtest/gtest.h>

#include "platform/volume_info.h"

#include <QStorageInfo>

#include "support/temp_tree.h"

namespace {

// The mounts the folder tree offers under "Computer": disks and network shares, not the
// system's own pseudo file systems or loop images.
TEST(Mounts, DisksAndNetworkSharesAreBrowsable)
{
    struct Case {
        const char* device;
        const char* type;
        const char* root;
        bool browsable;
    } cases[] = {
        {"/dev/sdb1", "vfat", "/media/user/STICK", true},
        {"/dev/sr0", "iso9660", "/run/media/user/CD", true},
        {"server:/export/home", "nfs4", "/mnt/home", true},
        {"server:/export", "nfs", "/net/server", true},
        {"//nas/share", "cifs", "/mnt/nas", true},
        {"user@host:/srv", "fuse.sshfs", "/home/user/remote", true},
        {"remote:", "fuse.rclone", "/home/user/cloud", true},
        {"gvfsd-fuse", "fuse.gvfsd-fuse", "/run/user/1000/gvfs", true},
        {"hostshare", "9p", "/mnt/host", true},
        {"/dev/loop3", "squashfs", "/snap/core/1", false},
        {"portal", "fuse.portal", "/run/user/1000/doc", false},
        {"tmpfs", "tmpfs", "/run/user/1000", false},
        {"proc", "proc", "/proc", false},
        {"/dev/sda2", "ext4", "/sys/firmware/efi", false},
        {"udev", "devtmpfs", "/dev", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lw::isBrowsableMount(c.device, c.type, c.root), c.browsable) << c.type << " at " << c.root;
}

// Qt names folders by text; a folder whose name is not valid UTF-8 is still found on its volume.
TEST(Mounts, TheVolumeOfAFolderWhoseNameIsNotUtf8IsFound)
{
    lw::test::TempTree tree;
    tree.folder("caf\xe9/sub");
    const QStorageInfo parent(QString::fromStdString(tree.root()));
    ASSERT_TRUE(parent.isValid());
    for (const char* folder : {"caf\xe9", "caf\xe9/sub/"}) {
        const QStorageInfo volume = lw::volumeHolding(tree.path(folder));
        EXPECT_TRUE(volume.isValid()) << folder;
        EXPECT_EQ(volume.rootPath(), parent.rootPath()) << folder;
    }
}

} // namespace
