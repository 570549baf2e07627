/*
 * Gives libheif a file to read through callbacks and takes the size and metadata of the primary
 * image from it. readHeifPrimaryImage ties a FileCursor to the descriptor, lets libheif parse
 * through kReader, then asks the image handle for its size and its EXIF and XMP blocks. The
 * callbacks share only that cursor, which has to live as long as the context using it.
 */
#include "heif_reading.h"

#include <cstring>

#include <libheif/heif.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {
namespace {

// libheif reads through these, at its own positions, from the file the listing opened.
struct FileCursor {
    int fileDescriptor = -1;
    std::int64_t size = 0;
    // Kept here because pread neither uses nor moves the descriptor's own position.
    std::int64_t position = 0;
};

std::int64_t position(void* cursor)
{
    return static_cast<FileCursor*>(cursor)->position;
}

int readAt(void* data, std::size_t size, void* userdata)
{
    auto& cursor = *static_cast<FileCursor*>(userdata);
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    // pread may return less than asked, so this goes on until the request is filled. End of file
    // before that is a failure, since libheif expects all `size` bytes or an error.
    while (done < size) {
        const ssize_t got = ::pread(cursor.fileDescriptor, bytes + done, size - done, cursor.position);
        if (got <= 0)
            return 1;
        done += static_cast<std::size_t>(got);
        cursor.position += got;
    }
    return 0;
}

int seekTo(std::int64_t target, void* userdata)
{
    auto& cursor = *static_cast<FileCursor*>(userdata);
    // A target equal to the size is allowed: it is the end of the file, where nothing is left to
    // read.
    if (target < 0 || target > cursor.size)
        return 1;
    cursor.position = target;
    return 0;
}

// The size is fixed when the file is opened here, so there is never anything to wait for: a target
// is either already inside the file or beyond its end.
heif_reader_grow_status waitForSize(std::int64_t target, void* userdata)
{
    return target > static_cast<FileCursor*>(userdata)->size ? heif_reader_grow_status_size_beyond_eof
                                                              : heif_reader_grow_status_size_reached;
}

// The 1 is the version of libheif's reader interface; the callbacks follow in the order its struct
// declares them.
const heif_reader kReader {1, position, readAt, seekTo, waitForSize};

std::vector<unsigned char> metadataBlock(const heif_image_handle* handle, heif_item_id id)
{
    std::vector<unsigned char> block(heif_image_handle_get_metadata_size(handle, id));
    if (block.empty() || heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    return block;
}

// An EXIF item begins with the distance from its fifth byte to the TIFF header.
std::vector<unsigned char> exifBlock(const heif_image_handle* handle)
{
    heif_item_id id = 0;
    // Room for one ID, so only the first EXIF item is used.
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1)
        return {};
    std::vector<unsigned char> block = metadataBlock(handle, id);
    if (block.size() < 4)
        return {};
    // Four big-endian bytes: 00 00 00 06 gives 4 + 6 = 10, so ten bytes are dropped. The sum is 64
    // bits wide because FF FF FF FF plus 4 would wrap to 3 in 32 bits.
    const std::uint64_t skip = 4 + ((std::uint64_t {block[0]} << 24) | (std::uint64_t {block[1]} << 16)
                                    | (std::uint64_t {block[2]} << 8) | block[3]);
    // A header at or past the end of the block leaves no TIFF data, and erasing that far would
    // leave the vector's range.
    if (skip >= block.size())
        return {};
    block.erase(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(skip));
    return block;
}

std::string xmpBlock(const heif_image_handle* handle)
{
    heif_item_id ids[8] = {};
    const int count = heif_image_handle_get_list_of_metadata_block_IDs(handle, "mime", ids, 8);
    for (int i = 0; i < count; ++i) {
        const char* type = heif_image_handle_get_metadata_content_type(handle, ids[i]);
        // "mime" items can hold other content, so the content type decides; the first RDF item
        // among up to eight is returned.
        if (type && std::strcmp(type, "application/rdf+xml") == 0) {
            const std::vector<unsigned char> block = metadataBlock(handle, ids[i]);
            return std::string(block.begin(), block.end());
        }
    }
    return {};
}

} // namespace

std::optional<HeifPrimaryImage> readHeifPrimaryImage(int fileDescriptor)
{
    struct stat facts {};
    if (::fstat(fileDescriptor, &facts) != 0)
        return std::nullopt;
    FileCursor cursor {fileDescriptor, facts.st_size, 0};
    // Declared after the cursor and before the image handle, so destruction runs handle, context,
    // cursor.
    const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), heif_context_free);
    if (!context || heif_context_read_from_reader(context.get(), &kReader, &cursor, nullptr).code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok || !primary)
        return std::nullopt;
    const std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(primary,
                                                                                          heif_image_handle_release);
    // The stored size, before any rotation the file asks for: what EXIF readers call the
    // picture's width and height, with the orientation beside them.
    const int width = heif_image_handle_get_ispe_width(handle.get());
    const int height = heif_image_handle_get_ispe_height(handle.get());
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return HeifPrimaryImage {width, height, exifBlock(handle.get()), xmpBlock(handle.get())};
}

} // namespace lw
