#include "ui/dialogs/file_dialog_memory.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include "platform/settings_backend.h"

namespace lw {
namespace {

constexpr const char* kFolderValue = "LastFileFolder";

QString storedString(const SettingsBackend& settings, const char* name)
{
    const std::optional<StoredValue> stored = settings.read(name);
    if (!stored)
        return {};
    const std::string text = storedText(*stored);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

FileDialogMemory::FileDialogMemory(QFileDialog& dialog, SettingsBackend& settings, const char* typeValue)
    : dialog_(dialog), settings_(settings), typeValue_(typeValue)
{
    // The model fills a folder's rows as it reads them: the columns fit once it is read.
    if (auto* model = dialog_.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog_,
                         [this] { QTimer::singleShot(0, &dialog_, [this] { fitColumns(); }); });
}

void FileDialogMemory::restore()
{
    const QString folder = storedString(settings_, kFolderValue);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog_.setDirectory(folder);
    // The type is kept by its place in the list, so a stored value reads the same whatever
    // the language the list is shown in.
    std::int32_t place = -1;
    if (const std::optional<StoredValue> type = settings_.read(typeValue_))
        place = storedNumber(*type).value_or(-1);
    const QStringList types = dialog_.nameFilters();
    if (place >= 0 && place < types.size())
        dialog_.selectNameFilter(types.at(place));
}

void FileDialogMemory::remember()
{
    const QStringList chosen = dialog_.selectedFiles();
    const QString folder = chosen.isEmpty() ? dialog_.directory().absolutePath() : QFileInfo(chosen.constFirst()).absolutePath();
    settings_.writeText(kFolderValue, folder.toStdString());
    const qsizetype place = dialog_.nameFilters().indexOf(dialog_.selectedNameFilter());
    if (place >= 0)
        settings_.writeInteger(typeValue_, static_cast<std::int32_t>(place));
}

// Size, type and date take what their values need, so none is cut to "…"; the name takes
// the rest of the width, and at least what its names need.
void FileDialogMemory::fitColumns()
{
    auto* view = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return;
    QHeaderView* header = view->header();
    int others = 0;
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        view->resizeColumnToContents(column);
        others += header->sectionSize(column);
    }
    // QTreeView narrows the access of the public size hint; the base class answers for it.
    const int names = std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(0), header->sectionSizeHint(0));
    header->resizeSection(0, std::max(names, view->viewport()->width() - others));
}

} // namespace lw
