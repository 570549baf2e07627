#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace lw {

// The names of users and groups by their numbers, each number looked up once: a catalogue
// names the owner and group of every file, and the files of a tree share a few of them.
class AccountNames {
public:
    // The name, or nullptr where the system knows no user (group) by that number.
    const std::string* user(std::uint32_t uid);
    const std::string* group(std::uint32_t gid);

private:
    std::unordered_map<std::uint32_t, std::optional<std::string>> users_;
    std::unordered_map<std::uint32_t, std::optional<std::string>> groups_;
};

} // namespace lw
