#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace lw {

// A framed set of radio buttons whose choice is an item index, as the settings store it.
// Unlike a plain button group it can hold "no selection" (-1), which a stored number below
// zero asks for. Changing the index, by the user or by the program, emits itemIndexChanged.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Items are laid out top to bottom in `columns` columns, spread evenly over the room
    // inside the frame, below its title; the group is as large as its items need.
    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    int itemCount() const { return static_cast<int>(buttons_.size()); }

Q_SIGNALS:
    void itemIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepClearOfTitle();

    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    int columns_;
};

} // namespace lw
