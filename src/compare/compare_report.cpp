/*
 * Formats differences and writes the two reports, JSON for programs and plain text for people.
 * differenceLines makes both forms of one difference while a comparison runs; the comparison's log
 * keeps those lines, and the two writers later stream them from it, adding their own opening or
 * closing lines. A comparison without a log yields only those added lines. Paths, reasons and most
 * changed values pass through terminalSafeText on their way into the text form, while the JSON
 * form takes them unescaped from the difference.
 */
#include "compare/compare_report.h"

#include "compare/difference_log.h"
#include "export/iso_time.h"
#include "export/json_text.h"
#include "platform/terminal_text.h"

namespace lw {
namespace {

// These words are both the "kind" values of the JSON lines and the first word of each text line,
// so rewording one changes both formats.
const char* kindName(Difference::Kind kind)
{
    switch (kind) {
    case Difference::Kind::Added: return "added";
    case Difference::Kind::Removed: return "removed";
    case Difference::Kind::Changed: return "changed";
    case Difference::Kind::Moved: return "moved";
    case Difference::Kind::Unreadable: return "unreadable";
    case Difference::Kind::Unchecked: return "unchecked";
    }
    // The switch covers each enumerator; this serves only a value outside them and keeps the
    // function from ending without a result.
    return "changed";
}

std::string shown(std::string_view text)
{
    return terminalSafeText(text);
}

// The start folder's own path is empty: "./" names it.
std::string shownPath(std::string_view path)
{
    return path.empty() ? std::string("./") : shown(path);
}

std::string isoTime(std::int64_t nanoseconds)
{
    IsoTimeFormatter formatter;
    std::string text;
    std::int64_t seconds = nanoseconds / 1000000000;
    // Division truncates toward zero, which would put a fractional time before 1970 one second
    // late: -1500000000 gives -1 with a negative remainder, and the decrement makes it -2.
    if (nanoseconds % 1000000000 < 0)
        --seconds;
    // A time the formatter cannot express is still shown, as its bare count of nanoseconds.
    if (!formatter.appendIso(text, static_cast<std::time_t>(seconds)))
        return std::to_string(nanoseconds) + " ns";
    return text;
}

std::string plural(std::uint64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What changed: "size 10 -> 12; modified 2024-... -> ...; sha256 ab... -> cd...".
std::string changesText(const std::vector<FactChange>& changes)
{
    std::string text;
    for (const FactChange& change : changes) {
        if (!text.empty())
            text += "; ";
        std::string from = change.before, to = change.after;
        // Both values must be decimal numbers that fit 64 bits, since std::stoll throws on
        // anything else.
        if (change.fact == "modifiedNs") {
            // Within one second the ISO forms read alike: then the nanoseconds tell them apart.
            const std::string isoFrom = isoTime(std::stoll(from)), isoTo = isoTime(std::stoll(to));
            if (isoFrom != isoTo) {
                from = isoFrom;
                to = isoTo;
            } else {
                // For 1000000001 and 1000000002, both within second 1, the line reads "modified
                // 1000000001 ns -> 1000000002 ns".
                from += " ns";
                to += " ns";
            }
            text += "modified " + from + " -> " + to;
            continue;
        }
        text += change.fact + " " + shown(from) + " -> " + shown(to);
    }
    return text;
}

// An absent entry leaves its key out altogether instead of writing a null, so a reader must test
// for the key.
void appendEntry(JsonObject& object, const char* name, const std::optional<CatalogueEntry>& entry)
{
    if (!entry)
        return;
    // The nested object writes into the parent's own text, so it has to be closed before the
    // parent gets its next member.
    JsonObject facts(object.raw(name));
    facts.text("type", entry->type);
    facts.number("size", entry->size);
    facts.signedNumber("modifiedNs", entry->modifiedNs);
    // The tests are for presence, not for value: a uid of 0 is written, a missing one leaves no
    // key.
    if (entry->mode)
        facts.number("mode", *entry->mode);
    if (entry->uid)
        facts.number("uid", *entry->uid);
    if (entry->gid)
        facts.number("gid", *entry->gid);
    if (entry->links)
        facts.number("links", *entry->links);
    if (entry->linkTarget)
        facts.bytesKeepingText("linkTarget", "linkTargetBytes", *entry->linkTarget);
    if (!entry->targetType.empty())
        facts.text("targetType", entry->targetType);
    if (!entry->sha256.empty())
        facts.text("sha256", entry->sha256);
    if (!entry->hashNote.empty())
        facts.text("hashNote", entry->hashNote);
    facts.close();
}

// `files` decides whether "moved" and "unchecked" are written. The folders' object has neither
// key, so the two objects do not share one shape.
void appendCounts(JsonObject& object, const char* name, const DifferenceCounts& counts, bool files)
{
    JsonObject inner(object.raw(name));
    inner.number("added", counts.added);
    inner.number("removed", counts.removed);
    inner.number("changed", counts.changed);
    if (files) {
        inner.number("moved", counts.moved);
        inner.number("unchecked", counts.unchecked);
    }
    inner.number("unreadable", counts.unreadable);
    inner.close();
}

std::string countsText(const Comparison& c)
{
    std::string text = "files: " + std::to_string(c.files.added) + " added, " + std::to_string(c.files.removed) + " removed, "
        + std::to_string(c.files.changed) + " changed, " + std::to_string(c.files.moved) + " moved";
    // Unreadable and unchecked appear together as soon as either is above zero: 2 and 0 give ", 2
    // unreadable, 0 unchecked".
    if (c.files.unreadable + c.files.unchecked > 0)
        text += ", " + std::to_string(c.files.unreadable) + " unreadable, " + std::to_string(c.files.unchecked) + " unchecked";
    text += "; folders: " + std::to_string(c.folders.added) + " added, " + std::to_string(c.folders.removed) + " removed, "
        + std::to_string(c.folders.changed) + " changed";
    if (c.folders.unreadable > 0)
        text += ", " + std::to_string(c.folders.unreadable) + " unreadable";
    return text + "; " + plural(c.checked, "entry", "entries") + " checked\n";
}

} // namespace

// Both strings are cleared first, so a caller can reuse them from one difference to the next. The
// JSON line is always made; the text may stay empty, which the log takes as a line to leave out.
void differenceLines(const Difference& d, std::string& json, std::string& text)
{
    json.clear();
    text.clear();
    JsonObject object(json);
    object.text("kind", kindName(d.kind));
    object.text("what", d.folder ? "folder" : "file");
    object.bytesKeepingText("path", "pathBytes", d.path);
    if (d.kind == Difference::Kind::Moved)
        object.bytesKeepingText("toPath", "toPathBytes", d.toPath);
    if (!d.under.empty())
        object.bytesKeepingText("under", "underBytes", d.under);
    if (d.folder && (d.kind == Difference::Kind::Added || d.kind == Difference::Kind::Removed)) {
        object.number("files", d.files);
        // The digits go in without quotes, which makes them a JSON number; anything but digits in
        // `bytes` would break the line.
        object.raw("bytes") += d.bytes; // exact digits, of any length
    }
    if (!d.changes.empty()) {
        std::string& list = object.raw("changes");
        list += '[';
        for (std::size_t i = 0; i < d.changes.size(); ++i) {
            const FactChange& change = d.changes[i];
            if (i > 0)
                list += ',';
            // Each change writes straight into the array's text and is closed before the next
            // comma or the bracket.
            JsonObject one(list);
            one.text("fact", change.fact);
            // Numeric values are written bare, so both must be valid JSON numbers and neither may
            // be empty.
            if (change.numeric) {
                one.raw("before") += change.before;
                one.raw("after") += change.after;
            } else {
                one.bytesKeepingText("before", "beforeBytes", change.before);
                one.bytesKeepingText("after", "afterBytes", change.after);
            }
            one.close();
        }
        list += ']';
    }
    // The reason counts as well as the kind: a Changed difference that carries one also gets
    // "side" and "reason", and its text line ends with that reason.
    const bool unchecked = d.kind == Difference::Kind::Unreadable || d.kind == Difference::Kind::Unchecked || !d.reason.empty();
    if (unchecked) {
        object.text("side", d.side == Difference::Side::Catalogue ? "catalogue" : "folder");
        object.bytesKeepingText("reason", "reasonBytes", d.reason);
    }
    if (d.kind == Difference::Kind::Unreadable && d.folder)
        object.number("entriesNotChecked", d.entriesNotChecked);
    appendEntry(object, "before", d.before);
    appendEntry(object, "after", d.after);
    object.close();
    json += '\n';

    // Only files are silenced here. With `under` as "a/", the file "a/x" gets no text line, but
    // the folder "a/b/" keeps its own.
    if (!d.under.empty() && !d.folder)
        return;
    text = std::string(kindName(d.kind)) + (d.folder ? " folder " : " file ") + shownPath(d.path);
    switch (d.kind) {
    case Difference::Kind::Added:
    case Difference::Kind::Removed:
        // Gives for example "added folder a/ (1 file, 1 byte)". The byte count is text of any
        // length, so it is compared with "1" instead of going through plural().
        if (d.folder)
            text += " (" + plural(d.files, "file", "files") + ", " + d.bytes + (d.bytes == "1" ? " byte)" : " bytes)");
        break;
    case Difference::Kind::Moved:
        text += " -> " + shownPath(d.toPath);
        if (!d.changes.empty())
            text += ": " + changesText(d.changes);
        break;
    case Difference::Kind::Changed:
        text += ": " + changesText(d.changes);
        if (!d.reason.empty())
            text += "; " + shown(d.reason);
        break;
    case Difference::Kind::Unreadable:
        // The note tells an entry that was already unreadable when the catalogue was made from one
        // that is unreadable now.
        text += std::string(d.side == Difference::Side::Catalogue ? " (when catalogued)" : "") + ": " + shown(d.reason);
        if (d.folder)
            text += " (" + plural(d.entriesNotChecked, "entry", "entries") + " below it not checked)";
        break;
    case Difference::Kind::Unchecked:
        text += ": " + shown(d.reason);
        break;
    }
    text += '\n';
}

void writeCompareReportText(const ReportOutput& out, const Comparison& comparison)
{
    if (comparison.log)
        comparison.log->forEachText(out);
    // Read errors alone also make a comparison incomplete, so the line can read "incomplete: 0
    // entries could not be checked, 2 read errors".
    if (!comparison.complete()) {
        std::string line = "incomplete: " + plural(comparison.notChecked, "entry", "entries") + " could not be checked";
        if (comparison.readErrors > 0)
            line += ", " + plural(comparison.readErrors, "read error", "read errors");
        out(line + "\n");
    }
    // Both conditions are needed: an incomplete comparison that found nothing prints its counts,
    // not a claim that the tree matches.
    if (comparison.complete() && !comparison.differs())
        out("no differences from the catalogue\n");
    else
        out(countsText(comparison));
}

std::string compareReportText(const Comparison& comparison)
{
    std::string text;
    writeCompareReportText([&text](std::string_view part) { text += part; }, comparison);
    return text;
}

void writeCompareReportJson(const ReportOutput& out, const Comparison& comparison)
{
    std::string line;
    {
        JsonObject object(line);
        object.text("kind", "compare");
        object.signedNumber("format", kCompareReportFormat);
        object.bytesKeepingText("catalogue", "catalogueBytes", comparison.catalogue);
        object.bytesKeepingText("folder", "folderBytes", comparison.folder);
        object.close();
    }
    out(line + "\n");
    if (comparison.log)
        comparison.log->forEachJson(out);
    // The buffer is reused for the summary, so it may be emptied only after the opening line has
    // gone out.
    line.clear();
    JsonObject summary(line);
    summary.text("kind", "summary");
    appendCounts(summary, "files", comparison.files, true);
    appendCounts(summary, "folders", comparison.folders, false);
    summary.number("checked", comparison.checked);
    summary.number("notChecked", comparison.notChecked);
    summary.number("readErrors", comparison.readErrors);
    // A program needs both flags. differs() leaves unreadable and unchecked entries out, so one
    // unreadable file and nothing else gives "differs" false; "complete" tells whether that can be
    // relied on.
    summary.flag("complete", comparison.complete());
    summary.flag("differs", comparison.differs());
    summary.close();
    out(line + "\n");
}

} // namespace lw
