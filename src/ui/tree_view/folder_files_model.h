#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QCollator>
#include <QFileSystemWatcher>
#include <vector>

namespace lw {

// The files of one folder that match the include masks, as the main window's file list
// shows them. The listings' own folder search picks them, so the list holds what a listing
// of the folder would: pipes, sockets and dangling links too, names beginning with "." only
// while hidden files are shown. The exclude masks play no part here.
//
// Names are the file system's bytes (NameRole), valid UTF-8 or not; one that cannot be
// decoded is shown with the replacement character. The list follows changes in the folder.
class FolderFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The file's name as a QByteArray.
    static constexpr int NameRole = Qt::UserRole;

    explicit FolderFilesModel(QObject* parent = nullptr);

    // Masks separated by ";", as typed in the include box. Taken at the next read.
    void setMasks(const QString& masks);
    void setShowHidden(bool show);

    // Shows the files of `folder` (absolute; the root is "/"), none for an empty path.
    // False when the folder cannot be read.
    bool setFolder(const QByteArray& folder);
    bool reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        QByteArray name;
        QString shown;
    };

    QByteArray folder_;
    QString masks_ = QStringLiteral("*.*");
    bool showHidden_ = true;
    std::vector<Entry> entries_;
    QFileSystemWatcher watcher_;
    QCollator collator_;
};

} // namespace lw
