#pragma once

#include <string>

#include "compare/difference.h"
#include "compare/tree_comparison.h"
#include "listing/run_host.h"
#include "platform/locale_info.h"

namespace lw {

// Lists `folder` (empty: the catalogue's start folder) with the options the catalogue was
// made with, the exclude masks of `choices` added, and compares it with the catalogue
// ("-": standard input). Throws CatalogueError for a catalogue that cannot be used and for
// a folder that cannot be listed.
Comparison compareWithCatalogue(const std::string& cataloguePath, const std::string& folder, const CompareChoices& choices,
                                const LocaleInfo& locale, RunHost& host);

} // namespace lw
