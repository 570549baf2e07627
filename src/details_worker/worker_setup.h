#pragma once

namespace lw {

// Makes this process a quiet, bounded worker: it dies with the listing that started it, even
// while stuck in a library, and the libraries' messages are silenced.
void prepareDetailsWorker();

} // namespace lw
