/*
 * Carries out what a request asks of the library of catalogues. runLibraryCommand turns away
 * combinations that do not go together, opens the database and hands it to one command function,
 * whose result becomes the exit status. Searches and duplicate listings share writeLibraryListing,
 * which chooses the writer and calls back for the entries to be put into it. Errors of the library
 * and of the output rise as exceptions to runLibraryCommand, which prints them.
 * runListingIntoLibrary works apart from this: a thread files a catalogue from one end of a pipe
 * while the export writes it into the other.
 */
#include "app/library_command.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <atomic>
#include <fcntl.h>
#include <thread>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "app/command_line_language.h"
#include "app/pdf_command.h"
#include "details/detail_lines.h"
#include "export/export_run.h"
#include "library/duplicates_listing.h"
#include "library/hits_listing.h"
#include "library/library_database.h"
#include "library/library_duplicates.h"
#include "library/library_error.h"
#include "library/library_import.h"
#include "library/library_search.h"
#include "library/library_volume.h"
#include "platform/text_layout.h"
#include "platform/type_names.h"
#include "platform/volume_info.h"

namespace lw {
namespace {

// An answer of "none" is kept apart from trouble, so that a script can tell them: no hits, no
// duplicates, or no volume of the name to be removed.
constexpr int kExitNone = 1;
constexpr int kExitTrouble = 2;

std::string visible(std::string_view text)
{
    return withVisibleCharacters(text, true);
}

// The line on stderr that says where a catalogue or listing was filed.
std::string filedSummary(const std::string& shown, const ImportOutcome& outcome)
{
    const std::string summary =
        withArguments(translate("lw::CommandLine", "%1: filed as volume %2 [%3], %4 files in %5 folders"),
                      {visible(shown), std::to_string(outcome.volumeId), visible(outcome.label), std::to_string(outcome.files),
                       std::to_string(outcome.folders)});
    // The newline belongs to the text, as both callers hand it to fputs, which adds none.
    return summary + (outcome.replaced > 0 ? translate("lw::CommandLine", ", replacing its older copy") : std::string()) + "\n";
}

// Throws LibraryError when no location can be made out, just as a database that does not open may,
// so that the caller needs one handler for both.
std::unique_ptr<LibraryDatabase> openLibrary(const CommandLineRequest& request)
{
    std::string problem;
    const auto location = libraryLocationFrom(request.library, problem);
    if (!location)
        throw LibraryError(problem);
    return std::make_unique<LibraryDatabase>(*location, [](const std::string& notice) { TerminalHost::complain(notice); });
}

// "N", "MIN..", "..MAX" or "MIN..MAX", each a whole number of bytes or of K, M, G or T.
bool parseSizeRange(const std::string& text, LibrarySearch& search)
{
    // One bound: digits, then optionally a unit in either case. "10K" gives 10240 and "5mb"
    // 5242880; "", "-1" and "1.5G" give nothing, the last because ".5G" is left over as its unit.
    const auto parseSize = [](std::string_view part) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end == part.data())
            return std::nullopt;
        const std::string_view unit(end, static_cast<std::size_t>(part.data() + part.size() - end));
        const std::string_view units = "KMGT";
        if (unit.empty())
            return value;
        // Two characters pass only when the second is a B, so "KB" is taken and "KiB" is not. A
        // lone "B" passes here but fails the lookup below, as it is none of K, M, G and T.
        if (unit.size() != 1 && !(unit.size() == 2 && (unit[1] == 'B' || unit[1] == 'b')))
            return std::nullopt;
        const auto at = units.find(static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0]))));
        if (at == std::string_view::npos)
            return std::nullopt;
        // The position in "KMGT" gives the power of 1024: K at 0 shifts by 10 bits, M by 20, G by
        // 30, T by 40.
        const int shift = 10 * static_cast<int>(at + 1);
        // Tested before the shift, which would drop the high bits without notice. With T the
        // largest number taken is 16777215; 16777216T would need a 65th bit.
        if (value > (UINT64_MAX >> shift))
            return std::nullopt;
        return value << shift;
    };
    const auto dots = text.find("..");
    if (dots == std::string::npos) {
        const auto size = parseSize(text);
        // A single size is a range of one value: "4K" sets both bounds to 4096.
        search.smallest = search.largest = size;
        return size.has_value();
    }
    // The two dots belong to neither side: "1M..2M" splits into "1M" and "2M", and "..2M" into an
    // empty low side and "2M".
    const std::string_view low(text.data(), dots);
    const std::string_view high(text.data() + dots + 2, text.size() - dots - 2);
    if (low.empty() && high.empty())
        return false;
    // An empty side leaves its bound as it was, which is how "1M.." stays open at the top. A side
    // that does not parse ends the reading, perhaps with the other bound already set; findCommand
    // then gives up the whole search.
    if (!low.empty() && !(search.smallest = parseSize(low)))
        return false;
    if (!high.empty() && !(search.largest = parseSize(high)))
        return false;
    return true;
}

