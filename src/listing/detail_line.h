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

// Builds a file's detail lines at the moment its row is written (folder ends in "/").
using DetailSource = std::function<std::vector<DetailLine>(const std::string& folder, const FileRecord& record)>;

} // namespace lw
