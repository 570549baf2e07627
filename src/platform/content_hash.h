#pragma once

#include <functional>
#include <string>

namespace lw {

// The SHA-256 of a regular file's content, as a listing records it. A file whose size or
// times moved while it was read gets no digest but the mark `Changed`: what was read is no
// state the file ever had as a whole, and recording it would make a later check report a
// difference that never existed, or miss one that did.
struct ContentHash {
    enum class Outcome {
        Hashed,     // `hex` holds the digest
        Changed,    // the file changed while it was read
        Unreadable, // it could not be opened or read: `error`
        NotRegular, // a FIFO, device, socket or folder, which has no content to hash
        Stopped,    // the run was cancelled during the read
    };
    Outcome outcome = Outcome::Unreadable;
    std::string hex; // 64 lowercase hexadecimal digits when Hashed, else empty
    int error = 0;   // the system's error number when Unreadable
};

// Hashes `name` in the open folder `folderDescriptor`. Only a regular file is opened (never
// a FIFO or device, which could block or act); `stopRequested` is asked at least every
// megabyte, so Cancel ends the read of even a large file at once.
ContentHash hashFileContent(int folderDescriptor, const char* name, std::function<bool()> stopRequested = {});

// Why a file has no digest, as a listing says it: "changed while hashed" or "unreadable";
// empty where there is a digest or nothing to hash.
const char* hashNote(ContentHash::Outcome outcome);

} // namespace lw
