/*
 * Runs a piece of work on its own thread with its own connection and records how it ended. stop()
 * sets a flag, which the work meets at its next checkPoint(), and interrupts a running SQLite
 * statement. The mutex guards the outcome, the error and the connection pointer shared between the
 * threads.
 */
#include "library/library_read_thread.h"

#include <sqlite3.h>

#include "library/library_database.h"
#include "library/library_error.h"

namespace lw {
namespace {

// Not a std::exception, so it gets its own handler in run().
struct ReadStopped {};

} // namespace

LibraryReadThread::LibraryReadThread(LibraryLocation location, Work work)
    : thread_([this, location = std::move(location), work = std::move(work)] { run(location, work); })
{
}

LibraryReadThread::~LibraryReadThread()
{
    stop();
    thread_.join();
}

void LibraryReadThread::run(const LibraryLocation& location, const Work& work)
{
    try {
        LibraryDatabase db(location, [](const std::string&) {});
        {
            const std::lock_guard lock(mutex_);
            sqlite_ = db.sqliteHandle();
        }
        // Whatever ends the work, the connection is no longer offered to stop() once it closes.
        struct Withdraw {
            // Built after db and so destroyed before it, while the connection is still open.
            LibraryReadThread& thread;
            ~Withdraw()
            {
                const std::lock_guard lock(thread.mutex_);
                thread.sqlite_ = nullptr;
            }
        } withdraw {*this};
        // A stop asked for before the connection was published had nothing to interrupt; it is
        // noticed here.
        checkPoint();
        work(db, *this);
    } catch (const ReadStopped&) {
        finish(Outcome::Stopped, {});
        return;
    } catch (const std::exception& error) {
        // An interrupted statement fails with a message of its own; a stop asked for is no failure.
        if (stopRequested_)
            finish(Outcome::Stopped, {});
        else
            finish(Outcome::Failed, error.what());
        return;
    } catch (...) {
        finish(Outcome::Failed, "the library could not be read");
        return;
    }
    finish(Outcome::Completed, {});
}

void LibraryReadThread::checkPoint() const
{
    if (stopRequested_)
        throw ReadStopped {};
}

void LibraryReadThread::finish(Outcome outcome, std::string error)
{
    const std::lock_guard lock(mutex_);
    outcome_ = outcome;
    error_ = std::move(error);
    ended_.notify_all();
}

void LibraryReadThread::stop()
{
    // Set before the interrupt, so that run() takes the resulting error for a stop.
    stopRequested_ = true;
    const std::lock_guard lock(mutex_);
    if (sqlite_)
        sqlite3_interrupt(static_cast<sqlite3*>(sqlite_));
}

LibraryReadThread::Outcome LibraryReadThread::waitFor(std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    // The condition covers an end that came before the wait, and spurious wakeups.
    ended_.wait_for(lock, wait, [this] { return outcome_ != Outcome::Running; });
    return outcome_;
}

std::string LibraryReadThread::error() const
{
    const std::lock_guard lock(mutex_);
    return error_;
}

} // namespace lw
