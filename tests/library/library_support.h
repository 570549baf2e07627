#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <sys/types.h>
#include <vector>

namespace lw::test {

// One file of a catalogue the tests write by hand.
struct CatalogueFile {
    static constexpr std::int64_t kDefaultModifiedNs = 1'710'425'100'000'000'000; // 2024-03-14 14:05 UTC

    CatalogueFile(std::string inFolder, std::string fileName, std::uint64_t bytes,
                  std::int64_t modified = kDefaultModifiedNs, std::string digest = {})
        : folder(std::move(inFolder)), name(std::move(fileName)), size(bytes), modifiedNs(modified), sha256(std::move(digest))
    {
    }

    std::string folder; // below the start folder, ending in "/"; empty for the start folder itself
    std::string name;   // exact bytes, UTF-8 or not
    std::uint64_t size = 0;
    std::int64_t modifiedNs = kDefaultModifiedNs;
    std::string sha256; // empty: not hashed
};

// Writes a catalogue of the files, each folder's files together in the order given, as
// JSON Lines; without totals it is cut short, as a cancelled listing leaves it.
void writeCatalogue(const std::string& path, const std::string& startFolder, const std::vector<CatalogueFile>& files,
                    bool withTotals = true, const std::string& host = "testhost");

// A catalogue of `count` files in folders of 500, written fast, for imports that take a while.
void writeLargeCatalogue(const std::string& path, const std::string& startFolder, int count);

// A file entry as the catalogue has it, read back from its lines.
struct CataloguedFile {
    std::string folder; // the start folder and the folder, without the trailing "/"
    std::string name;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::string sha256;
};
std::vector<CataloguedFile> readCatalogueFiles(const std::string& path);

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

// The program with `arguments` (already quoted for the shell), standard output and errors
// caught in files under `scratch`.
ProgramRun runListwright(const std::string& scratch, const std::string& arguments);

// The program started in the background with these arguments (unquoted), its output
// thrown away and its errors into `errors`. Returns its process id.
pid_t startListwright(const std::vector<std::string>& arguments, const std::string& errors);

// Where the process `pid` has read the file `path` up to, or -1 while it has it not open.
long long readPosition(pid_t pid, const std::string& path);

// The fields of every line of a comma-delimited file; quoted fields unquoted.
std::vector<std::vector<std::string>> csvRows(const std::string& text);

// The file rows of a --find listing as "folder|name|size", in their order.
std::vector<std::string> hitRows(const std::string& csv);

// One row per entry of a listing of the library, as "[label] /folder/name|size": from a
// comma-delimited file (an entry's row has its volume and folder in the first field and its
// name in the second; a copy's row its volume and path in the first, its size in the second),
// and from the text of printed pages (pdftotext -layout: a folder's line "[label] /folder"
// above rows of a name, size and date, or a copy's row "[label] /path" with size and date).
std::set<std::string> csvListingRows(const std::string& csv);
std::set<std::string> printedListingRows(const std::string& text);

} // namespace lw::test