// The start of a local day given as YYYY-MM-DD, in nanoseconds since 1970.
std::optional<std::int64_t> dayStartNs(const std::string& text)
{
    int year = 0, month = 0, day = 0;
    char end = 0;
    // The trailing %c matches only if something follows the day, which makes the count 4 instead
    // of 3. So "2024-05-1x" is refused although it has ten characters and three readable numbers.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3)
        return std::nullopt;
    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Lets mktime find out whether summer time holds on that day; a fixed 0 would put the start of
    // a summer day an hour off wherever clocks are changed.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // mktime does not refuse a day that does not exist but moves it on: 2023-02-30 comes back as 2
    // March. Comparing day and month with what was given catches that.
    if (seconds == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1)
        return std::nullopt;
    return static_cast<std::int64_t>(seconds) * 1000000000;
}

// Fills `search` from the texts of the request and returns the first error it meets. Tests left
// out stay unset, and without --find the mask is "*", so that --size or a date alone searches
// files of whatever name.
std::optional<UsageError> searchFrom(const CommandLineRequest& request, LibrarySearch& search)
{
    search.masks = request.findMasks.value_or("*");
    if (!request.findSize.empty() && !parseSizeRange(request.findSize, search))
        return UsageError {withArguments(translate("lw::CommandLine", "--size takes N, MIN.., ..MAX or MIN..MAX bytes, with K, M, G or T for 1024s, not \"%1\""),
                                         {request.findSize})};
    // The assignment is part of the condition: a date that does not parse leaves the bound empty,
    // and the empty optional is what leads to the error.
    if (!request.findNewer.empty() && !(search.modifiedFromNs = dayStartNs(request.findNewer)))
        return UsageError {withArguments(translate("lw::CommandLine", "%1 takes a date as YYYY-MM-DD, not \"%2\""), {"--newer", request.findNewer})};
    if (!request.findOlder.empty() && !(search.modifiedBeforeNs = dayStartNs(request.findOlder)))
        return UsageError {withArguments(translate("lw::CommandLine", "%1 takes a date as YYYY-MM-DD, not \"%2\""), {"--older", request.findOlder})};
    if (!request.findSha256.empty()) {
        std::string hex = request.findSha256;
        for (char& c : hex)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Length and digits are both checked, after the letters were made small, so a digest may
        // be given in either case and a shortened one is refused.
        if (hex.size() != 64 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            return UsageError {translate("lw::CommandLine", "--sha256 takes 64 hexadecimal digits")};
        search.sha256 = hex;
    }
    return std::nullopt;
}

// The words the heading of a search listing says it looked for.
std::string searchText(const CommandLineRequest& request, const LibraryDatabase& db)
{
    // The tests are quoted as they were typed, not as parsed: "--size 1G.." appears as "size
    // 1G..", not as a number of bytes.
    std::string text = "library " + db.shown() + ", " + request.findMasks.value_or("*");
    if (!request.findSize.empty())
        text += ", size " + request.findSize;
    if (!request.findNewer.empty())
        text += ", newer " + request.findNewer;
    if (!request.findOlder.empty())
        text += ", older " + request.findOlder;
    if (!request.findSha256.empty())
        text += ", SHA-256 " + request.findSha256;
    return text;
}

// Writes a library listing where the request says: the PDF file --pdf names, else the
// export file of -o (standard output without one) in the format asked for. Returns the exit
// status of a PDF run, 0 for an export written.
int writeLibraryListing(const CommandLineRequest& request, LibraryListingKind kind, ListingRun& run,
                        const std::function<void(ListingWriter& writer)>& write)
{
    // The PDF run gets the same `write` callback as the export below, so a command describes its
    // entries once for both. Only this way needs a host, since the export file is opened without a
    // cancel test.
    if (!request.pdfFile.empty()) {
        TerminalHost host(!request.quiet);
        return runPiecesPdf(request, run, host, write);
    }
    // With neither a file nor --format there is nothing to tell the format from, so standard
    // output gets text. The format is set before the writer is made, which is chosen by it.
    run.Format = request.outputFile.empty() && !request.format ? ExportFormat::Text : exportFormatFor(request);
    // An exception from `write` skips the close below, so an existing file is not replaced by half
    // a listing.
    OutputFile out(request.outputFile.empty() ? "-" : request.outputFile, {}, Replacement::WhenComplete);
    const auto writer = makeLibraryExportWriter(kind, run.Format, out, run.Options);
    write(*writer);
    out.close();
    return 0;
}

// A catalogue holds a tree's facts, which neither listing of the library has.
bool refusesCatalogueFormat(const CommandLineRequest& request, const char* command)
{
    // Mirrors the choice in writeLibraryListing: PDF output and plain standard output never come
    // to a catalogue, whatever exportFormatFor would say. For the rest, a format told from the
    // file's extension is refused like one given with --format.
    if (!request.pdfFile.empty() || (request.outputFile.empty() && !request.format) || exportFormatFor(request) != ExportFormat::Json)
        return false;
    TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1 writes text, comma-delimited, HTML or PDF, not a catalogue (see listwright --help)"),
                                         {command}));
    return true;
}

