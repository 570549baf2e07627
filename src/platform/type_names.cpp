#include "platform/type_names.h"

#include <QMimeDatabase>

#include <sys/stat.h>

#include "platform/text_layout.h"

namespace lw {

std::string typeNameFor(const std::string& path)
{
    static const QMimeDatabase database;
    // Only regular files are opened to look at their content: a FIFO must not block.
    struct stat info {};
    const bool regular = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const QString name = QString::fromStdString(path);
    const QMimeType type = regular ? database.mimeTypeForFile(name) : database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return std::string(leadingCharacters(type.comment().toStdString(), 80));
}

} // namespace lw
