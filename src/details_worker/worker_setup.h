#pragma once

namespace lw {

// Makes this process a quiet, bounded worker: it dies with the listing that started it, even
// while stuck in a library, and the libraries' messages are silenced.
//
// A launcher, which reads no file and only starts helpers as copies of itself
// (serveHelperStarts), is not tied to the thread that started it: it ends when the listing
// closes its socket or dies, and its helpers die with it.
enum class WorkerRole { Helper, Launcher };
void prepareDetailsWorker(WorkerRole role = WorkerRole::Helper);

} // namespace lw