// Request errors are reported before the library is read or an output file opened, so a mistyped
// size or date leaves an existing file alone.
int findCommand(const CommandLineRequest& request, LibraryDatabase& db)
{
    LibrarySearch search;
    if (const auto error = searchFrom(request, search)) {
        TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1 (see listwright --help)"), {error->message}));
        return kExitTrouble;
    }
    if (refusesCatalogueFormat(request, "--find"))
        return kExitTrouble;
    const std::vector<LibraryVolume> volumes = libraryVolumes(db);
    ListingRun run;
    prepareLibraryListing(run, LibraryListingKind::Entries, searchText(request, db), !search.sha256.empty());
    std::uint64_t hits = 0;
    // `hits` is set inside the callback, which runs before writeLibraryListing returns; the count
    // is therefore ready for the exit status below.
    const int status = writeLibraryListing(request, LibraryListingKind::Entries, run, [&](ListingWriter& writer) {
        HitsListing listing(run, writer, volumes);
        searchLibrary(db, search, [&listing](const LibraryHit& hit) { listing.add(hit); });
        listing.finish();
        hits = listing.hits();
    });
    // A failed or cancelled PDF run keeps its own status. Otherwise the number of hits decides: a
    // listing without entries is still written, but ends with 1.
    return status != 0 ? status : hits > 0 ? 0 : kExitNone;
}

int volumesCommand(const CommandLineRequest& request, LibraryDatabase& db)
{
    const std::string& sep = LocaleInfo::fromSystem().thousandsSeparator;
    std::string text;
    for (const LibraryVolume& volume : libraryVolumes(db)) {
        std::uint64_t bytes = 0;
        // The volume's total is held as text. from_chars leaves `bytes` at its 0 when that text
        // does not start with a number.
        std::from_chars(volume.bytes.data(), volume.bytes.data() + volume.bytes.size(), bytes);
        text += std::to_string(volume.id) + "  " + visible(volumeTag(volume)) + "  " + visible(volume.host) + ":" +
                visible(volume.startFolder) + "  made " + volume.made + "  " + groupedText(volume.files, sep) +
                (volume.files == 1 ? " file  " : " files  ") + groupedText(bytes, sep) + " bytes\n";
    }
    // An empty library is an answer here, not a failure: it gets a line of its own and status 0,
    // unlike a search without hits.
    if (text.empty())
        text = "the library " + db.shown() + " holds no volumes\n";
    OutputFile out(request.outputFile.empty() ? "-" : request.outputFile, {}, Replacement::WhenComplete);
    out.write(text);
    out.close();
    return 0;
}

