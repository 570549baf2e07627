#include "platform/content_hash.h"

#include <array>
#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <openssl/evp.h>

#include "platform/regular_file.h"

namespace lw {
namespace {

// Large enough that the digest, not the read calls, sets the pace; small enough to stay in
// the processor's cache between the read and the digest.
constexpr std::size_t kChunkBytes = 256 * 1024;

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string lowercaseHex(const unsigned char* bytes, unsigned count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(count * 2, '0');
    for (unsigned i = 0; i < count; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return text;
}

} // namespace

ContentHash hashFileContent(int folderDescriptor, const char* name, std::function<bool()> stopRequested)
{
    ContentHash result;
    struct stat status {};
    if (::fstatat(folderDescriptor, name, &status, 0) != 0) {
        result.error = errno;
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.outcome = ContentHash::Outcome::NotRegular;
        return result;
    }
    const RegularFile file(folderDescriptor, name, std::move(stopRequested));
    if (!file.isOpen()) {
        // Swapped for something else since, or a pseudo file: no stored content either way.
        result.error = file.error();
        if (result.error == 0)
            result.outcome = ContentHash::Outcome::NotRegular;
        return result;
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return result;
    // Thread-local: every read-ahead worker hashes with a buffer of its own, allocated once.
    thread_local std::vector<unsigned char> buffer(kChunkBytes);
    std::uint64_t offset = 0;
    while (offset < file.size()) {
        const std::size_t got = file.readAt(offset, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (EVP_DigestUpdate(context.get(), buffer.data(), got) != 1)
            return result;
        offset += got;
    }
    if (file.stopped()) {
        result.outcome = ContentHash::Outcome::Stopped;
        return result;
    }
    if (!file.unchangedSinceOpened()) {
        result.outcome = ContentHash::Outcome::Changed;
        return result;
    }
    // The size stood still, so a short read was a read error, not a truncation.
    if (offset < file.size()) {
        result.error = file.error() != 0 ? file.error() : EIO;
        return result;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1)
        return result;
    result.outcome = ContentHash::Outcome::Hashed;
    result.hex = lowercaseHex(digest.data(), length);
    return result;
}

std::string contentHashText(const ContentHash& hash)
{
    switch (hash.outcome) {
    case ContentHash::Outcome::Hashed:
        return hash.hex;
    case ContentHash::Outcome::Changed:
        return "changed while hashed";
    case ContentHash::Outcome::NotRegular:
    case ContentHash::Outcome::Stopped:
        return "";
    case ContentHash::Outcome::Unreadable:
        break;
    }
    return "unreadable";
}

} // namespace lw
