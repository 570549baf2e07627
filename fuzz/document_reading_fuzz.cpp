// The worker's document reading as a request runs it: the input is a whole file, handed over
// as an open descriptor, so that the ZIP, XML, PDF and RTF paths all see hostile bytes.
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#include "document_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int file = ::memfd_create("document", MFD_CLOEXEC);
    if (file < 0)
        return 0;
    if (::write(file, data, size) == static_cast<ssize_t>(size))
        (void)lw::readDocumentFacts(file);
    ::close(file);
    return 0;
}
