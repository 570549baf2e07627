/*
 * Keeps the lowest and highest entry number per folder in memory while entries are added, then
 * stores them with one update per folder.
 */
#include "library/folder_spans.h"

#include <QVariant>
#include <algorithm>

#include "library/library_database.h"

namespace lw {

void FolderSpans::add(std::int64_t folderId, std::int64_t entryId)
{
    if (folderId != lastFolder_ || !lastSpan_) {
        // The pointer stays good as the map grows, since an unordered_map does not move its
        // elements. Entries 12, 10 and 15 of one folder widen its span from 12–12 to 10–15.
        lastSpan_ = &spans_.try_emplace(folderId, Span {entryId, entryId}).first->second;
        lastFolder_ = folderId;
    }
    lastSpan_->first = std::min(lastSpan_->first, entryId);
    lastSpan_->last = std::max(lastSpan_->last, entryId);
    lowest_ = std::min(lowest_, entryId);
    highest_ = std::max(highest_, entryId);
}

// Folders to which no entry was added are not touched.
void FolderSpans::write(LibraryDatabase& db) const
{
    QSqlQuery update = db.prepare(QStringLiteral("UPDATE folders SET first_entry = ?, last_entry = ? WHERE id = ?"));
    for (const auto& [folderId, span] : spans_) {
        update.bindValue(0, static_cast<qlonglong>(span.first));
        update.bindValue(1, static_cast<qlonglong>(span.last));
        update.bindValue(2, static_cast<qlonglong>(folderId));
        db.run(update);
    }
}

} // namespace lw
