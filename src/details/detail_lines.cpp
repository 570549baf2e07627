#include "details/detail_lines.h"

#include "details/audio/id3v2.h"
#include "details/audio/mpeg_audio.h"
#include "details/document/document_summary.h"
#include "details/document_formats/document_line.h"
#include "details/document_text.h"
#include "details/duration_text.h"
#include "details/executable/version_strings.h"
#include "details/media/media_line.h"
#include "details/media/media_worker.h"
#include "details/media/picture_line.h"
#include "details/picture/image_line.h"
#include "details/picture/image_params.h"
#include "platform/regular_file.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

// Print looks for version strings in .SYS files too; the export list below leaves them out.
const std::string kVersionExtensionsPrint = ".EXE .DLL .OCX .TLB .OLB .DRV .SYS .BPL .DPL .CPL";
const std::string kVersionExtensionsExport = ".EXE .DLL .OCX .TLB .OLB .DRV .BPL .DPL .CPL";
const std::string kImageExtensions = ".JPG .JPEG .TIFF .GIF .BMP .PNG .WMF .EMF .TGA .ICO .PCX";
// The extension is looked up inside this text, not the other way round, so .DOCX and .XLSX do not
// match.
const std::string kDocumentExtensions = ".DOC .XLS";

// A value counts as present when it sorts after a single blank, byte by byte: empty texts,
// a lone blank and texts that start with a control character do not (as documentLineText).
bool isPresent(const std::string& text)
{
    // Two blanks count as present, being longer than one, and so does a text starting with a
    // non-ASCII byte, as std::string compares bytes as unsigned.
    return text > std::string(" ");
}

std::optional<DetailLine> versionLine(const ByteSource& file)
{
    const VersionStrings strings = readVersionStrings(file);
    // The description alone decides; an empty company or version still leaves its separators in
    // the text.
    if (!isPresent(strings.FileDescription))
        return std::nullopt;
    return DetailLine {DetailKind::Version,
                       strings.CompanyName + " - " + strings.FileDescription + " - " + strings.FileVersion,
                       {strings.CompanyName, strings.FileDescription, strings.FileVersion},
                       {DetailValue::text("company", strings.CompanyName),
                        DetailValue::text("description", strings.FileDescription),
                        DetailValue::text("version", strings.FileVersion)}};
}

DetailLine mp3Line(const ByteSource& file)
{
    const Mp3Details mp3 = GetMP3Details(file);
    // With no tag and no frame the text is " -  -  - 0:00".
    return {DetailKind::Mp3,
            mp3.Artist + " - " + mp3.Album + " - " + mp3.Title + " - " + mp3.DurationText,
            {mp3.Artist, mp3.Album, mp3.Title, mp3.DurationText},
            {DetailValue::text("artist", mp3.Artist),
             DetailValue::text("album", mp3.Album),
             DetailValue::text("title", mp3.Title),
             DetailValue::whole("durationSeconds", static_cast<std::int64_t>(mp3.DurationSeconds))}};
}

std::optional<DetailLine> documentLine(const ByteSource& file, const std::function<bool()>& stopRequested)
{
    const DocDetails doc = GetDocDetails(file, stopRequested);
    std::string text = documentLineText(doc.Title, doc.Subject, doc.Author);
    if (characterCount(text) < 2)
        return std::nullopt;
    return DetailLine {DetailKind::Document,
                       std::move(text),
                       {doc.Title, doc.Subject, doc.Author},
                       {DetailValue::text("title", doc.Title), DetailValue::text("subject", doc.Subject),
                        DetailValue::text("author", doc.Author)}};
}

} // namespace

std::string upperExtension(const std::string& longName)
{
    // "a.tar.gz" gives ".GZ", ".mp3" gives ".MP3" and "name." gives a lone dot.
    const auto dot = longName.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = longName.substr(dot);
    // Only ASCII letters change, whatever the locale; the bytes of other UTF-8 letters stay as
    // they are.
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return extension;
}

bool ExtensionInList(const std::string& extension, const std::string& list)
{
    // The empty check is needed because find reports an empty text at position 0 of every list.
    return !extension.empty() && list.find(extension) != std::string::npos;
}

Mp3Details GetMP3Details(const ByteSource& file)
{
    Mp3Details details;
    const std::uint64_t seconds = readMpegAudioInfo(file).Duration;
    details.DurationSeconds = seconds;
    details.DurationText = minutesSecondsText(seconds);
    if (const std::optional<Id3v2Tag> tag = readId3v2Tag(file); tag && tag->Exists) {
        details.Artist = tag->Artist;
        details.Album = tag->Album;
        details.Title = tag->Title;
    }
    return details;
}

