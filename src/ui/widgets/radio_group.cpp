#include "ui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace lw {
namespace {

// Inside the frame and below the title, whatever style or style sheet draws them.
QRect roomInside(const QGroupBox& group)
{
    QRect room = group.contentsRect();
    // A style sheet that sets the title into the frame line (the skins' does) reckons the
    // contents from the line, not from below the title.
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group.alignment();
    const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    room.setTop(std::max(room.top(), title.bottom() + 1));
    return room;
}

} // namespace

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), columns_(columns)
{
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        buttons_.push_back(button);
    }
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
    if (previous != -1)
        Q_EMIT itemIndexChanged(-1);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeItems();
}

void RadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    // A new skin may move the frame and the title.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        placeItems();
}

// Each item gets an equal share of the room, its button centred in it; a group whose size
// is fixed so keeps its items clear of the frame and the title.
void RadioGroup::placeItems()
{
    constexpr int kIndent = 4;
    const QRect room = roomInside(*this).adjusted(kIndent, 0, 0, 0);
    const int rows = (itemCount() + columns_ - 1) / columns_;
    const int columnWidth = room.width() / columns_;
    for (int i = 0; i < itemCount(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        const int top = room.top() + row * room.height() / rows;
        const int bottom = room.top() + (row + 1) * room.height() / rows;
        buttons_[static_cast<std::size_t>(i)]->setGeometry(room.left() + column * columnWidth, top, columnWidth, bottom - top);
    }
}

} // namespace lw
