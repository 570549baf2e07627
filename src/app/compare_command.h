#pragma once

#include "app/command_line_options.h"

namespace lw {

// listwright --compare CATALOGUE [FOLDER] [-o FILE]: exit 0 when the folder matches the
// catalogue, 1 when it differs, 2 on trouble (as diff does), 130 and the like when cancelled.
int runCompareCommand(const CommandLineRequest& request);

} // namespace lw