DocDetails GetDocDetails(const ByteSource& file, const std::function<bool()>& stopRequested)
{
    const DocumentSummary info = readDocumentSummary(file, stopRequested);
    if (info.Status != DocReadStatus::Read)
        return {};
    return {info.Title, info.Subject, info.Author};
}

std::vector<DetailLine> BuildDetailLines(int folderDescriptor, const std::string& longName, OutputKind kind,
                                         const ListingOptions& options, const LocaleInfo& locale,
                                         const std::function<bool()>& stopRequested, MediaWorker* media)
{
    std::vector<DetailLine> lines;
    const std::string extension = upperExtension(longName);
    const std::string& versionList = kind == OutputKind::Print ? kVersionExtensionsPrint : kVersionExtensionsExport;
    const bool wantVersion = options.VerInfo && ExtensionInList(extension, versionList);
    const bool wantMp3 = options.MP3Info && extension == ".MP3";
    // Every other audio and video format is the libraries' to read, in the worker.
    const bool wantMedia = options.MP3Info && options.AllFormats && !wantMp3 && mayHoldMedia(extension);
    const bool wantImage = options.ImageInfo && ExtensionInList(extension, kImageExtensions);
    // With every format, newer pictures are the libraries' to read, and so is the XMP of a PNG.
    const bool wantPicture = options.ImageInfo && options.AllFormats && !wantImage && mayHoldPicture(extension);
    const bool wantPngMetadata = options.ImageInfo && options.AllFormats && extension == ".PNG";
    const bool wantDocument = options.MSOffice && ExtensionInList(extension, kDocumentExtensions);
    // Today's office documents, e-books and PDF are the worker's, as is a .DOC or .XLS file
    // that the described reader cannot read (a DOCX saved under the old name).
    const bool wantDocumentFormats = options.MSOffice && options.AllFormats && !wantDocument
        && mayHoldDocument(extension);
    if (!wantVersion && !wantMp3 && !wantMedia && !wantImage && !wantPicture && !wantDocument && !wantDocumentFormats)
        return lines;
    // One open for every reader; a file that does not open reads as empty, which gives each
    // reader its own "nothing found".
    const RegularFile file(folderDescriptor, longName.c_str(), stopRequested);
    if (wantVersion) {
        if (auto line = versionLine(file))
            lines.push_back(std::move(*line));
    }
    if (wantMp3)
        lines.push_back(mp3Line(file));
    const auto worker = [media]() -> MediaWorker& { return media ? *media : MediaWorker::shared(); };
    if (wantMedia && file.isOpen()) {
        if (const std::optional<MediaFacts> facts = worker().read(file.descriptor(), stopRequested))
            lines.push_back(mediaDetailLine(*facts));
    }
    if (wantImage) {
        ImageParams image = readImageParams(file, std::string_view(longName).substr(longName.rfind('.')), locale);
        if (wantPngMetadata && !image.HasExif && file.isOpen()) {
            if (const std::optional<PictureFacts> facts = worker().readPicture(file.descriptor(), stopRequested))
                takeLibraryExif(image, *facts, locale);
        }
        lines.push_back(imageDetailLine(image));
    }
    if (wantPicture && file.isOpen()) {
        if (auto line = libraryImageLine(file, longName, worker().readPicture(file.descriptor(), stopRequested), locale))
            lines.push_back(std::move(*line));
    }
    std::optional<DetailLine> document;
    if (wantDocument)
        document = documentLine(file, stopRequested);
    if ((wantDocumentFormats || (wantDocument && !document && options.AllFormats)) && file.isOpen()) {
        if (const std::optional<DocumentFacts> facts = worker().readDocument(file.descriptor(), stopRequested))
            document = documentFormatsLine(*facts);
    }
    if (document)
        lines.push_back(std::move(*document));
    // Tags, version strings and document properties are whatever the file holds: a line
    // break in one would start a false line in the text export, an escape would reach a
    // terminal showing it, and stray bytes are no text. Each becomes a visible mark.
    for (DetailLine& line : lines) {
        line.Text = withVisibleCharacters(line.Text, true);
        for (std::string& field : line.Fields)
            field = withVisibleCharacters(field, true);
        for (DetailValue& value : line.Values)
            value.Text = withVisibleCharacters(value.Text, true);
    }
    return lines;
}

void prepareDetailReading(const ListingOptions& options)
{
    if (options.AllFormats && (options.MP3Info || options.ImageInfo || options.MSOffice))
        MediaWorker::shared().prepare();
}

} // namespace lw
