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

// The user's settings: QSettings("Quillon", "Tabulist"), or a given file for tests.
class QSettingsBackend final : public SettingsBackend {
public:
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

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace lw
