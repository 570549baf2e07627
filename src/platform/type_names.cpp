#include "platform/type_names.h"

#include <QIODevice>
#include <QMimeDatabase>
#include <optional>

#include "platform/regular_file.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

// The most the database is handed of a file: as much as it looks at of a file itself.
constexpr qint64 kContentPrefix = 16384;

// A file's first bytes for the database, opened through the safe regular-file open relative
// to its folder, and only when the database asks for them: a name that tells the type
// alone costs no open at all.
class ContentPrefix final : public QIODevice {
public:
    explicit ContentPrefix(const FoundFile& file) : found_(file) {}

    bool open(OpenMode mode) override
    {
        file_.emplace(found_.folderDescriptor, std::string(found_.name).c_str());
        return file_->isOpen() && QIODevice::open(mode);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 left = kContentPrefix - pos();
        if (left <= 0)
            return 0;
        const auto count = static_cast<std::size_t>(std::min(maxSize, left));
        return static_cast<qint64>(file_->readAt(static_cast<std::uint64_t>(pos()), data, count));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const FoundFile& found_;
    std::optional<RegularFile> file_;
};

} // namespace

std::string typeNameFor(const FoundFile& file)
{
    static const QMimeDatabase database;
    const QString name = QString::fromUtf8(file.name.data(), static_cast<qsizetype>(file.name.size()));
    QMimeType type;
    if (file.contentReadable) {
        ContentPrefix content(file);
        type = database.mimeTypeForFileNameAndData(name, &content);
    } else {
        type = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    }
    return std::string(leadingCharacters(type.comment().toStdString(), 80));
}

} // namespace lw
