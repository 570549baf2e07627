#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class QSettings;

namespace lw {

// One stored value as it comes back: a text or a number. Settings files keep every value
// as text, so numbers usually return as texts and the reader parses them.
using StoredValue = std::variant<std::string, std::int64_t>;

// A stored number, whether kept as a number or as decimal text; nullopt when it is neither
// or does not fit in 32 bits.
std::optional<std::int32_t> storedNumber(const StoredValue& value);
// A stored value as text; a number as its decimal digits.
std::string storedText(const StoredValue& value);

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::optional<StoredValue> read(const std::string& name) const = 0;
    virtual void writeText(const std::string& name, const std::string& text) = 0;
    virtual void writeInteger(const std::string& name, std::int32_t value) = 0;
    // Makes the written values durable; returns an error description, empty on success.
    virtual std::string flush() = 0;
};

// The user's settings: the file QSettings("Quillon", "Tabulist") keeps them in, or a given
// file for tests. The file is looked at without blocking before it is read, and is read only
// when it is a regular file of at most kMostSettingsBytes: a FIFO, a device or a huge file in
// its place must not hold the start up or fill the memory. A file that cannot be read, or
// not parsed, gives no values at all: the defaults are used, and readProblem() says why.
class QSettingsBackend final : public SettingsBackend {
public:
    // Far above what every setting takes (under 2 KiB), far below what would take a while.
    static constexpr std::int64_t kMostSettingsBytes = 1 << 20;

    QSettingsBackend();
    explicit QSettingsBackend(const std::string& iniFile);
    ~QSettingsBackend() override;

    std::optional<StoredValue> read(const std::string& name) const override;
    void writeText(const std::string& name, const std::string& text) override;
    void writeInteger(const std::string& name, std::int32_t value) override;
    std::string flush() override;

    // Why the stored settings could not be taken in (a settings file that cannot be read or
    // parsed), as a sentence; empty when they could, or when there are none yet.
    std::string readProblem() const;

    // For the window, which writes the settings back: a file that could not be taken in is
    // renamed to FILE.bak, kept for the user, and the settings start afresh in a new file.
    // Returns what to tell the user, empty when the file was fine. While it stays in place
    // (the rename failed), nothing is written over it.
    std::string setBrokenFileAside();

    const std::string& fileName() const { return file_; }

private:
    void load();

    std::string file_;
    std::string problem_;
    std::unique_ptr<QSettings> settings_; // none while a broken file is in place
};

} // namespace lw
