#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace lw {

// How often a wait for a FIFO's reader asks whether the run should stop.
inline constexpr int kReaderWaitMilliseconds = 50;

// Opens `name` in the open folder `folder` with `flags` (O_NONBLOCK is added) without ever
// blocking on a FIFO that has no reader yet: that wait is polled, so `stopRequested` can end
// it. Returns the descriptor, still non-blocking; or -1 with errno set; or -1 with `stopped`
// set when the stop came first.
int openWaitingForReader(int folder, const std::string& name, int flags, mode_t mode,
                         const std::function<bool()>& stopRequested, bool& stopped);

} // namespace lw
