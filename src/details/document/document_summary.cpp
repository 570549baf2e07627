#include "details/document/document_summary.h"

#include <cerrno>
#include <sys/stat.h>

#include "details/document/compound_file.h"
#include "details/document/summary_property_set.h"
#include "platform/regular_file.h"

namespace lw {

DocumentSummary readDocumentSummary(const ByteSource& file, const std::function<bool()>& stopRequested)
{
    DocumentSummary info;
    const CompoundFile compound(file);
    auto entry = compound.findRootStream(u"\u0005SummaryInformation");
    if (!entry) {
        info.Status = DocReadStatus::Unreadable;
        return info;
    }
    const CompoundStream stream = compound.openStream(*entry);
    if (!readSummaryPropertySet(stream, info, stopRequested))
        info.Status = DocReadStatus::Unreadable;
    return info;
}

DocumentSummary readDocumentSummary(const std::string& path)
{
    // Only a name that leads nowhere counts as missing; anything that is there but cannot
    // be opened as a regular file (no permission, a FIFO, a device) is unreadable instead.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        DocumentSummary info;
        info.Status = DocReadStatus::NoSuchFile;
        return info;
    }
    const RegularFile file(path);
    if (!file.isOpen()) {
        DocumentSummary info;
        info.Status = DocReadStatus::Unreadable;
        return info;
    }
    return readDocumentSummary(file);
}

} // namespace lw
