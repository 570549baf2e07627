#include "platform/settings_backend.h"

#include <QFile>
#include <QSettings>
#include <QUtf8StringView>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shown_text.h"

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
        // from_chars accepts a minus sign but no plus, so the plus is stepped over: "+12" gives
        // 12.
        if (begin != end && *begin == '+')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, end, number);
        // The whole text must be digits: "12px" stops early and is refused, and an empty text is
        // an error too.
        if (error != std::errc() || stop != end)
            return std::nullopt;
    }
    // Parsing in 64 bits lets 2147483648 get this far and be refused here, not wrapped by the
    // cast.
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

namespace {

std::string userSettingsFile()
{
    // Where QSettings("Quillon", "Tabulist") keeps them on this platform.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/Quillon/Tabulist.conf";
}

// Missing is no problem, just a first start with no values; Unreadable also covers what is not a
// regular file or is too large.
enum class FileState { Missing, Fine, Unreadable };

// Looks at the file through a descriptor opened without blocking: opening a FIFO that way
// returns at once, and its type and size are then known before anything is read.
FileState settingsFileState(const std::string& file)
{
    int fd;
    do
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    struct stat info {};
    // A file of exactly kMostSettingsBytes still passes.
    const bool fine = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= QSettingsBackend::kMostSettingsBytes;
    ::close(fd);
    return fine ? FileState::Fine : FileState::Unreadable;
}

// QSettings passes over lines it cannot parse (a line with no "=", one with no name, stray
// bytes) and drops them at its next write, so the user's file would lose them unseen. Every
// line must be blank, a comment, a "[group]" or a "name=value" with a name, in UTF-8 text.
bool isWellFormedSettingsText(const QByteArray& bytes)
{
    if (!QByteArrayView(bytes).isValidUtf8())
        return false;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        for (const char c : rawLine) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7f)
                return false;
        }
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']') || line.size() < 3)
                return false;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.left(equals).trimmed().isEmpty())
            return false;
    }
    return true;
}

bool isWellFormedSettingsFile(const std::string& file)
{
    QFile settingsFile(QString::fromStdString(file));
    if (!settingsFile.open(QIODevice::ReadOnly))
        return true; // QSettings tells why it cannot be read
    return isWellFormedSettingsText(settingsFile.read(QSettingsBackend::kMostSettingsBytes + 1));
}

} // namespace

QSettingsBackend::QSettingsBackend() : file_(userSettingsFile())
{
    load();
}

QSettingsBackend::QSettingsBackend(const std::string& iniFile) : file_(iniFile)
{
    load();
}

// Defined here, where QSettings is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
QSettingsBackend::~QSettingsBackend() = default;

void QSettingsBackend::load()
{
    const FileState state = settingsFileState(file_);
    if (state == FileState::Unreadable) {
        problem_ = withArguments(translate("lw::Settings", "The settings file %1 cannot be read."), {file_});
        return;
    }
    if (state == FileState::Fine && !isWellFormedSettingsFile(file_)) {
        problem_ = withArguments(translate("lw::Settings", "The settings file %1 is malformed."), {file_});
        return;
    }
    settings_ = std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
    if (settings_->status() == QSettings::FormatError)
        problem_ = withArguments(translate("lw::Settings", "The settings file %1 is malformed."), {file_});
    else if (settings_->status() == QSettings::AccessError)
        problem_ = withArguments(translate("lw::Settings", "The settings file %1 cannot be read."), {file_});
    // What could be parsed of a broken file is not used: it is not what the user stored.
    if (!problem_.empty())
        settings_.reset();
}

std::string QSettingsBackend::setBrokenFileAside()
{
    if (problem_.empty())
        return {};
    const std::string kept = file_ + ".bak";
    if (std::rename(file_.c_str(), kept.c_str()) != 0)
        return withArguments(translate("lw::Settings", "%1 The defaults are used instead, and the settings will not be saved over it."),
                             {problem_});
    settings_ = std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
    return withArguments(translate("lw::Settings", "%1 The defaults are used instead; the file is kept as %2."), {problem_, kept});
}

std::optional<StoredValue> QSettingsBackend::read(const std::string& name) const
{
    if (!settings_)
        return std::nullopt;
    const QVariant value = settings_->value(QString::fromStdString(name));
    if (!value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // A flag comes back as 0 or 1, so storedNumber() can take it.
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
    if (settings_)
        settings_->setValue(QString::fromStdString(name), QString::fromStdString(text));
}

void QSettingsBackend::writeInteger(const std::string& name, std::int32_t value)
{
    if (settings_)
        settings_->setValue(QString::fromStdString(name), value);
}

std::string QSettingsBackend::readProblem() const
{
    return problem_;
}

std::string QSettingsBackend::flush()
{
    if (!settings_)
        return withArguments(translate("lw::Settings", "The settings file %1 cannot be written."), {file_});
    // Checked again: what sits there now is read before it is written over.
    if (settingsFileState(file_) == FileState::Unreadable)
        return withArguments(translate("lw::Settings", "The settings file %1 cannot be written."), {file_});
    settings_->sync();
    switch (settings_->status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return withArguments(translate("lw::Settings", "The settings file %1 cannot be written."), {file_});
    case QSettings::FormatError:
        return withArguments(translate("lw::Settings", "The settings file %1 is malformed."), {file_});
    }
    return {};
}

} // namespace lw
