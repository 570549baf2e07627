#pragma once

#include <cstddef>
#include <string>

namespace lw {

// How many "/" the text holds: a path's depth below the root.
std::size_t countSlashes(const std::string& text);

// The folder path as listings show it: without its trailing "/", except the root "/".
std::string displayPath(const std::string& folder);

// Tree-style indent level: 0 for the start folder, one more per level below it.
std::size_t treeDepth(const std::string& displayPath, const std::string& startPattern);

// The text after the last "/" of a display path.
std::string lastComponent(const std::string& displayPath);

} // namespace lw
