#include "ui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace lw {
namespace {

// The top of the room inside the frame and below the title, whatever style or style sheet
// draws them.
int titleBottom(const QGroupBox& group)
{
    if (group.title().isEmpty())
        return 0;
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group.alignment();
    return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group).bottom() + 1;
}

} // namespace

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), columns_(columns)
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(6, 2, 6, 2);
    const int rows = (static_cast<int>(items.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        buttons_.push_back(button);
        grid->addWidget(button, i % rows, i / rows);
    }
    for (int row = 0; row < rows; ++row)
        grid->setRowStretch(row, 1);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
    keepClearOfTitle();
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
    if (previous != -1)
        Q_EMIT itemIndexChanged(-1);
}

void RadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    // A new skin may move the frame and the title.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        keepClearOfTitle();
}

// A style sheet that sets the title into the frame line (the skins' does) reckons the
// contents from the line, not from below the title: the items are moved down past it.
void RadioGroup::keepClearOfTitle()
{
    QLayout* grid = layout();
    const int below = titleBottom(*this) - contentsRect().top();
    QMargins margins = grid->contentsMargins();
    margins.setTop(std::max(2, below + 1));
    grid->setContentsMargins(margins);
}

} // namespace lw