// The duplicates as a listing through the writers, for a file that is read by a program
// or printed: comma-delimited, HTML, PDF.
int duplicatesListingCommand(const CommandLineRequest& request, LibraryDatabase& db)
{
    if (refusesCatalogueFormat(request, "--duplicates"))
        return kExitTrouble;
    const std::vector<LibraryVolume> volumes = libraryVolumes(db);
    ListingRun run;
    prepareLibraryListing(run, LibraryListingKind::Duplicates, "library " + db.shown() + ", files kept more than once", true);
    std::uint64_t groups = 0;
    // Built like the callback of findCommand: each group goes to the writer as it is found, and
    // the count is taken after the listing is finished.
    const int status = writeLibraryListing(request, LibraryListingKind::Duplicates, run, [&](ListingWriter& writer) {
        DuplicatesListing listing(run, writer, volumes);
        findDuplicates(db, [&listing](const DuplicateGroup& group) { listing.add(group); });
        listing.finish();
        groups = listing.groups();
    });
    return status != 0 ? status : groups > 0 ? 0 : kExitNone;
}

// The duplicates as a report to read: each group with its copies, and what they all take
// beyond one copy of each. Anything else a file asks for is a listing through the writers.
int duplicatesCommand(const CommandLineRequest& request, LibraryDatabase& db)
{
    // The readable report is for text only: the default on standard output, or a format that comes
    // to Text. With -o or --format, exportFormatFor decides, and a PDF goes to the listing in any
    // case.
    if (!request.pdfFile.empty() || ((!request.outputFile.empty() || request.format) && exportFormatFor(request) != ExportFormat::Text))
        return duplicatesListingCommand(request, db);
    // Keyed by volume number, since a copy names its volume only by that; the tag and start folder
    // printed for it are looked up here.
    std::map<std::int64_t, LibraryVolume> volumes;
    for (LibraryVolume& volume : libraryVolumes(db))
        volumes.emplace(volume.id, std::move(volume));
    const std::string& sep = LocaleInfo::fromSystem().thousandsSeparator;
    OutputFile out(request.outputFile.empty() ? "-" : request.outputFile, {}, Replacement::WhenComplete);
    std::uint64_t groups = 0, copies = 0;
    ByteTotal beyondFirst = 0;
    findDuplicates(db, [&](const DuplicateGroup& group) {
        ++groups;
        copies += group.copies.size();
        // The cast comes first so that the product is reckoned in ByteTotal. Three copies of 1000
        // bytes give 2000 beyond one. A group must hold at least one copy: with none, the
        // subtraction would wrap round and front() below would have nothing to return.
        const ByteTotal extra = static_cast<ByteTotal>(group.size) * (group.copies.size() - 1);
        beyondFirst += extra;
        std::string line = group.byContent ? "Same content (SHA-256 " + group.copies.front().sha256.substr(0, 16) + "...): "
                                           : std::string("Same name and size (not hashed): ");
        line += std::to_string(group.copies.size()) + " copies of " + groupedText(group.size, sep) + " bytes, " +
                groupedText(extra, sep) + " bytes beyond one\n";
        for (const LibraryHit& copy : group.copies) {
            // A copy whose volume is not in the map is still printed, with "[?]" for the tag and
            // "/" for the start folder, so that the lines agree with the number of copies in the
            // group's heading.
            const auto volume = volumes.find(copy.volumeId);
            const std::string start = volume == volumes.end() ? std::string("/") : volume->second.startFolder;
            line += "  " + visible(volume == volumes.end() ? std::string("[?]") : volumeTag(volume->second)) + " " +
                    visible(start + copy.folder + copy.name) + "\n";
        }
        // Each group is written as soon as it is put together, so the report need not be held in
        // memory; the totals can therefore only stand at the end.
        out.write(line);
    });
    if (groups == 0)
        out.write("no files are kept twice\n");
    else {
        std::string summary = groupedText(groups, sep);
        summary += groups == 1 ? " file kept more than once: " : " files kept more than once: ";
        summary += groupedText(copies, sep) + " copies, " + groupedText(beyondFirst, sep) + " bytes beyond one copy of each\n";
        out.write("\n");
        out.write(summary);
    }
    out.close();
    return groups > 0 ? 0 : kExitNone;
}

