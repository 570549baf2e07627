#pragma once

#include <QObject>
#include <QPoint>

class QMenu;
class QTreeView;

namespace lw {

// Sorting a tree without the mouse: the menu key or Shift+F10 in the tree (and a right
// click on its header) opens a menu of the shown columns, the sorted one checked; choosing
// a column sorts by it, and choosing the sorted one again reverses it, just as clicks on
// the column headers do.
class TreeSortMenu : public QObject {
    Q_OBJECT
public:
    explicit TreeSortMenu(QTreeView* tree);

    // Shows the menu at `globalPos` and waits for a choice.
    void exec(const QPoint& globalPos);
    // The menu of the tree as it is now: one action for each shown column, in shown order.
    QMenu* makeMenu(QWidget* parent) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sortBy(int logicalColumn) const;

    QTreeView* tree_;
};

} // namespace lw
