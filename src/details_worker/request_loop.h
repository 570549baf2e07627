#pragma once

#include <functional>
#include <optional>

#include "details/document_formats/document_facts.h"
#include "details/media/media_facts.h"
#include "details/media/picture_facts.h"

namespace lw {

using MediaReader = std::function<std::optional<MediaFacts>(int fileDescriptor)>;
using PictureReader = std::function<std::optional<PictureFacts>(int fileDescriptor)>;
using DocumentReader = std::function<std::optional<DocumentFacts>(int fileDescriptor)>;

// The worker's readers, one for each kind of request.
struct DetailReaders {
    MediaReader media;
    PictureReader picture;
    DocumentReader document;
};

// Answers requests on `socket` until the listing closes it: each request names what is asked
// ("read" for audio and video, "picture", "document") and brings one open file, which the reader for it is
// given and which is closed after its answer. Returns the exit status.
int serveDetailRequests(int socket, const DetailReaders& readers);

// The launcher's loop (worker_setup.h): each request "start" brings one end of a new socket; a
// copy of this process (fork) serves detail requests on it with `readers`, and the answer
// "started" brings a descriptor of that process (pidfd), by which the listing watches and
// kills it; "none" when no copy could be made. Returns the exit status, in the launcher and in
// each copy.
int serveHelperStarts(int socket, const DetailReaders& readers);

} // namespace lw
