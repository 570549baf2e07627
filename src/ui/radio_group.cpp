/*
 * Shows a titled box of exclusive radio buttons whose group ids are the item indexes, so the
 * checked id is the selected index and -1 means none. A click and setItemIndex() both reach
 * listeners through the group's toggle signal, except for clearing, which is announced by hand.
 * The buttons are placed by arithmetic, not by a layout, and so again on each resize.
 */
#include "ui/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace lw {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent, int firstItemTop,
                       int itemHeight)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), columns_(columns), firstItemTop_(firstItemTop),
      itemHeight_(itemHeight)
{
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        buttons_.push_back(button);
    }
    // A change of selection toggles two buttons, the old one off and the new one on; passing on
    // only the second tells listeners once.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
    placeItems();
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < itemCount()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to clear its last checked button, so lift the rule briefly.
    const int previous = itemIndex();
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
    // Unchecking sends only toggles with `checked` false, which the constructor's handler drops,
    // so the cleared state is announced here, and only if a button was checked.
    if (previous != -1)
        Q_EMIT itemIndexChanged(-1);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeItems();
}

void RadioGroup::placeItems()
{
    // Rounded up, and filled column by column: 5 items in 2 columns give 3 rows, items 0 to 2 in
    // the first column, 3 and 4 in the second. `columns_` must be above zero; without items `rows`
    // is 0, but the loop that divides by it does not run.
    const int rows = (itemCount() + columns_ - 1) / columns_;
    const int columnWidth = (width() - 8) / columns_;
    for (int i = 0; i < itemCount(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        buttons_[static_cast<std::size_t>(i)]->setGeometry(8 + column * columnWidth, firstItemTop_ + row * itemHeight_,
                                                           columnWidth - 2, itemHeight_);
    }
}

} // namespace lw
