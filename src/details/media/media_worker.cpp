/*
 * Hands open files to a pool of helper processes and decodes what they answer. The three read
 * functions differ only in the request word and the decoder; all go through ask, which borrows a
 * process, talks to it and gives it back. The mutex guards the idle list and the process count,
 * and is not held while a process works.
 */
#include "details/media/media_worker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/private_files.h"

namespace lw {
namespace {

constexpr const char* kWorkerFile = "listwright-details";

std::string workerPath()
{
    // If the link cannot be read, the worker is looked for relative to the current folder.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return privateFilePath(error ? std::string(".") : executable.parent_path().string(), kWorkerFile);
}

} // namespace

MediaWorker::MediaWorker(std::string program, std::chrono::milliseconds deadline)
    : program_(std::move(program))
    , launcher_(program_)
    , deadline_(deadline)
    , mostProcesses_(std::max(1u, std::thread::hardware_concurrency()))
{
}

std::optional<std::string> MediaWorker::ask(std::string_view request, int fileDescriptor,
                                            const std::function<bool()>& stopRequested)
{
    std::unique_ptr<HelperProcess> process;
    {
        std::unique_lock lock(mutex_);
        // With a limit of 4 and four processes busy, a fifth asker sleeps here until one is
        // returned.
        processReturned_.wait(lock, [this] { return !idle_.empty() || processes_ < mostProcesses_; });
        // Best a process ready for this thread: one another thread started itself is started afresh.
        const auto own = std::find_if(idle_.begin(), idle_.end(), [](const auto& idle) { return idle->readyOnThisThread(); });
        if (own != idle_.end()) {
            process = std::move(*own);
            idle_.erase(own);
        } else if (!idle_.empty()) {
            process = std::move(idle_.back());
            idle_.pop_back();
        } else {
            // Counted only after construction, so an exception there does not use up a place. The
            // count never goes down: a process is returned to the idle list, not removed.
            process = std::make_unique<HelperProcess>(program_, &launcher_);
            ++processes_;
        }
    }
    // Runs without the lock, since it may take as long as the deadline; other threads can borrow
    // and return processes meanwhile.
    std::optional<std::string> answer = process->ask(request, fileDescriptor, deadline_, stopRequested);
    {
        const std::lock_guard lock(mutex_);
        // The process goes back even when it gave no answer, otherwise each failure would shrink
        // the pool.
        idle_.push_back(std::move(process));
    }
    processReturned_.notify_one();
    return answer;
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
    // A local static is built once, on the first call, even when several threads arrive together.
    static MediaWorker worker(workerPath());
    return worker;
}

} // namespace lw
