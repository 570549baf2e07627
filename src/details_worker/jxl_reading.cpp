/*
 * Reads the size and the EXIF and XMP boxes of a JPEG XL file by running libjxl's decoder over the
 * whole file in memory. readJxlContent checks the signature before loading anything, then loops
 * over decoder events. One OpenBox carries the box being filled from event to event: growBox gives
 * it room, and finishBox trims it and moves it to its target. The input bytes must outlive the
 * decoder, which reads from them without a copy.
 */
#include "jxl_reading.h"

#include <cstring>
#include <jxl/decode.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {
namespace {

// The metadata boxes sit anywhere in the file, so all of it is read; a file beyond this is
// no picture anyone lists.
constexpr std::int64_t kLargestFile = std::int64_t {1} << 30;
// Box contents arrive in buffers that grow by this step, up to kLargestBox, which is 256 steps.
constexpr std::size_t kBoxStep = 64 * 1024;
constexpr std::size_t kLargestBox = 16 * 1024 * 1024;

bool readWhole(int fileDescriptor, std::vector<unsigned char>& bytes)
{
    struct stat facts {};
    if (::fstat(fileDescriptor, &facts) != 0 || facts.st_size <= 0 || facts.st_size > kLargestFile)
        return false;
    bytes.resize(static_cast<std::size_t>(facts.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fileDescriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        // The file may have become shorter since fstat; what was read is kept, and only an empty
        // result fails.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return !bytes.empty();
}

// The box being read into: which one, and its bytes so far.
struct OpenBox {
    // Null while no wanted box is open; finishBox then has nothing to do.
    std::vector<unsigned char>* target = nullptr;
    std::vector<unsigned char> bytes;
};

void finishBox(JxlDecoder* decoder, OpenBox& box)
{
    if (!box.target)
        return;
    // libjxl reports how many bytes at the end of the buffer it did not write. With 65536 bytes
    // given and 65000 unused, the box is 536 bytes long.
    const std::size_t unused = JxlDecoderReleaseBoxBuffer(decoder);
    box.bytes.resize(box.bytes.size() - unused);
    *box.target = std::move(box.bytes);
    box = {};
}

// Serves both the first buffer of a box and each later one. The old buffer is released before the
// resize, because the resize may move the memory libjxl was writing to. Writing goes on behind the
// bytes already filled.
bool growBox(JxlDecoder* decoder, OpenBox& box)
{
    const std::size_t unused = JxlDecoderReleaseBoxBuffer(decoder);
    const std::size_t filled = box.bytes.size() - unused;
    if (box.bytes.size() + kBoxStep > kLargestBox)
        return false;
    box.bytes.resize(box.bytes.size() + kBoxStep);
    return JxlDecoderSetBoxBuffer(decoder, box.bytes.data() + filled, box.bytes.size() - filled) == JXL_DEC_SUCCESS;
}

// An EXIF box begins with the distance from its fifth byte to the TIFF header.
std::vector<unsigned char> tiffPart(std::vector<unsigned char> box)
{
    if (box.size() < 4)
        return {};
    // With 00 00 00 00 in front, skip is 4 and only the length field is dropped. The 64-bit sum
    // cannot wrap, whatever the four bytes hold.
    const std::uint64_t skip = 4 + ((std::uint64_t {box[0]} << 24) | (std::uint64_t {box[1]} << 16)
                                    | (std::uint64_t {box[2]} << 8) | box[3]);
    if (skip >= box.size())
        return {};
    box.erase(box.begin(), box.begin() + static_cast<std::ptrdiff_t>(skip));
    return box;
}

} // namespace

std::optional<JxlContent> readJxlContent(int fileDescriptor)
{
    unsigned char head[12] = {};
    const ssize_t got = ::pread(fileDescriptor, head, sizeof head, 0);
    if (got <= 0)
        return std::nullopt;
    // Too few bytes to decide is a result of its own here, and it is refused like a wrong
    // signature.
    const JxlSignature signature = JxlSignatureCheck(head, static_cast<std::size_t>(got));
    if (signature != JXL_SIG_CODESTREAM && signature != JXL_SIG_CONTAINER)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    if (!readWhole(fileDescriptor, bytes))
        return std::nullopt;
    const std::unique_ptr<JxlDecoder, decltype(&JxlDecoderDestroy)> decoder(JxlDecoderCreate(nullptr),
                                                                           JxlDecoderDestroy);
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_BOX) != JXL_DEC_SUCCESS
        || JxlDecoderSetDecompressBoxes(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), bytes.data(), bytes.size()) != JXL_DEC_SUCCESS)
        return std::nullopt;
    // Tells libjxl that no more input follows, which it needs for a last box that runs to the end
    // of the file without a stated size.
    JxlDecoderCloseInput(decoder.get());

    JxlContent content;
    std::vector<unsigned char> exifBox;
    std::vector<unsigned char> xmpBox;
    OpenBox box;
    bool sawSize = false;
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
        if (status == JXL_DEC_BASIC_INFO) {
            JxlBasicInfo info {};
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return std::nullopt;
            content.Width = info.xsize;
            content.Height = info.ysize;
            sawSize = true;
        } else if (status == JXL_DEC_BOX) {
            // A new box means the previous one is complete, so it is stored before `box` is used
            // again.
            finishBox(decoder.get(), box);
            JxlBoxType type {};
            // JXL_TRUE asks for the type inside a Brotli-compressed box, so compressed EXIF and
            // XMP are recognised too.
            if (JxlDecoderGetBoxType(decoder.get(), type, JXL_TRUE) != JXL_DEC_SUCCESS)
                break;
            std::vector<unsigned char>* target = std::memcmp(type, "Exif", 4) == 0 ? &exifBox
                : std::memcmp(type, "xml ", 4) == 0                                 ? &xmpBox
                                                                                    : nullptr;
            // The first box of each kind with any content wins; later ones get no buffer and are
            // skipped.
            if (target && target->empty()) {
                box.target = target;
                if (!growBox(decoder.get(), box))
                    box = {};
            }
        } else if (status == JXL_DEC_BOX_NEED_MORE_OUTPUT) {
            // A box that would outgrow kLargestBox ends the loop without finishBox, so none of its
            // bytes are kept, while the size and boxes stored earlier are.
            if (!box.target || !growBox(decoder.get(), box))
                break;
        } else {
            // Done, or the rest cannot be read: what was found so far stands.
            finishBox(decoder.get(), box);
            break;
        }
    }
    // Metadata alone is not enough: without a size the result is nothing, even if boxes were read.
    if (!sawSize || content.Width <= 0 || content.Height <= 0)
        return std::nullopt;
    content.Exif = tiffPart(std::move(exifBox));
    content.Xmp.assign(xmpBox.begin(), xmpBox.end());
    return content;
}

} // namespace lw
