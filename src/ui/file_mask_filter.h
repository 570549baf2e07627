#pragma once

#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <vector>

#include "platform/wildcard_mask.h"

namespace lw {

// Shows, of the files in one folder of a file system model, those that match the include
// masks, with the same wildcard rules as the listings ("*.*" matches names without a dot).
class FileMaskFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FileMaskFilter(QObject* parent = nullptr);

    // Masks separated by ";", as typed in the include box.
    void setMasks(const QString& masks);
    // The source index of the folder whose files are filtered; its ancestors always pass.
    void setFolder(const QModelIndex& sourceFolder);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::vector<WildcardMask> masks_;
    QPersistentModelIndex folder_;
};

} // namespace lw
