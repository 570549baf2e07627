#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lw {

// Locale-aware ordering through sort keys: a key is computed once per text, and keys
// compare as plain bytes, so sorting costs no collator call per comparison.
class Collation {
public:
    enum class Case { Sensitive, Ignored };

    Collation(const std::string& localeName, Case caseRule);
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // Appends the key of a UTF-8 text (invalid bytes compare as U+FFFD).
    void appendSortKey(std::string_view text, std::string& key) const;
    std::string sortKey(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lw
