#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lw {

struct FileRecord;

enum class DetailKind { Version, Mp3, Image, Document };

// One fact a reader found, by its name, as the value it is: text, a whole number or a
// measure. A catalogue records these where the other outputs show the formatted line.
struct DetailValue {
    enum class Form { Text, Whole, Measure };

    static DetailValue text(const char* name, std::string value) { return {name, Form::Text, std::move(value)}; }
    static DetailValue whole(const char* name, std::int64_t value) { return {name, Form::Whole, {}, value}; }
    static DetailValue measure(const char* name, double value) { return {name, Form::Measure, {}, 0, value}; }

    const char* Name = "";
    Form Is = Form::Text;
    std::string Text;
    std::int64_t Whole = 0;
    double Measure = 0;
};

// One optional fact line under a file: the joined text for print, text and HTML, the
// separate fields for the comma-delimited file, and the reader's facts by name.
struct DetailLine {
    DetailKind Kind = DetailKind::Version;
    std::string Text;
    std::vector<std::string> Fields;
    std::vector<DetailValue> Values;
};

// Where a row's details are read from: the file's open folder (the file is the record's
// LongName in it), and the run's Cancel, which a long read asks now and then.
struct DetailFile {
    int folderDescriptor = -1;
    std::function<bool()> stopRequested;
};

// Builds a file's detail lines. It runs on the read-ahead workers, several files at once,
// so it must be safe to call from several threads; the record holds only the file's
// LongName.
using DetailSource = std::function<std::vector<DetailLine>(const DetailFile& file, const FileRecord& record)>;

} // namespace lw
