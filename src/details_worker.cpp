// listwright-details: reads the details of audio and video files through TagLib and
// libavformat, of pictures through exiv2 and libheif, and of office documents, e-books and PDF
// files through libzip, Qt's XML reader and qpdf, for a listing, in a process of its own, so
// that a library that crashes or hangs on a hostile file takes only this process with it. The
// listing starts it, sends one open file per request over its standard input and reads the
// answers on its standard output.
#include <string_view>
#include <unistd.h>

#include "document_reading.h"
#include "media_reading.h"
#include "picture_reading.h"
#include "request_loop.h"
#include "worker_setup.h"

int main(int argc, char** argv)
{
    const bool launcher = argc > 1 && std::string_view(argv[1]) == "--launcher";
    lw::prepareDetailsWorker(launcher ? lw::WorkerRole::Launcher : lw::WorkerRole::Helper);
    const lw::DetailReaders readers {lw::readMediaFacts, lw::readPictureFacts, lw::readDocumentFacts};
    return launcher ? lw::serveHelperStarts(STDIN_FILENO, readers) : lw::serveDetailRequests(STDIN_FILENO, readers);
}
