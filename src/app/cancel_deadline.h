#pragma once

namespace lw {

// The end of a cancelled run that does not come to its end by itself. A thread can be stuck
// where no check point comes and no signal reaches it (a write to a pipe nobody reads, a read
// from a file system that never answers), and the run must not wait for it: once the
// deadline passes, the process removes the temporary files of outputs still unfinished,
// says what a cancelled run says and leaves at once, with the cancelled run's exit status.
//
// A timer and its signal, not a thread: until a run starts threads of its own, the process
// stays single-threaded and keeps the C library's faster paths for one thread.
class CancelDeadline {
public:
    // Ready to be armed; `message` is what the process says on leaving (a static text), and
    // `clearProgressLine` whether a progress line stands on stderr to be cleared first.
    CancelDeadline(const char* message, bool clearProgressLine);
    // Claims the end for the run (see claimRunEnd) and removes the timer.
    ~CancelDeadline();
    CancelDeadline(const CancelDeadline&) = delete;
    CancelDeadline& operator=(const CancelDeadline&) = delete;

    void setMessage(const char* message);

    // From the handler of a cancelling signal (safe there): the process leaves with
    // `exitStatus` shortly unless the run ends first.
    static void arm(int exitStatus);

    // The run has ended by itself and the process goes on to its exit. Never returns when
    // the deadline has passed and the process is already being ended.
    static void claimRunEnd();
};

} // namespace lw
