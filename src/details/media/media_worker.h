#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "details/document_formats/document_facts.h"
#include "details/media/media_facts.h"
#include "details/media/picture_facts.h"
#include "platform/helper_launcher.h"
#include "platform/helper_process.h"

namespace lw {

// The details worker seen from the listing: the audio, video, picture and document libraries run
// in it, in a process of their own, so that a file that makes one crash or hang costs that file its
// detail line and nothing else. A file gets at most `deadline` of the worker's time.
//
// It may be asked from several threads at once: each asker gets a process of its own, started
// when none is idle, up to one for each processor; an asker beyond those waits for one. The
// processes are copies of one launcher process that has loaded the libraries once
// (platform/helper_launcher.h); where that fails, each is started on its own, and then goes
// back to the thread that started it where it can: on another it starts afresh
// (platform/helper_process.h).
class MediaWorker {
public:
    static constexpr std::chrono::milliseconds kDefaultDeadline {10000};

    explicit MediaWorker(std::string program, std::chrono::milliseconds deadline = kDefaultDeadline);

    // The facts of the open file; nothing for a file the worker finds no audio or video in,
    // or could not read in time.
    std::optional<MediaFacts> read(int fileDescriptor, const std::function<bool()>& stopRequested = {});

    // The facts of the open file as a picture; nothing for a file that is no picture the
    // worker's libraries read, or that it could not read in time.
    std::optional<PictureFacts> readPicture(int fileDescriptor, const std::function<bool()>& stopRequested = {});

    // The properties of an open office document, e-book or PDF; nothing for a file the worker
    // recognises as none of them, cannot read (an encrypted one), or could not read in time.
    std::optional<DocumentFacts> readDocument(int fileDescriptor, const std::function<bool()>& stopRequested = {});

    // Starts the process the worker's processes are copied from, without waiting for it: a
    // listing that will ask calls this before it walks its folders.
    void prepare() { launcher_.prepare(); }

    // The program's own worker, listwright-details, found from the running executable as its
    // other private files are; started on its first file.
    static MediaWorker& shared();

private:
    std::optional<std::string> ask(std::string_view request, int fileDescriptor,
                                   const std::function<bool()>& stopRequested);

    const std::string program_;
    HelperLauncher launcher_; // outlives the processes it started, which are destroyed first
    const std::chrono::milliseconds deadline_;
    const std::size_t mostProcesses_;
    std::mutex mutex_;
    std::condition_variable processReturned_;
    std::vector<std::unique_ptr<HelperProcess>> idle_;
    std::size_t processes_ = 0;
};

} // namespace lw
