/*
 * Works on folder paths purely as text, without asking the file system; treeDepth and
 * lastComponent expect the form without a trailing slash that displayPath returns.
 */
#include "listing/folder_path.h"

#include <algorithm>

namespace lw {

std::size_t countSlashes(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
}

std::string displayPath(const std::string& folder)
{
    if (folder.size() > 1 && folder.back() == '/')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

std::size_t treeDepth(const std::string& displayPath, const std::string& startPattern)
{
    const long long depth = static_cast<long long>(countSlashes(displayPath)) + 1 - static_cast<long long>(countSlashes(startPattern));
    return depth > 0 ? static_cast<std::size_t>(depth) : 0;
}

std::string lastComponent(const std::string& displayPath)
{
    const auto slash = displayPath.rfind('/');
    return slash == std::string::npos ? displayPath : displayPath.substr(slash + 1);
}

} // namespace lw
