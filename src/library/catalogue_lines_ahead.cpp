#include "library/catalogue_lines_ahead.h"

#include "library/name_key.h"

namespace lw {
namespace {

constexpr std::size_t kLinesPerBatch = 2048;
// Batches read and not yet taken, at most: enough to keep both sides busy.
constexpr std::size_t kBatchesAhead = 4;

} // namespace

CatalogueLinesAhead::CatalogueLinesAhead(CatalogueLines& lines) : source_(lines)
{
    spare_.resize(kBatchesAhead);
    for (Batch& batch : spare_)
        batch.lines.resize(kLinesPerBatch);
    reader_ = std::thread([this] { read(); });
}

CatalogueLinesAhead::~CatalogueLinesAhead()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void CatalogueLinesAhead::read()
{
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !spare_.empty(); });
            if (stopping_)
                return;
            batch = std::move(spare_.back());
            spare_.pop_back();
        }
        batch.count = 0;
        bool more = true;
        std::exception_ptr failed;
        // The lines before one that cannot be read are handed on first, as they came.
        try {
            // Told to stop, it stops at the next line: a listing read through a pipe may be slow
            // to fill a batch.
            while (batch.count < batch.lines.size() && !stopping_.load(std::memory_order_relaxed)) {
                ReadLine& line = batch.lines[batch.count];
                more = source_.next(line.line, line.kind, line.plain, line.isPlain);
                if (!more)
                    break;
                line.number = source_.lineNumber();
                line.progress = source_.progress();
                if (line.isPlain)
                    line.nameKey = nameSearchKey(line.plain.name);
                ++batch.count;
            }
        } catch (...) {
            failed = std::current_exception();
            more = false;
        }
        {
            std::lock_guard lock(mutex_);
            ready_.push_back(std::move(batch));
            ended_ = !more;
            failure_ = failed;
        }
        changed_.notify_all();
        if (!more)
            return;
    }
}

const ReadLine* CatalogueLinesAhead::next()
{
    if (taken_ < current_.count)
        return &current_.lines[taken_++];
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!current_.lines.empty()) {
            spare_.push_back(std::move(current_));
            current_ = Batch();
            changed_.notify_all();
        }
        changed_.wait(lock, [this] { return !ready_.empty() || ended_; });
        if (ready_.empty()) {
            if (failure_)
                std::rethrow_exception(std::exchange(failure_, nullptr));
            return nullptr;
        }
        current_ = std::move(ready_.front());
        ready_.pop_front();
        taken_ = 0;
        if (taken_ < current_.count)
            return &current_.lines[taken_++];
    }
}

} // namespace lw