// Removes a volume only when the name fits exactly one. No match ends with 1; several end with 2
// and a list of their numbers, and nothing is removed in either case.
int removeCommand(const CommandLineRequest& request, LibraryDatabase& db)
{
    const std::vector<LibraryVolume> named = volumesNamed(db, request.removeVolume);
    if (named.empty()) {
        TerminalHost::complain(withArguments(translate("lw::CommandLine", "the library holds no volume \"%1\" (see listwright --volumes)"), {visible(request.removeVolume)}));
        return kExitNone;
    }
    if (named.size() > 1) {
        std::string ids;
        for (const LibraryVolume& volume : named)
            ids += (ids.empty() ? "" : ", ") + std::to_string(volume.id);
        TerminalHost::complain(withArguments(translate("lw::CommandLine", "several volumes are labelled \"%1\" (%2): give the number of the one to remove"),
                                             {visible(request.removeVolume), ids}));
        return kExitTrouble;
    }
    removeVolume(db, named.front().id);
    // `named` was read before the removal, so number and tag can still be shown. The line goes to
    // stderr, as the other notices do.
    if (!request.quiet)
        std::fputs((withArguments(translate("lw::CommandLine", "removed volume %1 %2"), {std::to_string(named.front().id), visible(volumeTag(named.front()))}) + "\n").c_str(), stderr);
    return 0;
}

// Files each catalogue in a transaction of its own: one that cannot be filed is reported and
// leaves the others filed.
// Each catalogue with the name messages give it.
using CatalogueToFile = std::pair<std::string, std::string>;

// One bad catalogue does not stop the rest but marks the run: if the second of three cannot be
// filed, the first and third are, and the status is 2. Cancelling ends the loop at once;
// catalogues filed before it stay filed.
int addCommand(const std::vector<CatalogueToFile>& catalogues, const CommandLineRequest& request, LibraryDatabase& db,
               TerminalHost& host)
{
    int status = 0;
    // A cancel reaches the filing by two ways: through this question, which the database can ask,
    // and through the result of the progress callback below.
    db.setStopRequest([&host] { return host.cancelRequested(); });
    for (const auto& [catalogue, shown] : catalogues) {
        try {
            const std::string filing = "Filing " + shown + ": ";
            const ImportOutcome outcome = importCatalogue(db, catalogue, request.volumeLabel, [&](double done) {
                // `done` is a fraction from 0 to 1, and the cast cuts it off: 0.5 shows as 50%,
                // 0.999 as 99%.
                host.setStatus(filing + std::to_string(static_cast<int>(done * 100)) + "%");
                return host.cancelRequested();
            });
            host.finishProgress();
            if (!request.quiet)
                std::fputs(filedSummary(shown, outcome).c_str(), stderr);
        } catch (const ImportCancelled&) {
            host.finishProgress();
            TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1: nothing of it was filed"),
                                             {translate("lw::CommandLine", "Export canceled")}));
            return host.cancelledExitStatus();
        } catch (const LibraryFailure&) {
            // A library that fails fails for every catalogue alike.
            host.finishProgress();
            // Goes up to runLibraryCommand, which reports it; the catalogues still waiting are not
            // tried.
            throw;
        } catch (const LibraryError& error) {
            host.finishProgress();
            TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1: %2; it was not filed"), {visible(shown), error.what()}));
            status = kExitTrouble;
        }
    }
    return status;
}

} // namespace

// Whether the request is one for runLibraryCommand. A size, date or digest counts as a search even
// without --find, and so does --find with an empty mask. Naming a library file or a volume label
// alone asks nothing.
bool asksLibrary(const CommandLineRequest& request)
{
    return request.addToLibrary || request.findMasks || request.findDuplicates || request.listVolumes ||
           !request.removeVolume.empty() || !request.findSize.empty() || !request.findNewer.empty() ||
           !request.findOlder.empty() || !request.findSha256.empty();
}

