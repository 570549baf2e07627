#include "library/library_search.h"

#include <QVariant>
#include <algorithm>
#include <vector>

#include "library/library_database.h"
#include "library/name_key.h"
#include "library/stored_sha256.h"
#include "platform/file_search.h"

namespace lw {
namespace {

QString qtext(const std::string& value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The include text cut as the listing cuts it: at ";", each part trimmed, empty ones dropped.
std::vector<std::string> maskTexts(const std::string& masks)
{
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start <= masks.size()) {
        const std::size_t end = std::min(masks.find(';', start), masks.size());
        std::string part = masks.substr(start, end - start);
        const auto first = part.find_first_not_of(' ');
        const auto last = part.find_last_not_of(' ');
        if (first != std::string::npos)
            texts.push_back(part.substr(first, last - first + 1));
        start = end + 1;
    }
    return texts;
}

// A LIKE pattern that holds the runs in order, with LIKE's own characters taken literally.
std::string likePattern(const std::vector<std::string>& runs)
{
    std::string pattern = "%";
    for (const std::string& run : runs) {
        for (const char c : run) {
            if (c == '%' || c == '_' || c == '\\')
                pattern += '\\';
            pattern += c;
        }
        pattern += '%';
    }
    return pattern;
}

// An FTS5 query asking for every trigram of every run, each quoted with its quotes doubled.
// The index knows which names hold a trigram but not where, so it may offer names that hold
// them apart; the masks weed those out.
std::string trigramQuery(const std::vector<std::string>& runs)
{
    std::string query;
    for (const std::string& run : runs) {
        // Where each character of the run starts (the runs are UTF-8).
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if ((static_cast<unsigned char>(run[i]) & 0xC0) != 0x80)
                starts.push_back(i);
        }
        starts.push_back(run.size());
        for (std::size_t c = 0; c + 3 < starts.size(); ++c) {
            if (!query.empty())
                query += " AND ";
            query += '"';
            for (std::size_t i = starts[c]; i < starts[c + 3]; ++i) {
                if (run[i] == '"')
                    query += '"';
                query += run[i];
            }
            query += '"';
        }
    }
    return query;
}

} // namespace

void searchLibrary(LibraryDatabase& db, const LibrarySearch& search, const std::function<void(const LibraryHit&)>& found)
{
    const std::vector<WildcardMask> masks = parseIncludeMasks(search.masks);
    if (masks.empty())
        return;
    // The index narrows the search only when every mask has a part it can look up.
    std::vector<std::vector<std::string>> runsOfMasks;
    bool everyMaskIndexed = true;
    for (const std::string& mask : maskTexts(search.masks)) {
        runsOfMasks.push_back(maskLiteralRuns(mask));
        everyMaskIndexed = everyMaskIndexed && !runsOfMasks.back().empty();
    }
    bool matchesEverything = false;
    for (const WildcardMask& mask : masks)
        matchesEverything = matchesEverything || mask.matchesEverything();

    QString sql = QStringLiteral("SELECT e.volume_id, f.path, e.name, e.type, e.size, e.modified_ns, e.sha256_head, e.sha256_tail"
                                 " FROM entries e JOIN folders f ON f.id = e.folder_id WHERE 1 = 1");
    std::vector<QVariant> values;
    if (everyMaskIndexed && !matchesEverything) {
        if (db.postgres()) {
            sql += QStringLiteral(" AND (");
            for (std::size_t i = 0; i < runsOfMasks.size(); ++i) {
                sql += i == 0 ? QStringLiteral("e.name_key LIKE ? ESCAPE '\\'") : QStringLiteral(" OR e.name_key LIKE ? ESCAPE '\\'");
                values.emplace_back(qtext(likePattern(runsOfMasks[i])));
            }
            sql += QStringLiteral(")");
        } else {
            std::string query;
            for (const auto& runs : runsOfMasks)
                query += (query.empty() ? "(" : " OR (") + trigramQuery(runs) + ")";
            sql += QStringLiteral(" AND e.id IN (SELECT rowid FROM entries_names WHERE entries_names MATCH ?)");
            values.emplace_back(qtext(query));
        }
    }
    if (search.smallest) {
        sql += QStringLiteral(" AND e.size >= ?");
        values.emplace_back(static_cast<qlonglong>(std::min<std::uint64_t>(*search.smallest, INT64_MAX)));
    }
    if (search.largest) {
        sql += QStringLiteral(" AND e.size <= ?");
        values.emplace_back(static_cast<qlonglong>(std::min<std::uint64_t>(*search.largest, INT64_MAX)));
    }
    if (search.modifiedFromNs) {
        sql += QStringLiteral(" AND e.modified_ns >= ?");
        values.emplace_back(static_cast<qlonglong>(*search.modifiedFromNs));
    }
    if (search.modifiedBeforeNs) {
        sql += QStringLiteral(" AND e.modified_ns < ?");
        values.emplace_back(static_cast<qlonglong>(*search.modifiedBeforeNs));
    }
    if (!search.sha256.empty()) {
        // The head through its index, the tail to tell apart hashes that share a head.
        const StoredSha256 hash = storedSha256(search.sha256);
        sql += QStringLiteral(" AND e.sha256_head = ? AND e.sha256_tail = ?");
        values.emplace_back(hash.head);
        values.emplace_back(hash.tail);
    }
    sql += QStringLiteral(" ORDER BY e.volume_id, f.path, e.name");
    QSqlQuery query = db.prepare(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values[i]);
    db.run(query);
    LibraryHit hit;
    while (query.next()) {
        hit.name = query.value(2).toByteArray().toStdString();
        bool matched = false;
        for (const WildcardMask& mask : masks)
            matched = matched || mask.matches(hit.name);
        if (!matched)
            continue;
        hit.volumeId = query.value(0).toLongLong();
        hit.folder = query.value(1).toByteArray().toStdString();
        hit.type = query.value(3).toString().toStdString();
        hit.size = query.value(4).toULongLong();
        hit.modifiedNs = query.value(5).toLongLong();
        hit.sha256 = sha256Text(query.value(6), query.value(7));
        found(hit);
    }
    db.checkRowsEnded(query);
}

} // namespace lw
