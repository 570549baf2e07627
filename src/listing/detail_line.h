#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lw {

struct FileRecord;

enum class DetailKind { Version, Mp3, Image, Document };

// One optional fact line under a file: the joined text for print, text and HTML, and the
// separate fields for the comma-delimited file.
struct DetailLine {
    DetailKind Kind = DetailKind::Version;
    std::string Text;
    std::vector<std::string> Fields;
};

// Where a row's details are read from: the file's open folder (the file is the record's
// LongName in it), and the run's Cancel, which a long read asks now and then.
struct DetailFile {
    int folderDescriptor = -1;
    std::function<bool()> stopRequested;
};

// Builds a file's detail lines at the moment its row is written.
using DetailSource = std::function<std::vector<DetailLine>(const DetailFile& file, const FileRecord& record)>;

} // namespace lw
