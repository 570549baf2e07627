#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "details/media/media_facts.h"

namespace lw {

using MediaReader = std::function<std::optional<MediaFacts>(int fileDescriptor)>;
// Reads one open file and gives the whole answer to send for it.
using RequestAnswerer = std::function<std::string(int fileDescriptor)>;

// Answers requests on `socket` until the listing closes it: each request is a word ("read",
// "document" ...) and one open file, which the answerer of that word is given and which is
// closed after its answer. A word without answerer, or a request without file, is answered
// "none". Returns the exit status.
int serveRequests(int socket, const std::map<std::string, RequestAnswerer, std::less<>>& answerers);

// serveRequests with `read` answering "read", the request for a file's audio or video facts.
int serveMediaRequests(int socket, const MediaReader& read);

} // namespace lw
