// The details worker's picture reading as the worker runs it: exiv2, libheif and libjxl behind
// our own glue (box buffers, EXIF offsets, SVG lengths), on a file held in memory.
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#include "picture_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool prepared = [] {
        lw::preparePictureLibraries();
        return true;
    }();
    (void)prepared;
    const int file = ::memfd_create("picture", MFD_CLOEXEC);
    if (file < 0)
        return 0;
    if (size == 0 || ::write(file, data, size) == static_cast<ssize_t>(size))
        (void)lw::readPictureFacts(file);
    ::close(file);
    return 0;
}
