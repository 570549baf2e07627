#include "print/pdf_page_thread.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "print/descriptor_device.h"
#include "print/painter_canvas.h"
#include "print/pdf_page_sink.h"

namespace lw {

PdfPageThread::PdfPageThread(int fd, const QPageSize& paper, bool landscape)
    : thread_([this, fd, paper, landscape] {
          try {
              paint(fd, paper, landscape);
          } catch (const std::exception& failure) {
              // Reported by finish(); the layout stops handing pages on.
              giveUp(failure.what());
          }
      })
{
}

PdfPageThread::~PdfPageThread()
{
    stop(true);
}

bool PdfPageThread::add(RecordedPage&& page)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kPagesWaiting || closing_; });
    if (closing_)
        return false; // the writer gave up on an error; error() tells which
    waiting_.push_back(std::move(page));
    changed_.notify_all();
    return true;
}

std::string PdfPageThread::error()
{
    std::lock_guard lock(mutex_);
    return error_;
}

std::string PdfPageThread::finish()
{
    stop(false);
    return error_;
}

void PdfPageThread::stop(bool abandon)
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        abandoned_ = abandoned_ || abandon;
        changed_.notify_all();
    }
    if (thread_.joinable())
        thread_.join();
}

void PdfPageThread::giveUp(const std::string& error)
{
    std::lock_guard lock(mutex_);
    error_ = error;
    closing_ = true;
    changed_.notify_all();
}

void PdfPageThread::paint(int fd, const QPageSize& paper, bool landscape)
{
    // Every painting object lives and dies on this thread.
    DescriptorDevice file(fd);
    PdfPageSink sink(&file, paper, landscape);
    PainterCanvas canvas(sink, true);
    for (;;) {
        RecordedPage page;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
            if (abandoned_)
                return;
            if (waiting_.empty())
                break;
            page = std::move(waiting_.front());
            waiting_.pop_front();
            changed_.notify_all();
        }
        replayPage(page, canvas);
        // The page before is in the file now: a full disk ends the run at this page, not
        // after the whole listing has been laid out.
        if (!file.flushBuffer()) {
            giveUp(std::strerror(file.writeError()));
            return;
        }
    }
    canvas.finish();
    // The writer puts the fonts last: their character maps are written anew after them.
    file.keepWhatFollows();
    bool written = sink.finish();
    if (written) {
        const std::string update = canvas.textMap().updateFor(file.kept(), file.bytesWritten());
        written = file.write(update.data(), static_cast<qint64>(update.size())) == static_cast<qint64>(update.size());
    }
    written = written && file.flushBuffer();
    if (!written)
        giveUp(std::strerror(file.writeError() != 0 ? file.writeError() : EIO));
}

} // namespace lw
