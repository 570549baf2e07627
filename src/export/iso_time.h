#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "listing/file_record.h"

namespace lw {

// File times in the forms a catalogue records: ISO 8601 local time with its UTC offset to
// the second, and whole nanoseconds since the epoch.
class IsoTimeFormatter {
public:
    // "2024-03-05T14:07:09+01:00"; in UTC ("...Z") where the zone's offset then was no whole
    // minute, which ISO 8601 cannot write. False, and nothing appended, for a time whose
    // year no calendar of this system reaches.
    bool appendIso(std::string& out, std::time_t seconds);
    // Exact for every time_t, even those beyond what 64 bits of nanoseconds hold.
    static void appendNanoseconds(std::string& out, const FileTime& time);
    // The nanoseconds where 64 bits hold them (years 1678 to 2262), else nothing.
    static std::optional<std::int64_t> nanoseconds(const FileTime& time);

private:
    // The files of a folder often share their times: the last conversion serves the next.
    bool made_ = false;
    std::time_t lastSeconds_ = 0;
    std::string lastText_;
};

} // namespace lw
