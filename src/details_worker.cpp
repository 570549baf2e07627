// listwright-details: reads the details of audio and video files through TagLib and
// libavformat, and of office documents, e-books and PDF files through libzip, Qt's XML reader
// and qpdf, for a listing, in a process of its own, so that a library that crashes or hangs on
// a hostile file takes only this process with it. The listing starts it, sends one open file
// per request over its standard input and reads the answers on its standard output.
#include <unistd.h>

#include "document_reading.h"
#include "media_reading.h"
#include "request_loop.h"
#include "worker_setup.h"

int main()
{
    lw::prepareDetailsWorker();
    return lw::serveRequests(
        STDIN_FILENO,
        {{"read", [](int fileDescriptor) { return lw::encodeMediaAnswer(lw::readMediaFacts(fileDescriptor)); }},
         {"document", [](int fileDescriptor) { return lw::encodeDocumentAnswer(lw::readDocumentFacts(fileDescriptor)); }}});
}
