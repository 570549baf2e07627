/*
 * Turns the stored settings text into a usable library location and back. The text is read anew on
 * each call, so current() and isDefault() follow whatever the settings hold, while passwords live
 * only in a map keyed by address, filled by rememberPassword() and consulted last by current().
 */
#include "library/library_choice.h"

#include "platform/settings_backend.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// A value never written and one written empty both come back empty, and so both mean the default
// file.
std::string storedAddress(const SettingsBackend& settings)
{
    const std::optional<StoredValue> stored = settings.read(LibraryChoice::kSettingsValue);
    return stored ? storedText(*stored) : std::string();
}

// Looks at the scheme only; whether the rest parses is left to libraryLocationFrom().
bool isAddress(const std::string& text)
{
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

} // namespace

bool LibraryChoice::isDefault() const
{
    return storedAddress(settings_).empty();
}

std::optional<LibraryLocation> LibraryChoice::current(std::string& problem) const
{
    const std::string stored = storedAddress(settings_);
    // A relative file would name another library in every folder the program starts in.
    if (!stored.empty() && !isAddress(stored) && !stored.starts_with('/')) {
        problem = withArguments(translate("lw::Library", "The library setting \"%1\" names neither a file by its full path nor a "
                                                         "PostgreSQL address: choose the library again."),
                                {stored});
        return std::nullopt;
    }
    std::string why;
    std::optional<LibraryLocation> location = libraryLocationFrom(stored, why);
    if (!location) {
        // An empty setting has no text to quote, so the reason stands alone.
        problem = stored.empty() ? why
                                 : withArguments(translate("lw::Library", "The library setting \"%1\" cannot be used: %2. Choose the "
                                                                          "library again."),
                                                 {stored, why});
        return std::nullopt;
    }
    // A password the location already carries wins over the remembered one.
    if (location->password.empty())
        if (const auto known = passwords_.find(location->address); known != passwords_.end())
            location->password = known->second;
    return location;
}

std::string LibraryChoice::choose(const LibraryLocation& location, bool defaultFile)
{
    // Remembered before the write, so it holds for this session even if flush() reports a failure.
    rememberPassword(location);
    settings_.writeText(kSettingsValue, defaultFile ? std::string() : location.address);
    return settings_.flush();
}

void LibraryChoice::rememberPassword(const LibraryLocation& location)
{
    // An empty password is skipped and does not erase one remembered earlier.
    if (location.postgres && !location.password.empty())
        passwords_[location.address] = location.password;
}

} // namespace lw
