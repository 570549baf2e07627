#pragma once

#include <cstddef>
#include <string>

namespace lw::test {

// The name of level `level` of a deep chain: its number, then "d" up to `length` bytes.
std::string chainFolderName(int level, std::size_t length);

// Makes `levels` nested folders below the existing folder `root`, each holding one file
// "f.txt" with `content`, through folder descriptors, so that no path length limit
// applies however deep the chain goes.
void makeDeepChain(const std::string& root, int levels, std::size_t nameLength, const std::string& content);

// Removes a tree of any depth (a temporary tree's own cleanup stops at the path limit).
void removeDeepTree(const std::string& root);

} // namespace lw::test
