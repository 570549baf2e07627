#pragma once

#include <QString>
#include <string>

#include "ui/tree_view/node_tree_model.h"
#include "ui/tree_view/tree_folder_reader.h"

namespace lw {

// An item of the print tree: the virtual root and "Computer", a place, or a folder or file
// read from the file system. A folder keeps its folders before its files, so that hiding
// the files is showing fewer of its first rows.
struct FileTreeNode : TreeNode<FileTreeNode> {
    enum class Kind { Root, Computer, Place, Folder, File };
    Kind kind = Kind::Folder;
    QString name;          // the virtual items and places; folders and files show entry.name
    std::string placePath; // a place's folder, as the file system's bytes
    TreeEntry entry;
    bool read = false;
    bool reading = false;
    std::size_t folderCount = 0; // children[0, folderCount) are folders, the rest files
    int shownCount = 0;          // rows shown: every child, or the folders alone

    int shownRows() const { return shownCount; }
    bool holdsEntries() const { return kind == Kind::Computer || kind == Kind::Place || kind == Kind::Folder; }
};

} // namespace lw
