#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

namespace lw {

// A process of a helper program that reads nothing itself and starts helpers as copies of
// itself (fork): a helper started so has the program's libraries loaded already, which costs
// a fork instead of loading and linking every one of them again.
//
// Its helpers are not tied to the thread that asked for them: they end with the launcher, which
// ends when this object does or when this process dies (it sees its socket close), so none
// outlives a listing that died. The launcher is started on the first helper asked for.
class HelperLauncher {
public:
    // The program is started with the argument "--launcher".
    explicit HelperLauncher(std::string program);
    ~HelperLauncher();
    HelperLauncher(const HelperLauncher&) = delete;
    HelperLauncher& operator=(const HelperLauncher&) = delete;

    struct Helper {
        int socket = -1; // the helper's standard input and output
        int process = -1; // a descriptor of the helper's process (pidfd), to watch and to kill it
    };

    // A new helper; nothing when the launcher cannot be started or does not answer within
    // `deadline` (the caller then starts the helper program itself). Several threads may ask
    // at once.
    std::optional<Helper> launch(std::chrono::milliseconds deadline);

    // Starts the launcher now, without waiting for it, so that it loads its libraries while
    // the caller does other work before its first helper.
    void prepare();

private:
    // `answered` tells whether the launcher answered at all.
    bool startLauncher();
    std::optional<Helper> askForHelper(std::chrono::milliseconds deadline, bool& answered);
    void stop();

    const std::string program_;
    std::mutex mutex_;
    pid_t pid_ = -1;
    int socket_ = -1;
    bool unavailable_ = false;
};

} // namespace lw
