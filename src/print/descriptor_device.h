#pragma once

#include <QIODevice>
#include <cstdint>
#include <string>

namespace lw {

// A write-only device over an open file descriptor, buffered, that keeps the first write
// error: the PDF writer does not check its writes, so whoever hands it pages asks here
// after each one and ends the run at the page that could not be written.
class DescriptorDevice final : public QIODevice {
public:
    explicit DescriptorDevice(int fd); // the descriptor stays owned by the caller
    ~DescriptorDevice() override;

    bool isSequential() const override { return true; }
    // Writes out what is buffered; false once any write failed.
    bool flushBuffer();
    // The errno of the first failed write, 0 while none failed.
    int writeError() const { return error_; }
    // Bytes written so far, buffered ones included.
    std::uint64_t bytesWritten() const { return size_; }
    // From now on, keeps a copy of what is written.
    void keepWhatFollows() { keeping_ = true; }
    const std::string& kept() const { return kept_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    static constexpr std::size_t kCapacity = 256 * 1024;

    int fd_;
    std::string buffer_;
    int error_ = 0;
    std::uint64_t size_ = 0;
    bool keeping_ = false;
    std::string kept_;
};

} // namespace lw
