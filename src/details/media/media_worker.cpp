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

std::optional<std::string> MediaWorker::ask(std::string_view request, int fileDescriptor,
                                            const std::function<bool()>& stopRequested)
{
    const std::lock_guard lock(mutex_);
    return process_.ask(request, fileDescriptor, deadline_, stopRequested);
}

std::optional<MediaFacts> MediaWorker::read(int fileDescriptor, const std::function<bool()>& stopRequested)
{
    const std::optional<std::string> answer = ask("read\n", fileDescriptor, stopRequested);
    if (!answer)
        return std::nullopt;
    return decodeMediaAnswer(*answer);
}

std::optional<PictureFacts> MediaWorker::readPicture(int fileDescriptor, const std::function<bool()>& stopRequested)
{
    const std::optional<std::string> answer = ask("picture\n", fileDescriptor, stopRequested);
    if (!answer)
        return std::nullopt;
    return decodePictureAnswer(*answer);
}

std::optional<DocumentFacts> MediaWorker::readDocument(int fileDescriptor, const std::function<bool()>& stopRequested)
{
    const std::optional<std::string> answer = ask("document\n", fileDescriptor, stopRequested);
    if (!answer)
        return std::nullopt;
    return decodeDocumentAnswer(*answer);
}

MediaWorker& MediaWorker::shared()
{
    static MediaWorker worker(workerPath());
    return worker;
}

} // namespace lw
