#include "platform/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <vector>

namespace lw {

struct Collation::Impl {
    UCollator* collator = nullptr;
    mutable std::vector<UChar> utf16;
    mutable std::vector<uint8_t> keyBuffer;
};

Collation::Collation(const std::string& localeName, Case caseRule) : impl_(std::make_unique<Impl>())
{
    UErrorCode status = U_ZERO_ERROR;
    impl_->collator = ucol_open(localeName.c_str(), &status);
    if (U_FAILURE(status) || !impl_->collator) {
        status = U_ZERO_ERROR;
        impl_->collator = ucol_open("", &status);
    }
    // Ignoring case is the secondary strength: accents still count, letter case does not.
    if (impl_->collator) {
        status = U_ZERO_ERROR;
        ucol_setStrength(impl_->collator, caseRule == Case::Ignored ? UCOL_SECONDARY : UCOL_TERTIARY);
    }
}

Collation::~Collation()
{
    if (impl_->collator)
        ucol_close(impl_->collator);
}

void Collation::appendSortKey(std::string_view text, std::string& key) const
{
    if (!impl_->collator) {
        key.append(text);
        return;
    }
    auto& utf16 = impl_->utf16;
    // Grown, never shrunk: a shorter text after a longer one costs no clearing.
    if (utf16.size() < text.size() + 1)
        utf16.resize(text.size() + 1);
    // Plain ASCII, most names, is widened byte by byte; the rest goes through the converter.
    int32_t length = 0;
    while (static_cast<std::size_t>(length) < text.size() && static_cast<unsigned char>(text[length]) < 0x80) {
        utf16[length] = static_cast<UChar>(text[length]);
        ++length;
    }
    if (static_cast<std::size_t>(length) < text.size()) {
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                             static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
        if (U_FAILURE(status))
            length = 0;
    }
    auto& buffer = impl_->keyBuffer;
    if (buffer.size() < 64)
        buffer.resize(64);
    int32_t needed = ucol_getSortKey(impl_->collator, utf16.data(), length, buffer.data(), static_cast<int32_t>(buffer.size()));
    if (needed > static_cast<int32_t>(buffer.size())) {
        buffer.resize(static_cast<std::size_t>(needed));
        needed = ucol_getSortKey(impl_->collator, utf16.data(), length, buffer.data(), needed);
    }
    // The key ends in a zero byte that plain byte comparison does not need.
    if (needed > 0)
        key.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(needed - 1));
}

std::string Collation::sortKey(std::string_view text) const
{
    std::string key;
    appendSortKey(text, key);
    return key;
}

} // namespace lw
