#pragma once

namespace lw {

// Raises the soft limit of open files to the hard one: deep trees keep one folder open per
// level while they are walked.
void raiseOpenFileLimit();

} // namespace lw
