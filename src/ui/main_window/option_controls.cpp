/*
 * Carries listing options to the window's controls and back. Both directions walk the option
 * table, look up the control for each key and skip an option that has none. Showing picks the
 * setter by the stored value's type and then the control's class; reading goes by the class alone.
 * Since lists and radio groups travel as bare indexes, the order of their entries must match the
 * stored numbers.
 */
#include "ui/main_window/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstring>

#include "listing/option_table.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/radio_group.h"

namespace lw {
namespace {

// The window's own control for the option, if it shows it. A control of the same name in a
// dialog the window owns (the export panel's "chkShade" inside the save dialog) belongs to
// that dialog's window, not to this one.
QWidget* controlFor(const QWidget& window, std::span<const OptionControl> controls, const char* key)
{
    for (const OptionControl& control : controls) {
        // The keys come from separate tables, so their text is compared, not their addresses.
        if (std::strcmp(control.key, key) != 0)
            continue;
        for (QWidget* child : window.findChildren<QWidget*>(QLatin1String(control.objectName))) {
            if (child->window() == window.window())
                return child;
        }
    }
    return nullptr;
}

} // namespace

void showOptions(const QWidget& window, std::span<const OptionControl> controls, const ListingOptions& options)
{
    for (const OptionField& field : kOptionTable) {
        QWidget* control = controlFor(window, controls, field.key);
        if (!control)
            continue;
        const StoredValue value = storedForm(field, options);
        // Text options end here; what is left must be an integer, or `std::get` below throws.
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (auto* box = qobject_cast<DateBox*>(control))
                box->setBoxText(*text);
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->setText(QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
            continue;
        }
        // A check box takes any number but 0 as checked and is read back as 1, so a stored 5
        // returns as 1.
        const int number = static_cast<int>(std::get<std::int64_t>(value));
        if (auto* check = qobject_cast<QCheckBox*>(control))
            check->setChecked(number != 0);
        else if (auto* group = qobject_cast<RadioGroup*>(control))
            group->setItemIndex(number);
        else if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(number);
    }
}

void readOptions(const QWidget& window, std::span<const OptionControl> controls, ListingOptions& options)
{
    for (const OptionField& field : kOptionTable) {
        const QWidget* control = controlFor(window, controls, field.key);
        // An option without a control keeps the value the caller passed in.
        if (!control)
            continue;
        // A combo box with nothing selected gives -1, which is handed on unchanged.
        if (const auto* box = qobject_cast<const DateBox*>(control))
            assignStoredForm(field, options, box->boxText());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            assignStoredForm(field, options, edit->text().toStdString());
        else if (const auto* check = qobject_cast<const QCheckBox*>(control))
            assignStoredForm(field, options, std::int64_t {check->isChecked() ? 1 : 0});
        else if (const auto* group = qobject_cast<const RadioGroup*>(control))
            assignStoredForm(field, options, std::int64_t {group->itemIndex()});
        else if (const auto* list = qobject_cast<const QComboBox*>(control))
            assignStoredForm(field, options, std::int64_t {list->currentIndex()});
    }
}

} // namespace lw
