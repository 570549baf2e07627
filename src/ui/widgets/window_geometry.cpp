/*
 * Keeps a window's rectangle as four integers in a settings group; reading and writing build the
 * same key names, so the two functions must change together.
 */
#include "ui/widgets/window_geometry.h"

#include <QWidget>

#include "platform/settings_backend.h"

namespace lw {
namespace {

std::optional<int> number(const SettingsBackend& settings, const std::string& name)
{
    const auto value = settings.read(name);
    // A missing value and one that storedNumber() cannot read both come back as nullopt, so the
    // caller needs one test for either.
    return value ? storedNumber(*value) : std::nullopt;
}

} // namespace

std::optional<QRect> readWindowGeometry(const SettingsBackend& settings, const std::string& group)
{
    const auto left = number(settings, group + "/Left");
    const auto top = number(settings, group + "/Top");
    const auto width = number(settings, group + "/Width");
    const auto height = number(settings, group + "/Height");
    // Left and top may be negative, as they are on a screen to the left of or above the main one;
    // only the size has to be positive.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return QRect(*left, *top, *width, *height);
}

void saveWindowGeometry(SettingsBackend& settings, const std::string& group, const QWidget& window)
{
    // A maximised window is kept at the size it returns to.
    const QRect normal = window.isMaximized() ? window.normalGeometry() : QRect(window.pos(), window.size());
    settings.writeInteger(group + "/Left", normal.left());
    settings.writeInteger(group + "/Top", normal.top());
    settings.writeInteger(group + "/Width", normal.width());
    settings.writeInteger(group + "/Height", normal.height());
}

} // namespace lw
