#pragma once

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;

namespace lw {

class SettingsBackend;

// Keeps chosen properties of a window in a settings group of its own, each under a name
// like "chkSize.Checked": restored in the order they were added, so that a property set
// later wins over what an earlier one's handler did, and saved all at once. A value that
// is missing or does not read as its kind leaves its property as it is.
class FormSettings {
public:
    explicit FormSettings(std::string group);

    void addFlag(std::string name, std::function<bool()> get, std::function<void(bool)> set);
    void addNumber(std::string name, std::function<int()> get, std::function<void(int)> set);
    void addText(std::string name, std::function<std::string()> get, std::function<void(const std::string&)> set);
    // "<object name>.Checked" and "<object name>.ItemIndex".
    void addCheckBox(QCheckBox* box);
    void addItemIndex(QComboBox* list);

    void restore(const SettingsBackend& settings) const;
    void save(SettingsBackend& settings) const;

private:
    struct Property {
        std::string name;
        std::function<void(const SettingsBackend&, const std::string& key)> restore;
        std::function<void(SettingsBackend&, const std::string& key)> save;
    };

    std::string key(const Property& property) const { return group_ + "/" + property.name; }

    std::string group_;
    std::vector<Property> properties_;
};

} // namespace lw
