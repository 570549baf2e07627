#include "platform/type_names.h"

#include <gtest/gtest.h>

#include <QMimeDatabase>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/file_system_types.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// The type name of `name` in `folder` as the listing asks for it: with the facts the
// search gives.
std::string typeNameIn(const std::string& folder, const char* name)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    struct statfs fileSystem {};
    if (fd < 0 || ::fstatat(fd, name, &info, 0) != 0 || ::fstatfs(fd, &fileSystem) != 0)
        throw std::runtime_error(folder + name);
    lw::FoundFile file;
    file.name = name;
    file.folderDescriptor = fd;
    file.mode = info.st_mode;
    file.contentReadable = S_ISREG(info.st_mode) && !lw::isPseudoFileSystem(static_cast<long>(fileSystem.f_type));
    std::string type = lw::typeNameFor(file);
    ::close(fd);
    return type;
}

std::string commentFor(const char* mimeName)
{
    return QMimeDatabase().mimeTypeForName(QString::fromLatin1(mimeName)).comment().toStdString();
}

TEST(TypeNames, ContentDecidesForRegularFilesAndTheNameForTheRest)
{
    TempTree tree;
    tree.file("report", "%PDF-1.4\n");
    tree.file("notes.txt", "plain words\n");
    ASSERT_EQ(::mkfifo(tree.path("waiting.pdf").c_str(), 0644), 0);
    EXPECT_EQ(typeNameIn(tree.root(), "report"), commentFor("application/pdf"));
    EXPECT_EQ(typeNameIn(tree.root(), "notes.txt"), commentFor("text/plain"));
    // A FIFO is never opened: it would block until a writer came.
    EXPECT_EQ(typeNameIn(tree.root(), "waiting.pdf"), commentFor("application/pdf"));
}

// A Latin-1 name is opened by its own bytes, and its extension still counts.
TEST(TypeNames, NamesThatAreNotUtf8AreLookedUpAsWell)
{
    TempTree tree;
    tree.file("r\xe9port", "%PDF-1.4\n");
    tree.file("caf\xe9.txt", "");
    EXPECT_EQ(typeNameIn(tree.root(), "r\xe9port"), commentFor("application/pdf"));
    EXPECT_EQ(typeNameIn(tree.root(), "caf\xe9.txt"), commentFor("text/plain"));
}

TEST(TypeNames, FilesOfPseudoFileSystemsGoByNameAlone)
{
    struct stat info {};
    if (::stat("/proc/self/status", &info) != 0)
        GTEST_SKIP() << "no /proc here";
    // Its text would make it a plain text document; by its name it is of no known kind.
    EXPECT_EQ(typeNameIn("/proc/self", "status"), commentFor("application/octet-stream"));
}

} // namespace
