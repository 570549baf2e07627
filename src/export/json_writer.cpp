/*
 * Writes the catalogue, one JSON object to a line: the run, then each folder with its files and
 * its end line, then the totals. Each callback builds its object in the shared line_, closes it
 * and calls endLine, which writes the text and empties the buffer. The folder heading also stores
 * relativeFolder_, from which file and footer lines take their paths, so it must come before them.
 * Names and paths may hold bytes that are not UTF-8, so they go through bytesKeepingText, which
 * keeps the exact bytes beside the readable text.
 */
#include "export/json_writer.h"

#include <time.h>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "export/catalogue_format.h"
#include "listing/option_table.h"
#include "listing/run_setup.h"
#include "platform/host_name.h"
#include "platform/written_error_text.h"

namespace lw {
namespace {

const char* detailName(DetailKind kind)
{
    // The result becomes a key in a file's "details" object, so changing a word changes the
    // catalogue's format. A kind without a case gives "other".
    switch (kind) {
    case DetailKind::Version: return "version";
    case DetailKind::Mp3: return "mp3";
    case DetailKind::Image: return "image";
    case DetailKind::Document: return "document";
    }
    return "other";
}

// A date box as YYYY-MM-DD, whatever the order of the locale that wrote it; empty when blank.
std::string isoDay(const std::string& box, const std::string& dateFormat)
{
    const auto day = parseDateBox(box, dateFormat);
    if (!day)
        return {};
    char text[16];
    // The day is one number with the digits YYYYMMDD: 20240305 / 10000 is 2024, 20240305 / 100 %
    // 100 is 3 and 20240305 % 100 is 5, which gives "2024-03-05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", *day / 10000, *day / 100 % 100, *day % 100);
    return text;
}

// Every option by its settings name: texts as strings, flags as true or false, choices as
// their numbers (null where nothing is selected). The date range is written as ISO days, so
// that a catalogue reads the same under any locale.
void appendOptions(std::string& line, const ListingRun& run)
{
    JsonObject options(line);
    for (const OptionField& field : kOptionTable) {
        const StoredValue stored = storedForm(field, run.Options);
        // Tested before the field's kind, so that a date box is converted to an ISO day and not
        // written in the locale's own order.
        if (isDateBoxField(field))
            options.text(field.key, isoDay(storedText(stored), run.DateFormat));
        else if (field.kind == OptionKind::Text)
            options.text(field.key, storedText(stored));
        else if (field.kind == OptionKind::Flag)
            options.flag(field.key, storedNumber(stored).value_or(0) != 0);
        else if (const auto number = storedNumber(stored); number && *number >= 0)
            options.signedNumber(field.key, *number);
        else
            options.null(field.key);
    }
    options.close();
}

void appendTime(JsonObject& object, IsoTimeFormatter& formatter, const char* name, const char* nanosecondsName,
                const FileTime& time)
{
    // raw has already written the key, so a value must follow whatever happens. When the time has
    // no ISO form, cutting the line back to `start` removes the opening quote and leaves room for
    // a plain null. The nanoseconds are written in both cases, so the exact time is kept even
    // then.
    std::string& line = object.raw(name);
    const std::size_t start = line.size();
    line += '"';
    if (formatter.appendIso(line, time.seconds)) {
        line += '"';
    } else {
        line.resize(start);
        line += "null";
    }
    IsoTimeFormatter::appendNanoseconds(object.raw(nanosecondsName), time);
}

} // namespace

void JsonWriter::appendOwnership(JsonObject& object, std::uint32_t uid, std::uint32_t gid)
{
    object.number("uid", uid);
    object.number("gid", gid);
    // The numbers are always written; a name only when the lookup yields one. An id without an
    // account name therefore has no "owner" or "group" key at all.
    if (const std::string* owner = accounts_.user(uid))
        object.bytesKeepingText("owner", "ownerBytes", *owner);
    if (const std::string* group = accounts_.group(gid))
        object.bytesKeepingText("group", "groupBytes", *group);
}

void JsonWriter::endLine()
{
    line_ += '\n';
    out_.write(line_);
    // The next JsonObject appends to whatever line_ holds, so without this each line would repeat
    // all those before it.
    line_.clear();
}

void JsonWriter::writeListingStart(const ListingRun& run)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    JsonObject object(line_);
    object.text("kind", catalogue::kRunKind);
    object.signedNumber("format", catalogue::kFormatNumber);
    object.text("program", "listwright");
    object.text("version", LISTWRIGHT_VERSION);
    object.bytesKeepingText("startFolder", "startFolderBytes", run.StartFolder);
    object.text("host", hostName());
    IsoTimeFormatter startTime;
    appendTime(object, startTime, "started", "startedNs", FileTime {now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec)});
    // raw returns line_ itself, so the options are written in place as a nested object.
    // appendOptions closes it before `object` is used again.
    appendOptions(object.raw("options"), run);
    object.close();
    endLine();
}

