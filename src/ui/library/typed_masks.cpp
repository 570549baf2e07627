/*
 * Turns semicolon-separated search text into a mask list, dropping blank parts.
 */
#include "ui/library/typed_masks.h"

#include <QStringList>

namespace lw {

std::string masksFor(const QString& typed)
{
    QStringList parts;
    for (QString part : typed.split(QLatin1Char(';'))) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        // "report; *.txt" becomes "*report*;*.txt": only the part without wildcards is wrapped.
        if (!part.contains(QLatin1Char('*')) && !part.contains(QLatin1Char('?')))
            part = QLatin1Char('*') + part + QLatin1Char('*');
        parts << part;
    }
    return parts.join(QLatin1Char(';')).toStdString();
}

} // namespace lw
