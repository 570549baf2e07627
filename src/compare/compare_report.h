#pragma once

#include <string>

#include "compare/difference.h"
#include "export/output_file.h"

namespace lw {

// Whether the tree differs from its catalogue.
bool differs(const Comparison& comparison);

// The short report for people, a line per difference and a summary line, lines ending in
// "\n". Files of a folder added or removed are counted on the folder's line, not listed.
std::string compareReportText(const Comparison& comparison);

// The report for programs, in JSON Lines like the catalogue: a "compare" line, a line per
// difference (every file, those of added and removed folders too), and a "summary" line.
void writeCompareReportJson(OutputFile& out, const Comparison& comparison);

} // namespace lw
