/*
 * Renders a finished Comparison twice: as a short text returned in one string, and as JSON Lines
 * written to an output file. Both walk the differences in the order given and end with totals from
 * one shared count, so the two summaries agree. The text leaves out the files that a folder's line
 * already covers, while the JSON writes them as well, so its lines can outnumber its own totals.
 */
#include "compare/compare_report.h"

#include "export/catalogue_format.h"
#include "export/iso_time.h"
#include "export/json_text.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

struct Counts {
    std::uint64_t added = 0, removed = 0, changed = 0, moved = 0;
};

// An added folder with three files is four differences but raises added by one. A move found by
// TreeComparison carries no flag, so it counts even when the folder at either end was added or
// removed.
Counts countsOf(const Comparison& comparison)
{
    Counts counts;
    for (const Difference& d : comparison.differences) {
        if (d.underFolderChange)
            continue; // counted with its folder
        switch (d.kind) {
        case Difference::Kind::Added: ++counts.added; break;
        case Difference::Kind::Removed: ++counts.removed; break;
        case Difference::Kind::Changed: ++counts.changed; break;
        case Difference::Kind::Moved: ++counts.moved; break;
        }
    }
    return counts;
}

// The words serve both reports, so a new wording also changes what programs read. The return after
// the switch is reached only by a value outside the enumeration.
const char* kindName(Difference::Kind kind)
{
    switch (kind) {
    case Difference::Kind::Added: return "added";
    case Difference::Kind::Removed: return "removed";
    case Difference::Kind::Changed: return "changed";
    case Difference::Kind::Moved: return "moved";
    }
    return "changed";
}

std::string shown(const std::string& path)
{
    return withVisibleCharacters(path, true);
}

std::string isoTime(std::int64_t nanoseconds)
{
    IsoTimeFormatter formatter;
    std::string text;
    std::int64_t seconds = nanoseconds / 1000000000;
    // Division rounds toward zero, so a time before 1970 with a fraction needs one second less:
    // -1500000000 ns divides to -1 and becomes -2, while -2000000000 has no remainder and stays
    // -2.
    if (nanoseconds % 1000000000 < 0)
        --seconds;
    // A time the formatter refuses is shown as its plain nanosecond count, so the line still has a
    // value.
    if (!formatter.appendIso(text, static_cast<std::time_t>(seconds)))
        text = std::to_string(nanoseconds) + " ns";
    return text;
}

// What changed: "size 10 -> 12; modified 2024-... -> ...; content".
std::string changes(const CatalogueEntry& before, const CatalogueEntry& after)
{
    // The tests are those of sameFile in the tree comparison, so a Changed difference found there
    // gives at least one part. A new test there needs its part here.
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    if (before.type != after.type)
        add("type " + before.type + " -> " + after.type);
    if (before.size != after.size)
        add("size " + std::to_string(before.size) + " -> " + std::to_string(after.size));
    if (before.modifiedNs != after.modifiedNs) {
        std::string from = isoTime(before.modifiedNs), to = isoTime(after.modifiedNs);
        // Within one second the ISO forms read alike: the nanoseconds tell them apart.
        if (from == to) {
            from = std::to_string(before.modifiedNs) + " ns";
            to = std::to_string(after.modifiedNs) + " ns";
        }
        add("modified " + from + " -> " + to);
    }
    if (!before.sha256.empty() && !after.sha256.empty() && before.sha256 != after.sha256)
        add("content (sha256)");
    return text;
}

void appendEntry(JsonObject& object, const char* name, const std::optional<CatalogueEntry>& entry)
{
    // A missing side leaves out its key altogether instead of writing a null.
    if (!entry)
        return;
    JsonObject facts(object.raw(name));
    facts.text("type", entry->type);
    facts.number("size", entry->size);
    facts.signedNumber("modifiedNs", entry->modifiedNs);
    if (!entry->sha256.empty())
        facts.text("sha256", entry->sha256);
    facts.close();
}

} // namespace

bool differs(const Comparison& comparison)
{
    return !comparison.differences.empty();
}

std::string compareReportText(const Comparison& comparison)
{
    std::string text;
    for (const Difference& d : comparison.differences) {
        if (d.underFolderChange)
            continue;
        // For a move, path is the old place and toPath the new one: "moved file a/x -> b/x". A
        // folder's line ends in its totals, such as "(1 file, 20 bytes)".
        std::string line = std::string(kindName(d.kind)) + (d.folder ? " folder " : " file ") + shown(d.path);
        if (d.folder)
            line += " (" + std::to_string(d.files) + (d.files == 1 ? " file, " : " files, ") + std::to_string(d.bytes)
                + (d.bytes == 1 ? " byte)" : " bytes)");
        else if (d.kind == Difference::Kind::Moved)
            line += " -> " + shown(d.toPath);
        else if (d.kind == Difference::Kind::Changed && d.before && d.after)
            line += ": " + changes(*d.before, *d.after);
        text += line + "\n";
    }
    const Counts counts = countsOf(comparison);
    if (!differs(comparison))
        text += "no differences from the catalogue\n";
    else
        text += std::to_string(counts.added) + " added, " + std::to_string(counts.removed) + " removed, "
            + std::to_string(counts.changed) + " changed, " + std::to_string(counts.moved) + " moved\n";
    return text;
}

void writeCompareReportJson(OutputFile& out, const Comparison& comparison)
{
    std::string line;
    {
        JsonObject object(line);
        object.text("kind", "compare");
        object.signedNumber("format", catalogue::kFormatNumber);
        object.bytesKeepingText("catalogue", "catalogueBytes", comparison.catalogue);
        object.bytesKeepingText("folder", "folderBytes", comparison.folder);
        object.close();
    }
    out.write(line + "\n");
    for (const Difference& d : comparison.differences) {
        line.clear();
        JsonObject object(line);
        object.text("kind", kindName(d.kind));
        object.text("what", d.folder ? "folder" : "file");
        object.bytesKeepingText("path", "pathBytes", d.path);
        if (d.kind == Difference::Kind::Moved)
            object.bytesKeepingText("toPath", "toPathBytes", d.toPath);
        if (d.folder) {
            object.number("files", d.files);
            object.number("bytes", d.bytes);
        }
        // Which keys appear follows from the kind: an added file has only "after", a removed one
        // only "before", a changed or moved one both, and a folder neither.
        appendEntry(object, "before", d.before);
        appendEntry(object, "after", d.after);
        object.close();
        out.write(line + "\n");
    }
    const Counts counts = countsOf(comparison);
    line.clear();
    JsonObject summary(line);
    summary.text("kind", "summary");
    summary.number("added", counts.added);
    summary.number("removed", counts.removed);
    summary.number("changed", counts.changed);
    summary.number("moved", counts.moved);
    summary.flag("differs", differs(comparison));
    summary.close();
    out.write(line + "\n");
}

} // namespace lw
