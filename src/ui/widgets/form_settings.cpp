/*
 * Ties window properties to stored values through pairs of closures. The add methods wrap a getter
 * and a setter into a restore and a save step, and restore and save run those steps in the order
 * they were added, each with its full key. The check box and combo box helpers supply names and
 * accessors and go through the flag and number methods. They capture plain pointers, so the
 * widgets must still exist whenever restore or save runs.
 */
#include "ui/widgets/form_settings.h"

#include <QCheckBox>
#include <QComboBox>

#include "platform/settings_backend.h"

namespace lw {

FormSettings::FormSettings(std::string group) : group_(std::move(group)) {}

void FormSettings::addFlag(std::string name, std::function<bool()> get, std::function<void(bool)> set)
{
    properties_.push_back({std::move(name),
                           [set = std::move(set)](const SettingsBackend& settings, const std::string& key) {
                               const auto value = settings.read(key);
                               // A missing value never reaches storedNumber, and without a number
                               // the setter is not called. Any number but 0 restores as true, so 2
                               // does too, while saving writes just 1 or 0.
                               if (const auto number = value ? storedNumber(*value) : std::nullopt)
                                   set(*number != 0);
                           },
                           [get = std::move(get)](SettingsBackend& settings, const std::string& key) {
                               settings.writeInteger(key, get() ? 1 : 0);
                           }});
}

void FormSettings::addNumber(std::string name, std::function<int()> get, std::function<void(int)> set)
{
    properties_.push_back({std::move(name),
                           [set = std::move(set)](const SettingsBackend& settings, const std::string& key) {
                               const auto value = settings.read(key);
                               if (const auto number = value ? storedNumber(*value) : std::nullopt)
                                   set(*number);
                           },
                           [get = std::move(get)](SettingsBackend& settings, const std::string& key) { settings.writeInteger(key, get()); }});
}

void FormSettings::addText(std::string name, std::function<std::string()> get, std::function<void(const std::string&)> set)
{
    properties_.push_back({std::move(name),
                           [set = std::move(set)](const SettingsBackend& settings, const std::string& key) {
                               // Only a missing value skips the setter here; an empty text that
                               // was stored is still a value.
                               if (const auto value = settings.read(key))
                                   set(storedText(*value));
                           },
                           [get = std::move(get)](SettingsBackend& settings, const std::string& key) { settings.writeText(key, get()); }});
}

void FormSettings::addCheckBox(QCheckBox* box)
{
    // The object name becomes part of the key, so it must be set before this call, and changing it
    // later in the code cuts the box off from what was saved under the old name.
    addFlag(box->objectName().toStdString() + ".Checked", [box] { return box->isChecked(); }, [box](bool checked) { box->setChecked(checked); });
}

void FormSettings::addItemIndex(QComboBox* list)
{
    // The position is stored, not the entry's text, so reordering the entries changes what a saved
    // number selects. With nothing selected, -1 is saved.
    addNumber(list->objectName().toStdString() + ".ItemIndex", [list] { return list->currentIndex(); },
              [list](int index) { list->setCurrentIndex(index); });
}

void FormSettings::restore(const SettingsBackend& settings) const
{
    for (const Property& property : properties_)
        property.restore(settings, key(property));
}

void FormSettings::save(SettingsBackend& settings) const
{
    for (const Property& property : properties_)
        property.save(settings, key(property));
}

} // namespace lw
