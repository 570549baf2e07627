/*
 * Keeps a sorted copy of one folder's matching file names and serves it to the views. setFolder
 * moves the watcher to the new folder and then reloads; later changes on disk lead to the same
 * reload. The masks and the hidden flag are only stored, so a caller sets them first and then
 * calls setFolder or reload to see their effect. A reload builds the new list aside and swaps it
 * in under a model reset.
 */
#include "ui/tree_view/folder_files_model.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_search.h"
#include "platform/file_system_types.h"

namespace lw {

FolderFilesModel::FolderFilesModel(QObject* parent) : QAbstractListModel(parent)
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { reload(); });
}

void FolderFilesModel::setMasks(const QString& masks)
{
    masks_ = masks;
}

void FolderFilesModel::setShowHidden(bool show)
{
    showHidden_ = show;
}

bool FolderFilesModel::setFolder(const QByteArray& folder)
{
    // The same folder keeps its watch but is still read again, which lets new masks take effect.
    if (folder != folder_) {
        if (!watcher_.directories().isEmpty())
            watcher_.removePaths(watcher_.directories());
        folder_ = folder;
        // A name Qt cannot decode cannot be watched; its list is then read on request only.
        const QString watched = QFile::decodeName(folder_);
        if (!folder_.isEmpty() && QFile::encodeName(watched) == folder_)
            watcher_.addPath(watched);
    }
    return reload();
}

bool FolderFilesModel::reload()
{
    std::vector<Entry> entries;
    bool readable = true;
    if (!folder_.isEmpty()) {
        SearchCriteria criteria;
        criteria.includeMasks = parseIncludeMasks(masks_.toStdString());
        criteria.includeHiddenAndSystem = showHidden_;
        const std::string path = folder_.endsWith('/') ? folder_.toStdString() : folder_.toStdString() + '/';
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        readable = descriptor >= 0 && ::fstat(descriptor, &info) == 0;
        if (readable) {
            SearchFolder where;
            where.descriptor = descriptor;
            where.path = path;
            where.fileSystemType = FileSystemTypes().typeOf(info.st_dev, descriptor);
            const SearchOutcome outcome = FileSearch(std::move(criteria)).search(where, [&](const FoundFile& file) {
                const QByteArray name(file.name.data(), static_cast<qsizetype>(file.name.size()));
                entries.push_back({name, QString::fromUtf8(name)});
                return true;
            });
            // An error that comes with an entry name still counts as readable, and the names found
            // so far stay in the list.
            readable = outcome.error == 0 || !outcome.entryName.empty();
        }
        if (descriptor >= 0)
            ::close(descriptor);
    }
    std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        const int order = collator_.compare(a.shown, b.shown);
        // With case ignored, "A.txt" and "a.txt" compare equal, so the bytes decide and "A.txt"
        // comes first.
        return order != 0 ? order < 0 : a.name < b.name;
    });
    // Also reached when the folder could not be opened, so an unreadable folder empties the list
    // instead of leaving the old names.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
    return readable;
}

int FolderFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant FolderFilesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.shown;
    case NameRole:
        return entry.name;
    default:
        return {};
    }
}

} // namespace lw
