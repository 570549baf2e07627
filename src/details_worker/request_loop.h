#pragma once

#include <functional>
#include <map>
#include <string>

namespace lw {

// Reads one open file and gives the whole answer to send for it.
using RequestAnswerer = std::function<std::string(int fileDescriptor)>;

// Answers requests on `socket` until the listing closes it: each request is a word ("read",
// "document" ...) and one open file, which the answerer of that word is given and which is
// closed after its answer. A word without answerer, or a request without file, is answered
// "none". Returns the exit status.
int serveRequests(int socket, const std::map<std::string, RequestAnswerer, std::less<>>& answerers);

} // namespace lw
