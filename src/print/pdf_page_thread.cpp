#include "print/pdf_page_thread.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <exception>

#include "print/painter_canvas.h"
#include "print/pdf_page_sink.h"

namespace lw {

PdfPageThread::PdfPageThread(int fd, PaperSize paper, bool landscape)
    : thread_([this, fd, paper, landscape] {
          try {
              paint(fd, paper, landscape);
          } catch (const std::exception& failure) {
              // Reported by finish(); the layout stops handing pages on.
              std::lock_guard lock(mutex_);
              error_ = failure.what();
              closing_ = true;
              changed_.notify_all();
          }
      })
{
}

PdfPageThread::~PdfPageThread()
{
    stop(true);
}

void PdfPageThread::add(RecordedPage&& page)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kPagesWaiting || closing_; });
    if (closing_)
        return; // the writer gave up on an error; finish() reports it
    waiting_.push_back(std::move(page));
    changed_.notify_all();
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

void PdfPageThread::paint(int fd, PaperSize paper, bool landscape)
{
    // Every painting object lives and dies on this thread.
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        std::lock_guard lock(mutex_);
        error_ = std::strerror(EIO);
        closing_ = true;
        changed_.notify_all();
        return;
    }
    PdfPageSink sink(&file, paper, landscape);
    PainterCanvas canvas(sink);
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
    }
    canvas.finish();
    const bool written = sink.finish() && file.flush();
    std::lock_guard lock(mutex_);
    if (!written || file.error() != QFileDevice::NoError)
        error_ = file.error() != QFileDevice::NoError ? file.errorString().toStdString() : std::strerror(EIO);
}

} // namespace lw
