#pragma once

// What the tests of the details worker's readers (media, pictures, documents) share: a folder
// to read files relative to, the detail lines of one file, a value of a line by name, and the
// visible mark every line puts where a read text held a control character.

#include <QJsonValue>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "details/detail_lines.h"
#include "details/media/media_worker.h"
#include "support/test_locales.h"

namespace lw::test {

class Folder {
public:
    explicit Folder(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() { ::close(fd_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// A file's detail lines for the comma-delimited file, in a US locale.
inline std::vector<DetailLine> linesOf(const Folder& folder, const std::string& name, const ListingOptions& options,
                                       MediaWorker& worker)
{
    return BuildDetailLines(folder.fd(), name, OutputKind::Export, options, usLocale(), {}, &worker);
}

inline const DetailValue* valueNamed(const DetailLine& line, std::string_view name)
{
    for (const DetailValue& value : line.Values) {
        if (name == value.Name)
            return &value;
    }
    return nullptr;
}

// Each control character of a read text as the visible mark U+FFFD.
inline std::string markedControls(const QJsonValue& value)
{
    std::string marked;
    for (const char c : value.toString().toStdString())
        marked += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? std::string("\xEF\xBF\xBD") : std::string(1, c);
    return marked;
}

} // namespace lw::test
