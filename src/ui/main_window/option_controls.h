#pragma once

#include <span>

class QWidget;

namespace lw {

struct ListingOptions;

// A stored option and the control that shows it, found by the control's object name.
struct OptionControl {
    const char* key;
    const char* objectName;
};

// Sets each control of `window` from its option, in the order of the option table. A
// control's handler runs as it is set; the table has "directories only" before "tree" and
// the page columns before the orientation, as those handlers need.
void showOptions(const QWidget& window, std::span<const OptionControl> controls, const ListingOptions& options);

// Reads each control of `window` back into its option.
void readOptions(const QWidget& window, std::span<const OptionControl> controls, ListingOptions& options);

} // namespace lw
