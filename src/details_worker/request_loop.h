#pragma once

#include <functional>
#include <optional>

#include "details/media/media_facts.h"

namespace lw {

using MediaReader = std::function<std::optional<MediaFacts>(int fileDescriptor)>;

// Answers requests on `socket` until the listing closes it: each request brings one open
// file, which `read` is given and which is closed after its answer. Returns the exit status.
int serveMediaRequests(int socket, const MediaReader& read);

} // namespace lw
