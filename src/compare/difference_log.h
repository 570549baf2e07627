#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The lines of a comparison's report, each in its JSON and its text form, given out in the
// order of their keys (the entries' paths, as bytes) however they came in. Memory stays
// bounded whatever their number: lines are gathered up to a limit, sorted, and written as a
// sorted run to an unnamed temporary file; reading merges the runs.
class DifferenceLog {
public:
    explicit DifferenceLog(std::size_t bytesInMemory = 2u << 20);
    ~DifferenceLog();
    DifferenceLog(const DifferenceLog&) = delete;
    DifferenceLog& operator=(const DifferenceLog&) = delete;

    // An empty text is a line the short report leaves out. Throws std::runtime_error when
    // the temporary file cannot be written.
    void add(std::string_view key, std::string_view json, std::string_view text);
    // Gives each line in key order, lines of equal keys in the order they came.
    void forEachJson(const std::function<void(std::string_view)>& take);
    void forEachText(const std::function<void(std::string_view)>& take);

private:
    struct Line {
        std::string key, json, text;
    };
    struct Run {
        std::uint64_t begin = 0, end = 0; // byte range in the file
    };

    void flush();
    void forEach(bool json, const std::function<void(std::string_view)>& take);

    std::size_t bytesInMemory_;
    std::size_t held_ = 0;
    std::vector<Line> lines_;
    bool sorted_ = true;
    int fd_ = -1;
    std::uint64_t fileSize_ = 0;
    std::vector<Run> runs_;
};

} // namespace lw
