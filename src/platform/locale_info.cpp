#include "platform/locale_info.h"

#include <QLocale>

namespace lw {
namespace {

// The first character of a pattern that is neither a field letter nor quoted text. The
// invisible marks that right-to-left locales set beside their separators ("d\u200F/M\u200F/yyyy")
// are passed over: written alone, they would leave the date without a visible separator.
std::string firstSeparator(const QString& pattern, const std::string& fallback)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace() && c.category() != QChar::Other_Format)
            return QString(c).toStdString();
    }
    return fallback;
}

LocaleInfo fromQLocale(const QLocale& locale)
{
    LocaleInfo info;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QString time = locale.timeFormat(QLocale::LongFormat);
    info.shortDatePattern = date.toStdString();
    info.longTimePattern = time.toStdString();
    info.dateSeparator = firstSeparator(date, "/");
    info.timeSeparator = firstSeparator(time, ":");
    info.thousandsSeparator = locale.groupSeparator().toStdString();
    info.decimalSeparator = locale.decimalPoint().toStdString();
    QString name = locale.name();
    info.collationLocale = (name == u"C" ? QStringLiteral("en_US") : name).toStdString();
    return info;
}

} // namespace

LocaleInfo LocaleInfo::fromSystem()
{
    return fromQLocale(QLocale::system());
}

LocaleInfo LocaleInfo::named(const std::string& name)
{
    return fromQLocale(QLocale(QString::fromStdString(name)));
}

} // namespace lw