bool asksSeveralOfLibrary(const CommandLineRequest& request)
{
    // All the search tests count as one question: --find with --size and --newer makes 1, --find
    // with --volumes makes 2. The message is given here, so the caller only has to stop.
    const int asked = (request.addToLibrary ? 1 : 0) + (request.findDuplicates ? 1 : 0) + (request.listVolumes ? 1 : 0) +
                      (request.removeVolume.empty() ? 0 : 1) +
                      (request.findMasks || !request.findSize.empty() || !request.findNewer.empty() ||
                       !request.findOlder.empty() || !request.findSha256.empty() ? 1 : 0);
    if (asked > 1)
        TerminalHost::complain(translate("lw::CommandLine", "give one of --add-to-library, --find, --duplicates, --volumes and --remove-from-library at a time"));
    return asked > 1;
}

// The checks come before the library is opened, so a refused request does not touch it. From there
// on each command may rely on being the only one asked for.
int runLibraryCommand(const CommandLineRequest& request)
{
    if (asksSeveralOfLibrary(request))
        return kExitTrouble;
    if (!request.pdfFile.empty() && !request.outputFile.empty()) {
        TerminalHost::complain(translate("lw::CommandLine", "give either -o FILE or --pdf FILE, not both (see listwright --help)"));
        return kExitTrouble;
    }
    if (!request.pdfFile.empty() && (request.addToLibrary || request.listVolumes || !request.removeVolume.empty())) {
        TerminalHost::complain(translate("lw::CommandLine", "--pdf prints the hits of --find or the report of --duplicates (see listwright --help)"));
        return kExitTrouble;
    }
    if (!request.addToLibrary && (!request.folder.empty() || !request.optionChanges.empty())) {
        TerminalHost::complain(translate("lw::CommandLine", "the library is searched as it is: give no folder or listing options (see listwright --help)"));
        return kExitTrouble;
    }
    try {
        const auto db = openLibrary(request);
        if (request.addToLibrary) {
            // The first argument arrives as `folder` and the others in moreArguments; together
            // they are the catalogues in the order given. Path and shown name are the same here,
            // though addCommand takes them separately.
            std::vector<CatalogueToFile> catalogues {{request.folder, request.folder}};
            for (const std::string& more : request.moreArguments)
                catalogues.emplace_back(more, more);
            if (request.folder.empty()) {
                TerminalHost::complain(translate("lw::CommandLine", "--add-to-library needs catalogues to file, or one folder to list (see listwright --help)"));
                return kExitTrouble;
            }
            TerminalHost host(!request.quiet);
            return addCommand(catalogues, request, *db, host);
        }
        if (request.listVolumes)
            return volumesCommand(request, *db);
        if (request.findDuplicates)
            return duplicatesCommand(request, *db);
        if (!request.removeVolume.empty())
            return removeCommand(request, *db);
        // The search is what remains when no other command was asked for. A request that asks
        // nothing of the library would end here too, as a search for "*".
        return findCommand(request, *db);
    } catch (const LibraryError& error) {
        TerminalHost::complain(error.what());
    } catch (const OutputError& error) {
        TerminalHost::complain(error.what());
    }
    return kExitTrouble;
}

// The listing's host, which also stops the run once the filing has failed: what is listed
// after that would go nowhere.
class FilingHost final : public RunHost {
public:
    // Keeps references only, so the host and the flag must outlive it. The flag is atomic because
    // the filing thread sets it while the listing reads it.
    FilingHost(TerminalHost& host, const std::atomic<bool>& filingFailed) : host_(host), filingFailed_(filingFailed) {}
    void setStatus(const std::string& text) override { host_.setStatus(text); }
    void offerCancel(bool offered) override { host_.offerCancel(offered); }
    void handlePendingInput() override { host_.handlePendingInput(); }
    bool cancelRequested() const override { return host_.cancelRequested() || filingFailed_; }
    void reportReadError(const std::string& message) override { host_.reportReadError(message); }

private:
    TerminalHost& host_;
    const std::atomic<bool>& filingFailed_;
};

