#include "platform/locale_info.h"

#include <QLocale>

namespace lw {
namespace {

// The first character of a pattern that is neither a field letter nor quoted text.
std::string firstSeparator(const QString& pattern, const std::string& fallback)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c).toStdString();
    }
    return fallback;
}

} // namespace

LocaleInfo LocaleInfo::fromSystem()
{
    const QLocale locale = QLocale::system();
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

} // namespace lw
