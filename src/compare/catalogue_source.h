#pragma once

#include <functional>
#include <string>

namespace lw {

// The catalogue's bytes in a file that can be read from any offset: the file itself when it
// is a plain, uncompressed file; otherwise (standard input as "-", a pipe, a FIFO, a device,
// a gzip-compressed catalogue) its bytes, uncompressed, copied into an unnamed temporary file
// as they come. Nothing blocks for good: a FIFO is opened without waiting for its writer, and
// every wait for data asks `stopRequested` at least every 50 ms. Throws CatalogueError.
class CatalogueSource {
public:
    CatalogueSource(const std::string& path, const std::function<bool()>& stopRequested);
    ~CatalogueSource();
    CatalogueSource(const CatalogueSource&) = delete;
    CatalogueSource& operator=(const CatalogueSource&) = delete;

    int descriptor() const { return fd_; }
    // The stop came while the catalogue was still coming: there is nothing to compare.
    bool stopped() const { return stopped_; }

private:
    void copyStream(int from, const std::function<bool()>& stopRequested);

    int fd_ = -1;
    bool stopped_ = false;
};

} // namespace lw
