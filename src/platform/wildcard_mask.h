#pragma once

#include <string>
#include <string_view>

namespace lw {

// One file-name mask with the wildcard rules of directory searches: "*" any run of
// characters, "?" any one character, case ignored. As on Windows, a mask ending in ".*"
// also matches names without a dot (so "*.*" matches every name), and a mask ending in a
// single "." matches names that have no extension.
class WildcardMask {
public:
    explicit WildcardMask(std::string_view mask);

    bool matches(std::string_view name) const;
    bool matchesEverything() const { return matchesEverything_; }

private:
    std::u32string pattern_;
    std::u32string withoutDotStar_; // pattern without a trailing ".*", if it had one
    std::u32string withoutDot_;     // pattern without a trailing ".", if it had one
    bool endsWithDotStar_ = false;
    bool endsWithDot_ = false;
    bool matchesEverything_ = false;
};

// Decodes UTF-8 into case-folded code points (an invalid byte becomes a code point of its
// own that matches nothing but itself).
void foldForMatching(std::string_view text, std::u32string& out);

} // namespace lw
