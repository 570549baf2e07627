#include "platform/settings_backend.h"

#include <QSettings>
#include <QStringList>
#include <charconv>
#include <limits>

namespace lw {

std::optional<std::int32_t> storedNumber(const StoredValue& value)
{
    std::int64_t number = 0;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        number = *integer;
    } else {
        const std::string& text = std::get<std::string>(value);
        const char* begin = text.data();
        const char* end = begin + text.size();
        if (begin != end && *begin == '+')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, end, number);
        if (error != std::errc() || stop != end)
            return std::nullopt;
    }
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

std::string storedText(const StoredValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return std::to_string(std::get<std::int64_t>(value));
}

QSettingsBackend::QSettingsBackend() : settings_(std::make_unique<QSettings>(QStringLiteral("Quillon"), QStringLiteral("Tabulist"))) {}

QSettingsBackend::QSettingsBackend(const std::string& iniFile)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(iniFile), QSettings::IniFormat))
{
}

QSettingsBackend::~QSettingsBackend() = default;

std::optional<StoredValue> QSettingsBackend::read(const std::string& name) const
{
    const QVariant value = settings_->value(QString::fromStdString(name));
    if (!value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return StoredValue {value.toLongLong()};
    case QMetaType::QStringList:
        // An unquoted text with commas in a settings file reads back as a list.
        return StoredValue {value.toStringList().join(QStringLiteral(", ")).toStdString()};
    default:
        return StoredValue {value.toString().toStdString()};
    }
}

void QSettingsBackend::writeText(const std::string& name, const std::string& text)
{
    settings_->setValue(QString::fromStdString(name), QString::fromStdString(text));
}

void QSettingsBackend::writeInteger(const std::string& name, std::int32_t value)
{
    settings_->setValue(QString::fromStdString(name), value);
}

std::string QSettingsBackend::readProblem() const
{
    const std::string file = settings_->fileName().toStdString();
    switch (settings_->status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return "The settings file " + file + " cannot be read.";
    case QSettings::FormatError:
        return "The settings file " + file + " is malformed.";
    }
    return {};
}

std::string QSettingsBackend::flush()
{
    settings_->sync();
    switch (settings_->status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return "The settings file " + settings_->fileName().toStdString() + " cannot be written.";
    case QSettings::FormatError:
        return "The settings file " + settings_->fileName().toStdString() + " is malformed.";
    }
    return {};
}

} // namespace lw
