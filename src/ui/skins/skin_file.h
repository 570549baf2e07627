#pragma once

#include <QPalette>
#include <QString>
#include <optional>

namespace lw {

// A skin file (".skn") is a Qt style sheet. Its leading comment may hold a palette,
// one "Role #rrggbb" or "Group:Role #rrggbb" a line, for what a style sheet cannot reach.
struct Skin {
    QString styleSheet;
    QPalette palette;          // the roles the file names, over `basePalette`
    bool hasPalette = false;
};

// The skin in `path`, or nullopt with the reason in `error` when the file cannot be read.
std::optional<Skin> readSkinFile(const QString& path, const QPalette& basePalette, QString* error);

} // namespace lw
