#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/byte_source.h"
#include "platform/file_times.h"

namespace lw {

enum class DocReadStatus : std::int32_t {
    Read = -1,
    NoSuchFile = 0,
    // Not a compound document, no summary information, or a summary that breaks off.
    Unreadable = 1,
};

// Document times are local times in DOS form; all fields zero when absent or out of range.
using DocDateTime = LocalDateTime;

// The summary information of a Word or Excel 97 document. Texts are UTF-8 and empty when
// the document does not hold them; numbers are 0 when absent.
struct DocumentSummary {
    std::string Title;
    std::string Subject;
    std::string Author;
    std::string Keywords;
    std::string Comments;
    std::string Template;
    std::string LastAuthor;
    std::string RevNumber;
    // Total editing time in whole seconds.
    std::int32_t EditTime = 0;
    DocDateTime LastPrinted;
    DocDateTime Created;
    DocDateTime LastSaved;
    std::int32_t PageCount = 0;
    std::int32_t WordCount = 0;
    std::int32_t CharCount = 0;
    // Only Read means the texts can be used; after a failure, what was read before it stays.
    DocReadStatus Status = DocReadStatus::Read;
};

// Reads the summary information of the regular file at `path`. Never fails: the outcome is
// in Status, NoSuchFile when there is no file by that name.
DocumentSummary readDocumentSummary(const std::string& path);

// The same from bytes already open; Status is Read or Unreadable here. A read that
// `stopRequested` ends (it is asked now and then) is Unreadable.
DocumentSummary readDocumentSummary(const ByteSource& file, const std::function<bool()>& stopRequested = {});

} // namespace lw
