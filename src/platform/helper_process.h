#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace lw {

// A program of our own that answers requests one at a time over a socket that is its standard
// input and output, each request carrying one open file. It is started on the first request and
// started again after it died or was stopped: a helper that crashes, aborts or hangs on one
// file costs that file its answer and nothing else.
//
// The helper ends with the thread that started it (so that it never outlives a listing that
// died): a helper asked on another thread than the one that started it is started afresh
// first, since its own thread may be ending and taking it along at any moment.
class HelperProcess {
public:
    explicit HelperProcess(std::string program);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Sends `request` with a copy of `fileDescriptor` and returns the answer, everything up to
    // and including a line "end". Nothing when the helper cannot be started, dies, breaks the
    // answer off, or misses `deadline` (it is then killed), or when `stopRequested` answers
    // true while it works.
    std::optional<std::string> ask(std::string_view request, int fileDescriptor, std::chrono::milliseconds deadline,
                                   const std::function<bool()>& stopRequested = {});

    // Whether a start failed: the program is missing or cannot be run. Asking again does not
    // try again.
    bool unavailable() const { return unavailable_; }

    // Whether a running helper was started on the calling thread: asking it costs no start.
    bool startedOnThisThread() const;

private:
    bool start();
    void stop();
    bool send(std::string_view request, int fileDescriptor);

    std::string program_;
    pid_t pid_ = -1;
    int socket_ = -1;
    bool unavailable_ = false;
    std::uint64_t startedBy_ = 0; // the starting thread's number (threadNumber())
};

} // namespace lw
