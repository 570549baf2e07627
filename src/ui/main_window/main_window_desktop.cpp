// What a desktop offers every window that works on folders: a folder or file dropped on the
// window or its folder tree selects it, and File > Recent Folders goes back to the folders
// the last runs listed.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <sys/stat.h>

#include "platform/settings_backend.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_run.h"

namespace lw {
namespace {

// The settings value that keeps them: the paths, the latest first, one a line.
constexpr const char* kRecentFoldersValue = "RecentFolders";
constexpr std::size_t kMostRecentFolders = 6;

std::vector<std::string> droppedPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

} // namespace

bool MainWindow::takesDrag(const QMimeData* data) const
{
    return !windowRun_->underWay() && !droppedPaths(data).empty();
}

void MainWindow::takeDrop(const QMimeData* data)
{
    const std::vector<std::string> paths = droppedPaths(data);
    if (paths.empty() || windowRun_->underWay())
        return;
    std::string path = paths.front();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    selectPathOrItsFolder(path);
    activateWindow();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesDrag(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesDrag(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!takesDrag(event->mimeData()))
        return;
    event->acceptProposedAction();
    takeDrop(event->mimeData());
}

// The folder tree's own drag handling would refuse a drop (it moves no items): there a drop
// is the window's.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == folderTree_->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            dragMoveEvent(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::Drop:
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::loadRecentFolders()
{
    recentFolders_.clear();
    const std::optional<StoredValue> stored = settings_.read(kRecentFoldersValue);
    if (!stored)
        return;
    const std::string text = storedText(*stored);
    std::size_t begin = 0;
    while (begin < text.size() && recentFolders_.size() < kMostRecentFolders) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string path = text.substr(begin, end - begin);
        if (path.starts_with('/') && std::find(recentFolders_.begin(), recentFolders_.end(), path) == recentFolders_.end())
            recentFolders_.push_back(std::move(path));
        begin = end + 1;
    }
    fillRecentFoldersMenu();
}

void MainWindow::saveRecentFolders()
{
    // Nothing to keep and nothing kept: the settings file gains no empty value.
    if (recentFolders_.empty() && !settings_.read(kRecentFoldersValue))
        return;
    std::string text;
    for (const std::string& path : recentFolders_) {
        if (!text.empty())
            text += '\n';
        text += path;
    }
    settings_.writeText(kRecentFoldersValue, text);
}

void MainWindow::noteFolderUsed(const std::string& folder)
{
    // A path with a line break could not be kept one a line; it is simply not offered.
    if (folder.empty() || folder.find('\n') != std::string::npos)
        return;
    std::erase(recentFolders_, folder);
    recentFolders_.insert(recentFolders_.begin(), folder);
    if (recentFolders_.size() > kMostRecentFolders)
        recentFolders_.resize(kMostRecentFolders);
    fillRecentFoldersMenu();
}

void MainWindow::fillRecentFoldersMenu()
{
    recentFoldersMenu_->clear();
    int number = 0;
    for (const std::string& folder : recentFolders_) {
        ++number;
        // "&&": a "&" in a folder's name is shown, not taken for a mnemonic.
        QString shown = QFile::decodeName(QByteArray::fromStdString(folder));
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* item = recentFoldersMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(shown));
        item->setObjectName(QStringLiteral("RecentFolder%1").arg(number));
        connect(item, &QAction::triggered, this, [this, folder] { openRecentFolder(folder); });
    }
    recentFoldersMenu_->menuAction()->setEnabled(!recentFolders_.empty());
}

void MainWindow::openRecentFolder(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        QMessageBox::critical(this, windowTitle().trimmed(), unreadableFolderText(folder));
        std::erase(recentFolders_, folder);
        fillRecentFoldersMenu();
        return;
    }
    selectFolder(folder);
}

} // namespace lw
