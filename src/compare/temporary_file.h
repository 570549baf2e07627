#pragma once

namespace lw {

// A file of the run's own in $TMPDIR (else /tmp), opened for reading and writing: unnamed
// where the file system allows (nobody else can open it, and it is gone when closed, however
// the run ends), else made with a random name and unlinked at once. -1 with errno on failure.
int unnamedTemporaryFile();

} // namespace lw
