#pragma once

#include <QPageSize>
#include <chrono>
#include <functional>
#include <optional>

namespace lw {

// How long the print system is given to name its default printer's paper. Qt asks CUPS
// through libcups, which waits a minute and more for a server that takes the connection
// and never answers; a listing must not wait with it.
inline constexpr std::chrono::milliseconds kPrintSystemDeadline {1000};

// The paper a listing is laid out on when the user has not chosen one: the default
// printer's where the print system names one within kPrintSystemDeadline, else libpaper's
// choice (PAPERSIZE, /etc/papersize), else the paper of the locale's measurement system.
// The window's printer starts with it and --pdf takes it, so both lay out the same sheet.
QPageSize systemPaper();

// The same, asking `stopRequested` every few milliseconds while the print system is being
// waited for; nullopt once it answers true (Ctrl-C on the command line).
std::optional<QPageSize> systemPaperUnlessStopped(const std::function<bool()>& stopRequested);

} // namespace lw
