#pragma once

#include <string>

#include "support/temp_tree.h"

namespace lw::test {

// A small tree with every kind of name, size and time the columns and sorts care about.
void buildSampleTree(TempTree& tree);

// Compares `output` with tests/fixtures/<folder>/<name>, where ROOT stands for the tree's
// path and ROOTNAME for its last component. With LW_UPDATE_GOLDEN=1 the output is written
// under the build's golden-updates/ folder instead and the test fails naming that file:
// a golden changes only when someone reviews the new file and copies it over by hand.
void expectGolden(const std::string& folder, const std::string& name, const std::string& output, const std::string& root);

} // namespace lw::test
