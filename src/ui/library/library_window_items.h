#pragma once

#include <QLocale>
#include <Qt>
#include <QString>
#include <cstdint>
#include <string>

namespace lw {

// Where a volume tree item stands, kept in its first column: the browsing sets these and the
// commands of the window read them back.
constexpr int kVolumeRole = Qt::UserRole;
constexpr int kFolderIdRole = Qt::UserRole + 1;
constexpr int kFolderPathRole = Qt::UserRole + 2;

// Names and labels come from the library as the catalogue's UTF-8 bytes.
inline QString libraryText(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Counts and byte sizes with the locale's digit grouping, as the window shows them.
inline QString groupedNumber(std::uint64_t value)
{
    return QLocale().toString(static_cast<qulonglong>(value));
}

} // namespace lw
