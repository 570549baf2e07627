#include "details/media/media_worker.h"

#include <filesystem>
#include <system_error>

#include "platform/private_files.h"

namespace lw {
namespace {

constexpr const char* kWorkerFile = "listwright-details";

std::string workerPath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return privateFilePath(error ? std::string(".") : executable.parent_path().string(), kWorkerFile);
}

} // namespace

MediaWorker::MediaWorker(std::string program, std::chrono::milliseconds deadline)
    : process_(std::move(program)), deadline_(deadline)
{
}

std::optional<MediaFacts> MediaWorker::read(int fileDescriptor, const std::function<bool()>& stopRequested)
{
    const std::lock_guard lock(mutex_);
    const std::optional<std::string> answer = process_.ask("read\n", fileDescriptor, deadline_, stopRequested);
    if (!answer)
        return std::nullopt;
    return decodeMediaAnswer(*answer);
}

std::optional<PictureFacts> MediaWorker::readPicture(int fileDescriptor, const std::function<bool()>& stopRequested)
{
    const std::lock_guard lock(mutex_);
    const std::optional<std::string> answer = process_.ask("picture\n", fileDescriptor, deadline_, stopRequested);
    if (!answer)
        return std::nullopt;
    return decodePictureAnswer(*answer);
}

MediaWorker& MediaWorker::shared()
{
    static MediaWorker worker(workerPath());
    return worker;
}

} // namespace lw
