#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/tree_view/tree_folder_reader.h"

namespace lw {

// What the print tree sorts by, in the order of its columns.
enum class TreeSortKey { Name, Size, Type, Modified, Created, Accessed, Attributes };

// Sets each entry's nameRank: its place among the entries by name, case-insensitive first
// and by the bytes of the name where that ties. Names in one folder differ, so every
// order that ends with the name rank is complete, and the descending order is exactly
// the ascending one reversed.
void rankByName(std::vector<TreeEntry>& entries);

// The positions of `count` entries in their order by `key`, ties going by name rank. The
// entries' values are taken once into a compact table, so that sorting a folder of a
// hundred thousand files touches each entry once rather than at every comparison.
std::vector<std::uint32_t> treeOrder(std::size_t count, const std::function<const TreeEntry&(std::size_t)>& entryAt, TreeSortKey key,
                                     bool descending);

} // namespace lw
