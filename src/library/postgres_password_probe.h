#pragma once

#include "library/library_location.h"

namespace lw {

// Whether the server at `location` refuses it only for want of a password: asked of libpq
// itself (PQconnectionNeedsPassword), for its messages come in the user's language and say
// nothing certain. libpq is loaded by its run-time name when first asked, as Qt's driver
// loads it; false when it cannot be loaded.
bool postgresAsksForPassword(const LibraryLocation& location);

} // namespace lw
