/*
 * Supplies an opener that passes the address to QDesktopServices and returns its answer.
 */
#include "ui/url_opener.h"

#include <QDesktopServices>

namespace lw {

UrlOpener desktopUrlOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

} // namespace lw
