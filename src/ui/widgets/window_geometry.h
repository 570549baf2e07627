#pragma once

#include <QRect>
#include <optional>
#include <string>

class QWidget;

namespace lw {

class SettingsBackend;

// Where a resizable window was and how large it was when it last closed, kept in its own
// settings group as "Left" and "Top" (its frame's corner) and "Width" and "Height" (its
// client area). Nothing comes back unless all four read as numbers and the size is positive.
std::optional<QRect> readWindowGeometry(const SettingsBackend& settings, const std::string& group);
void saveWindowGeometry(SettingsBackend& settings, const std::string& group, const QWidget& window);

} // namespace lw
