// The details worker of the tests: the shipped worker's loop and readers, but a file that begins
// with one of the markers below makes it abort or hang as a library might on a hostile file.
// Built only with the tests, so the shipped worker has no such hook.
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "document_reading.h"
#include "media_reading.h"
#include "picture_reading.h"
#include "request_loop.h"
#include "worker_setup.h"

namespace {

constexpr char kAbortMarker[] = "LW-TEST-ABORT";
constexpr char kHangMarker[] = "LW-TEST-HANG";

bool startsWith(int fileDescriptor, const char* marker)
{
    char head[16] = {};
    const ssize_t got = ::pread(fileDescriptor, head, std::strlen(marker), 0);
    return got == static_cast<ssize_t>(std::strlen(marker)) && std::memcmp(head, marker, std::strlen(marker)) == 0;
}

void misbehaveOnMarkers(int fileDescriptor)
{
    if (startsWith(fileDescriptor, kAbortMarker))
        std::abort();
    if (startsWith(fileDescriptor, kHangMarker)) {
        for (volatile bool forever = true; forever;) {
        }
    }
}

std::optional<lw::MediaFacts> misbehavingRead(int fileDescriptor)
{
    misbehaveOnMarkers(fileDescriptor);
    return lw::readMediaFacts(fileDescriptor);
}

std::optional<lw::PictureFacts> misbehavingPictureRead(int fileDescriptor)
{
    misbehaveOnMarkers(fileDescriptor);
    return lw::readPictureFacts(fileDescriptor);
}

std::optional<lw::DocumentFacts> misbehavingDocumentRead(int fileDescriptor)
{
    misbehaveOnMarkers(fileDescriptor);
    return lw::readDocumentFacts(fileDescriptor);
}

} // namespace

int main(int argc, char** argv)
{
    const bool launcher = argc > 1 && std::string_view(argv[1]) == "--launcher";
    lw::prepareDetailsWorker(launcher ? lw::WorkerRole::Launcher : lw::WorkerRole::Helper);
    const lw::DetailReaders readers {misbehavingRead, misbehavingPictureRead, misbehavingDocumentRead};
    return launcher ? lw::serveHelperStarts(STDIN_FILENO, readers) : lw::serveDetailRequests(STDIN_FILENO, readers);
}
