#pragma once

#include <QPageSize>

namespace lw {

// The paper a listing is laid out on when the user has not chosen one: the default
// printer's where the print system has one, else libpaper's choice (PAPERSIZE,
// /etc/papersize), else the paper of the locale's measurement system. The window's
// printer starts with it and --pdf takes it, so both lay out the same sheet.
QPageSize systemPaper();

} // namespace lw
