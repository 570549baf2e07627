#pragma once

#include <QJsonObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/catalogue_lines.h"

namespace lw {

// One line of a catalogue as CatalogueLines read it, with where it stood.
struct ReadLine {
    QJsonObject line; // for a line that is not plain
    std::string kind;
    PlainFileLine plain;
    std::string nameKey; // the plain file's folded search text
    bool isPlain = false;
    std::int64_t number = 0;
    double progress = 0; // how far through the file reading was, 0 to 1
};

// Reads a catalogue's lines on a thread of its own, a few thousand ahead of the one filing
// them: reading and parsing took as long as filing the entries. Whatever reading throws is
// thrown by next() where that line would have come.
class CatalogueLinesAhead {
public:
    explicit CatalogueLinesAhead(CatalogueLines& lines);
    ~CatalogueLinesAhead(); // stops the reading, wherever it is
    CatalogueLinesAhead(const CatalogueLinesAhead&) = delete;
    CatalogueLinesAhead& operator=(const CatalogueLinesAhead&) = delete;

    // The next line, valid until the next call; null at the end.
    const ReadLine* next();

private:
    struct Batch {
        std::vector<ReadLine> lines;
        std::size_t count = 0;
    };
    void read();

    CatalogueLines& source_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> ready_;
    std::vector<Batch> spare_;
    bool ended_ = false;
    std::atomic<bool> stopping_ {false};
    std::exception_ptr failure_;
    Batch current_;
    std::size_t taken_ = 0;
    std::thread reader_;
};

} // namespace lw
