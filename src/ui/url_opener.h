#pragma once

#include <QUrl>
#include <functional>

namespace lw {

// Hands an address or a file to the desktop ("open"); false when nothing could open it.
// Windows take it as a parameter so tests can see what would be opened.
using UrlOpener = std::function<bool(const QUrl&)>;

UrlOpener desktopUrlOpener();

} // namespace lw
