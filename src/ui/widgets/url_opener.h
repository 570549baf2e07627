#pragma once

#include <QUrl>
#include <chrono>
#include <functional>

namespace lw {

// Hands an address or a file to the desktop ("open"); false when nothing could open it.
// Windows take it as a parameter so tests can see what would be opened.
using UrlOpener = std::function<bool(const QUrl&)>;

// The desktop's own handler. A handler still running after `settle` has been found and
// started, which is all that can be known of it.
UrlOpener desktopUrlOpener(std::chrono::milliseconds settle = std::chrono::seconds(2));

} // namespace lw
