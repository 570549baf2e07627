#pragma once

#include <QString>
#include <string>

namespace lw {

// Where the window mode keeps its skins and how it fills that folder at start.
struct SkinSetup {
    QString folder;   // SkinFolder: the pack is unpacked here at every start
    QString unpacker; // listwright-skins, beside the executable or in its private library folder
    bool showNotice = true;
};

// "lw_skins" in the user's own runtime folder ($XDG_RUNTIME_DIR), else in
// ~/.cache/listwright: never a folder that other users can write to, such as /tmp.
QString perUserSkinFolder();

// The skin folder above and the unpacker of the running executable's build or installation.
SkinSetup windowModeSkinSetup();

// Makes the skin folder and lets the unpacker refill it, waiting for it to end while
// events are still handled. A missing or failing unpacker leaves the folder as it was.
void unpackSkins(const SkinSetup& setup);

// The skin file a stored `Skin` value names: the value as stored when it has ".skn" in any
// case, the default skin otherwise.
QString skinFileFor(const QString& folder, const std::string& storedValue);

} // namespace lw
