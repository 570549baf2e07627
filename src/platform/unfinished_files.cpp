#include "platform/unfinished_files.h"

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lw {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> files;
};

Registry& registry()
{
    // Never destroyed: a thread may still register a file while the process ends.
    static Registry* const files = new Registry;
    return *files;
}

} // namespace

void addUnfinishedFile(int folderFd, const std::string& name)
{
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    files.files.emplace_back(folderFd, name);
}

void forgetUnfinishedFile(int folderFd, const std::string& name)
{
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    std::erase(files.files, std::pair<int, std::string>(folderFd, name));
}

void removeUnfinishedFiles()
{
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    for (const auto& [folderFd, name] : files.files)
        ::unlinkat(folderFd, name.c_str(), 0);
    files.files.clear();
}

PuttingInPlace::PuttingInPlace()
{
    registry().mutex.lock();
}

PuttingInPlace::~PuttingInPlace()
{
    registry().mutex.unlock();
}

} // namespace lw
