#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "compare/difference.h"

namespace lw {

// The format number of the report's JSON lines (data/listwright-compare.schema.json).
inline constexpr int kCompareReportFormat = 2;

using ReportOutput = std::function<void(std::string_view)>;

// One difference as a line of each report, line feeds included: JSON for programs, text for
// people. The text is empty for a file of a folder added or removed, whose line speaks for it.
void differenceLines(const Difference& difference, std::string& json, std::string& text);

// The short report for people: a line per difference in path order, names escaped as the
// listing's messages escape them, then what could not be checked and the counts.
void writeCompareReportText(const ReportOutput& out, const Comparison& comparison);
std::string compareReportText(const Comparison& comparison);

// The report for programs, in JSON Lines like the catalogue: a "compare" line, a line per
// difference (the entries of added and removed folders too, each naming its folder under
// "under"), and a "summary" line.
void writeCompareReportJson(const ReportOutput& out, const Comparison& comparison);

} // namespace lw
