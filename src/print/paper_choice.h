#pragma once

#include <QPageSize>
#include <string>

#include "platform/paper_preference.h"
#include "print/paper_size.h"

namespace lw {

// The page size of a paper the command line offers.
QPageSize pageSizeOf(PaperSize paper);

// The page size of a paper as libpaper names it ("a4", "letter", "legal" ...); an invalid
// one for a name it does not know.
QPageSize pageSizeNamed(const std::string& name);

// The paper the system is set to where no printer says otherwise: the configured paper
// where it names a known one, else the paper of the locale's measurement system.
QPageSize configuredOrLocalePaper(const PaperConfiguration& where, const std::string& localeName = {});

} // namespace lw
