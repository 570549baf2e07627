#pragma once

#include <QPageSize>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "print/page_recorder.h"

namespace lw {

// Paints recorded pages into a PDF on a thread of its own, so that the next pages are laid
// out while the last ones are painted, compressed and written. Only a few pages wait at a
// time: the layout waits for the writer rather than memory growing with the listing.
class PdfPageThread {
public:
    // Writes to the open file `fd`, which stays open and owned by the caller.
    PdfPageThread(int fd, const QPageSize& paper, bool landscape);
    // Abandons the file unless finish() was called: pages still waiting are not written.
    ~PdfPageThread();
    PdfPageThread(const PdfPageThread&) = delete;
    PdfPageThread& operator=(const PdfPageThread&) = delete;

    // Hands on a page; false once the file could not be written (see error()), when the
    // layout should stop.
    bool add(RecordedPage&& page);
    // Why the file could not be written, or an empty text.
    std::string error();
    // Paints the pages still waiting and completes the file. Returns the description of
    // what went wrong, or an empty text when the file was written.
    std::string finish();

    static constexpr std::size_t kPagesWaiting = 4;

private:
    void paint(int fd, const QPageSize& paper, bool landscape);
    void stop(bool abandon);
    void giveUp(const std::string& error);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<RecordedPage> waiting_;
    bool closing_ = false;
    bool abandoned_ = false;
    std::string error_;
    std::thread thread_;
};

} // namespace lw
