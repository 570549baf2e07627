#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "library/library_location.h"

namespace lw {

class LibraryDatabase;

// Long reads of the library (a whole volume, every duplicate) on a thread of their own, with
// a connection of their own: a connection serves only the thread that opened it. Another
// thread watches how far the work has come and can stop it at once: at the work's next row,
// and within a statement that is still looking for its first one (SQLite's interrupt).
class LibraryReadThread {
public:
    enum class Outcome { Running, Completed, Stopped, Failed };

    // What runs on the thread, with the thread's connection; it calls rowDone() after each
    // row it has dealt with.
    using Work = std::function<void(LibraryDatabase& db, LibraryReadThread& read)>;

    // Starts the work at once.
    LibraryReadThread(LibraryLocation location, Work work);
    // Stops the work and waits for its thread.
    ~LibraryReadThread();
    LibraryReadThread(const LibraryReadThread&) = delete;
    LibraryReadThread& operator=(const LibraryReadThread&) = delete;

    // Asks the work to stop; may be called from any thread, any number of times.
    void stop();
    bool stopRequested() const { return stopRequested_; }
    // Waits at most `wait` for the work to end; Running while it has not.
    Outcome waitFor(std::chrono::milliseconds wait);
    // For the work: counts a row, then as checkPoint(); checkPoint() throws (a type of its
    // own, which ends the work as stopped) once a stop was asked for.
    void rowDone()
    {
        ++rows_;
        checkPoint();
    }
    void checkPoint() const;
    // The rows the work has dealt with so far.
    std::uint64_t rows() const { return rows_; }
    // Why the work failed (Outcome::Failed).
    std::string error() const;

private:
    void run(const LibraryLocation& location, const Work& work);
    void finish(Outcome outcome, std::string error);

    std::atomic<bool> stopRequested_ {false};
    std::atomic<std::uint64_t> rows_ {0};
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    Outcome outcome_ = Outcome::Running;
    std::string error_;
    void* sqlite_ = nullptr; // the thread's SQLite connection while it is open, for stop()
    std::thread thread_;
};

} // namespace lw
