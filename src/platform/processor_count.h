#pragma once

namespace lw {

// The processors this process may run on (its affinity, not every processor of the
// machine); at least 1.
unsigned usableProcessors();

} // namespace lw
