#pragma once

#include <map>
#include <optional>
#include <string>

#include "library/library_location.h"

namespace lw {

class SettingsBackend;

// The library the window works with: the one the settings value "Library" names (empty: the
// default file), with any password the user gave this session. A password is kept in this
// object only, never in the settings: libpq's own password file and PGPASSWORD are for
// keeping one.
class LibraryChoice {
public:
    static constexpr const char* kSettingsValue = "Library";

    explicit LibraryChoice(SettingsBackend& settings) : settings_(settings) {}

    // The chosen library, with the session's password for it; nothing, and `problem` set, when
    // the stored value names no library (a relative file, an address that does not parse).
    std::optional<LibraryLocation> current(std::string& problem) const;
    // Whether the stored value is empty: the default file.
    bool isDefault() const;

    // Makes `location` the choice: its address (empty for the default file) is stored and
    // written out at once, its password kept for the session. Returns why the settings could
    // not be written, empty when they were.
    std::string choose(const LibraryLocation& location, bool defaultFile);
    // Keeps a password the user typed for the address, for this session.
    void rememberPassword(const LibraryLocation& location);

private:
    SettingsBackend& settings_;
    std::map<std::string, std::string> passwords_; // by address
};

} // namespace lw
