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
// Given a launcher, the helper is a copy of the launcher's process (helper_launcher.h), and ends
// with it. Else (and when the launcher fails) the program is started itself, and the helper
// ends with the thread that started it (so that it never outlives a listing that died): such a
// helper asked on another thread than the one that started it is started afresh first, since
// its own thread may be ending and taking it along at any moment.
class HelperLauncher;

class HelperProcess {
public:
    explicit HelperProcess(std::string program, HelperLauncher* launcher = nullptr);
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

    // Whether a running helper can be asked on the calling thread without a start: one from the
    // launcher on any thread, one started itself on the thread that started it.
    bool readyOnThisThread() const;

private:
    bool start();
    void stop();
    bool ended() const;

    std::string program_;
    HelperLauncher* launcher_;
    pid_t pid_ = -1; // a helper this process started itself
    int process_ = -1; // a descriptor (pidfd) of a helper from the launcher
    int socket_ = -1;
    bool unavailable_ = false;
    std::uint64_t startedBy_ = 0; // the starting thread's number (threadNumber())
};

} // namespace lw
