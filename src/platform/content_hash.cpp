#include "platform/content_hash.h"

#include <array>
#include <memory>
#include <vector>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include "platform/regular_file.h"

namespace lw {
namespace {

// Large enough that the digest, not the read calls, sets the pace; small enough to stay in
// the processor's cache between the read and the digest.
constexpr std::size_t kChunkBytes = 256 * 1024;

// libcrypto is loaded when the first file is hashed, not linked: mapping and relocating it
// costs every run a few milliseconds at start (a tenth of listing a small folder), and most
// runs hash nothing.
struct Libcrypto {
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) final = nullptr;

    bool loaded() const { return newContext && freeContext && sha256 && init && update && final; }
};

template <typename Function>
void resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
}

const Libcrypto& libcrypto()
{
    static const Libcrypto functions = [] {
        Libcrypto found;
        void* library = ::dlopen(LISTWRIGHT_LIBCRYPTO, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return found;
        resolve(library, "EVP_MD_CTX_new", found.newContext);
        resolve(library, "EVP_MD_CTX_free", found.freeContext);
        resolve(library, "EVP_sha256", found.sha256);
        resolve(library, "EVP_DigestInit_ex", found.init);
        resolve(library, "EVP_DigestUpdate", found.update);
        resolve(library, "EVP_DigestFinal_ex", found.final);
        return found;
    }();
    return functions;
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { libcrypto().freeContext(context); }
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
    const Libcrypto& crypto = libcrypto();
    if (!crypto.loaded()) {
        result.error = ELIBACC;
        return result;
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(crypto.newContext());
    if (!context || crypto.init(context.get(), crypto.sha256(), nullptr) != 1)
        return result;
    // Thread-local: every read-ahead worker hashes with a buffer of its own, allocated once.
    thread_local std::vector<unsigned char> buffer(kChunkBytes);
    std::uint64_t offset = 0;
    while (offset < file.size()) {
        const std::size_t got = file.readAt(offset, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (crypto.update(context.get(), buffer.data(), got) != 1)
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
    if (crypto.final(context.get(), digest.data(), &length) != 1)
        return result;
    result.outcome = ContentHash::Outcome::Hashed;
    result.hex = lowercaseHex(digest.data(), length);
    return result;
}

const char* hashNote(ContentHash::Outcome outcome)
{
    switch (outcome) {
    case ContentHash::Outcome::Changed:
        return "changed while hashed";
    case ContentHash::Outcome::Unreadable:
        return "unreadable";
    case ContentHash::Outcome::Hashed:
    case ContentHash::Outcome::NotRegular:
    case ContentHash::Outcome::Stopped:
        break;
    }
    return "";
}

} // namespace lw