// With the start folder "/data/", the folder "/data/a/b/" is recorded as "a/b/". A folder that
// does not begin with the start folder keeps its full path.
void JsonWriter::writeFolderHeading(const ListingRun& run, const std::string& folder)
{
    // Folder paths below the start folder end in "/"; the start folder's is empty.
    relativeFolder_ = folder.starts_with(run.StartFolder) ? folder.substr(run.StartFolder.size()) : folder;
    JsonObject object(line_);
    object.text("kind", catalogue::kFolderKind);
    object.bytesKeepingText("path", "pathBytes", relativeFolder_);
    const FolderFacts& facts = run.Folder;
    // Unknown facts are left out instead of being written as zeros, which would read as a real
    // mode, owner and time.
    if (facts.known) {
        object.number("mode", facts.mode);
        appendOwnership(object, facts.uid, facts.gid);
        appendTime(object, modifiedTimes_, "modified", "modifiedNs", facts.modified);
    }
    if (run.FolderReadError != 0) {
        // Its contents are unknown, not empty.
        object.flag("unread", true);
        object.text("readError", writtenErrorText(run.FolderReadError));
    }
    object.close();
    endLine();
}

void JsonWriter::writeFileRecord(const ListingRun& run, const std::string&, const FileRecord& record,
                                 const std::vector<DetailLine>& details)
{
    const FileFacts& facts = record.Facts;
    JsonObject object(line_);
    object.text("kind", catalogue::kFileKind);
    // No separator is needed: relativeFolder_ is empty or ends in "/", so "a/b/" and "c.txt" give
    // "a/b/c.txt".
    path_.assign(relativeFolder_).append(record.LongName);
    object.bytesKeepingText("path", "pathBytes", path_);
    object.bytesKeepingText("name", "nameBytes", record.LongName);
    object.text("type", catalogue::typeName(facts.mode));
    object.number("size", record.Size);
    object.number("mode", facts.mode);
    appendOwnership(object, facts.uid, facts.gid);
    object.number("links", facts.links);
    // The mode describes the link itself and targetMode what it leads to, so "type" says "link"
    // while "targetType" may say "folder" or "missing".
    if (S_ISLNK(facts.mode)) {
        object.bytesKeepingText("linkTarget", "linkTargetBytes", facts.linkTarget);
        object.text("targetType", catalogue::targetTypeName(facts.targetMode));
    }
    if (S_ISCHR(facts.mode) || S_ISBLK(facts.mode)) {
        object.number("deviceMajor", facts.deviceMajor);
        object.number("deviceMinor", facts.deviceMinor);
    }
    // Each kind of time has its own formatter because a formatter remembers just its last
    // conversion: files sharing a modified time profit from it, which alternating three different
    // times through one formatter would undo.
    appendTime(object, modifiedTimes_, "modified", "modifiedNs", facts.modified);
    appendTime(object, accessedTimes_, "accessed", "accessedNs", facts.accessed);
    // Where no creation time is known, both keys are absent, which a reader can tell from a time
    // of zero.
    if (facts.created)
        appendTime(object, createdTimes_, "created", "createdNs", *facts.created);
    std::string& attributes = object.raw("attributes");
    JsonObject flags(attributes);
    flags.flag("readOnly", facts.readOnly);
    flags.flag("hidden", facts.hidden);
    flags.flag("system", facts.system);
    flags.flag("archive", facts.archive);
    flags.close();
    // When the option is on, the key is written even for an empty name, so a reader can tell "no
    // name found" from "not asked for".
    if (run.Options.FileType || !record.TypeName.empty())
        object.text("typeName", record.TypeName);
    if (!record.Sha256.empty())
        object.text("sha256", record.Sha256);
    if (!record.HashNote.empty())
        object.text("hashNote", record.HashNote);
    if (!details.empty()) {
        // Three objects are now nested in the same line_: the file, its details and one reader's
        // values. Each inner one must be closed before the outer one gets its next key, or that
        // key would land inside the inner object.
        JsonObject readers(object.raw("details"));
        for (const DetailLine& detail : details) {
            JsonObject values(readers.raw(detailName(detail.Kind)));
            for (const DetailValue& value : detail.Values) {
                // The form says which member holds the value and so which JSON type it takes: a
                // string, a whole number or a measure.
                switch (value.Is) {
                case DetailValue::Form::Text: values.text(value.Name, value.Text); break;
                case DetailValue::Form::Whole: values.signedNumber(value.Name, value.Whole); break;
                case DetailValue::Form::Measure: values.measure(value.Name, value.Measure); break;
                }
            }
            values.close();
        }
        readers.close();
    }
    object.close();
    endLine();
}

void JsonWriter::writeFolderFooter(const ListingRun& run, const std::string&)
{
    JsonObject object(line_);
    object.text("kind", catalogue::kFolderEndKind);
    // The path is repeated so that the end line can be matched to its folder line; the counts
    // stand here because they are complete only after the folder's files.
    object.bytesKeepingText("path", "pathBytes", relativeFolder_);
    object.number("files", run.FolderFiles);
    object.number("bytes", run.FolderBytes);
    object.close();
    endLine();
}

void JsonWriter::writeGrandTotals(const ListingRun& run)
{
    JsonObject object(line_);
    object.text("kind", catalogue::kTotalsKind);
    object.number("folders", run.DirCount);
    object.number("files", run.TotalFiles);
    object.number("bytes", run.TotalBytes);
    // These two counts tell a reader of the totals whether the listing has gaps.
    object.number("readErrors", run.ReadErrors);
    object.number("unreadFolders", run.UnreadFolders);
    object.close();
    endLine();
}

} // namespace lw
