/*
 * Filters the rows of one folder by wildcard masks and sorts what is left; a change of masks or
 * folder runs the filter anew.
 */
#include "ui/file_mask_filter.h"

#include "platform/file_search.h"

namespace lw {

FileMaskFilter::FileMaskFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setMasks(QStringLiteral("*.*"));
    // The file system model reports names as it reads them; the list shows them in order.
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
    sort(0);
}

void FileMaskFilter::setMasks(const QString& masks)
{
    masks_ = parseIncludeMasks(masks.toStdString());
    invalidateFilter();
}

void FileMaskFilter::setFolder(const QModelIndex& sourceFolder)
{
    folder_ = sourceFolder;
    invalidateFilter();
}

bool FileMaskFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Rejecting a row also hides everything below it, so the folder could not be reached if its
    // ancestors were tested.
    if (sourceParent != folder_)
        return true;
    const std::string name = sourceModel()->index(sourceRow, 0, sourceParent).data().toString().toStdString();
    for (const WildcardMask& mask : masks_) {
        if (mask.matches(name))
            return true;
    }
    // With no masks at all, the folder shows nothing.
    return false;
}

} // namespace lw
