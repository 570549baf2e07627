/*
 * Formats byte counts for display in integer arithmetic alone; one-decimal values travel as a
 * count of tenths until the locale's separators and decimal point are put in.
 */
#include "ui/tree_view/tree_size_text.h"

#include <QCoreApplication>

#include "platform/text_layout.h"

namespace lw {
namespace {

constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = kKilobyte * kKilobyte;

QString grouped(std::uint64_t value, const QLocale& locale)
{
    return QString::fromStdString(groupedText(value, locale.groupSeparator().toStdString()));
}

// size / unit in tenths, rounded half up, without overflow for any 64-bit size.
std::uint64_t tenths(std::uint64_t size, std::uint64_t unit)
{
    // Taking out the whole units first keeps the multiplication by ten small: 1536 by 1024 gives
    // 10 + (5120 + 512) / 1024 = 15, shown as 1.5.
    return size / unit * 10 + ((size % unit) * 10 + unit / 2) / unit;
}

QString withOneDecimal(std::uint64_t tenthsValue, const QLocale& locale, const char* unit)
{
    return grouped(tenthsValue / 10, locale) + locale.decimalPoint() + QChar(u'0' + static_cast<char16_t>(tenthsValue % 10)) +
        QLatin1Char(' ') + QLatin1String(unit);
}

} // namespace

QString treeSizeText(std::uint64_t size, TreeSizeFormat format, const QLocale& locale)
{
    switch (format) {
    case TreeSizeFormat::Bytes:
        return grouped(size, locale);
    case TreeSizeFormat::Kilobytes:
        // Rounds up by the remainder, since adding 1023 first could wrap near the 64-bit limit;
        // 1025 gives 2, and 0 stays 0.
        return grouped(size / kKilobyte + (size % kKilobyte != 0 ? 1 : 0), locale) + QCoreApplication::translate("lw::TreeSizeText", " KB");
    case TreeSizeFormat::Automatic:
        break;
    }
    if (size < kKilobyte)
        return grouped(size, locale) + (size == 1 ? QCoreApplication::translate("lw::TreeSizeText", " byte") : QCoreApplication::translate("lw::TreeSizeText", " bytes"));
    const std::uint64_t inKilobytes = tenths(size, kKilobyte);
    // Tests the rounded tenths, not the size: 1048575 bytes round to 10240 tenths, so they show as
    // 1.0 MB rather than 1,024.0 KB.
    if (inKilobytes < kKilobyte * 10)
        return withOneDecimal(inKilobytes, locale, "KB");
    return withOneDecimal(tenths(size, kMegabyte), locale, "MB");
}

} // namespace lw