int runListingIntoLibrary(const CommandLineRequest& request, ListingRun& run, TerminalHost& host)
{
    std::string problem;
    const auto location = libraryLocationFrom(request.library, problem);
    if (!location) {
        TerminalHost::complain(problem);
        return kExitTrouble;
    }
    const auto notice = [](const std::string& text) { TerminalHost::complain(text); };
    // A library that cannot be used is known before anything is listed.
    try {
        // Opened and closed again at once, as a trial; the filing thread opens the library anew
        // for itself.
        LibraryDatabase check(*location, notice);
    } catch (const LibraryError& error) {
        TerminalHost::complain(error.what());
        return kExitTrouble;
    }
    const std::string label = request.volumeLabel.empty() ? volumeLabelFor(run.StartFolder) : request.volumeLabel;
    // The listing goes as a catalogue through a pipe straight into the import, which runs
    // beside it in one transaction: no copy of it is kept anywhere, and a listing that does
    // not end with its totals (cancelled, failed) is filed not at all.
    int pipeEnds[2];
    // With O_CLOEXEC no program started meanwhile inherits the pipe. A copy of the write end held
    // elsewhere would keep the reader from ever seeing the end of the listing.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        TerminalHost::complain(withArguments(translate("lw::CommandLine", "cannot make a pipe for the listing: %1"), {std::strerror(errno)}));
        return kExitTrouble;
    }
    std::atomic<bool> filingFailed {false};
    // Written by the thread without a lock, as is `filed`; both may be read only after the join.
    // While the two sides run, only the atomic flag passes between them.
    std::string filingError;
    ImportOutcome filed;
    // Every exception is caught within the thread, since one that left it would end the program.
    // The outcome is left in the variables above for the code after the join.
    std::thread filer([&] {
        try {
            LibraryDatabase db(*location, notice);
            db.setStopRequest([&host] { return host.cancelRequested(); });
            // The import takes a path, and /dev/fd/N gives the pipe one. The descriptor itself
            // stays open after the import is done, so the listing still has a reader while the
            // rest is drained.
            filed = importCatalogue(db, "/dev/fd/" + std::to_string(pipeEnds[0]), label, {});
        } catch (const LibraryError& error) {
            filingError = error.what();
            filingFailed = true;
        } catch (const ImportCancelled&) {
            // No text is set, as a cancel is reported from the host's state after the join, before
            // filingError is looked at.
            filingFailed = true;
        } catch (...) {
            filingError = translate("lw::CommandLine", "the listing could not be filed");
            filingFailed = true;
        }
        // What the listing still writes is taken and dropped, so that it never waits on a full pipe.
        char drained[65536];
        // Ends when read returns 0, which takes the write end being closed on the other side.
        while (::read(pipeEnds[0], drained, sizeof drained) > 0) {
        }
        ::close(pipeEnds[0]);
    });
    FilingHost filingHost(host, filingFailed);
    std::string outputError;
    ExportOutcome outcome = ExportOutcome::Completed;
    try {
        // AtOnce, because a pipe has no earlier content to keep and the import must get the data
        // while the listing is still being made.
        outcome = runExport(run, "/dev/fd/" + std::to_string(pipeEnds[1]), filingHost, typeNameFor, exportDetails(run),
                            Replacement::AtOnce);
    } catch (const OutputError& error) {
        outputError = error.what();
    }
    ::close(pipeEnds[1]);
    // The write end has to be closed before this: until then the filer would wait for more input,
    // and the join would wait for the filer.
    filer.join();
    host.finishProgress();
    // The order of these tests picks the cause rather than its effects. A cancel also makes the
    // filing fail, and a failed filing also makes the export end as cancelled, so the user's
    // cancel comes first, then the filing, then the listing itself.
    if (host.cancelRequested()) {
        TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1: nothing of it was filed"),
                                             {translate("lw::CommandLine", "Export canceled")}));
        return host.cancelledExitStatus();
    }
    if (filingFailed) {
        TerminalHost::complain(filingError);
        return kExitTrouble;
    }
    // An export that ended as cancelled, with neither the user nor the filing behind it, has no
    // message of its own and gets a general one.
    if (!outputError.empty() || outcome == ExportOutcome::Cancelled) {
        TerminalHost::complain(outputError.empty() ? translate("lw::CommandLine", "the listing ended early; nothing of it was filed") : outputError);
        return kExitTrouble;
    }
    if (!request.quiet)
        std::fputs(filedSummary(request.folder, filed).c_str(), stderr);
    // The listing is filed by now, yet the status may still tell of what could not be read on the
    // way; the host works it out from the run.
    return host.readFailureExitStatus(run);
}

} // namespace lw
