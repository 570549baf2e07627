/*
 * Opens one menu of sort choices for a tree, whichever way it is asked for. The event filter on
 * the tree and the header's context menu signal both lead to exec, which builds a new menu from
 * the header as it stands, waits for the choice and then drops the menu. A chosen action calls
 * sortBy, which reads the sort indicator to settle the direction. No sort state is kept here, and
 * the tree needs its model before a menu is built.
 */
#include "ui/tree_view/tree_sort_menu.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>

namespace lw {

TreeSortMenu::TreeSortMenu(QTreeView* tree) : QObject(tree), tree_(tree)
{
    tree->installEventFilter(this);
    tree->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree->header(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { exec(tree_->header()->mapToGlobal(at)); });
}

QMenu* TreeSortMenu::makeMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("sortMenu"));
    const QHeaderView* header = tree_->header();
    const QAbstractItemModel* model = tree_->model();
    // Walks the on-screen positions but keeps logical indexes for the actions: when column 2 has
    // been dragged to the front, visual 0 gives logical 2, so its entry comes first and still
    // sorts column 2.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        QString title = tr("Sort by %1").arg(model->headerData(logical, Qt::Horizontal).toString());
        const bool sorted = header->sortIndicatorSection() == logical;
        if (sorted)
            title += header->sortIndicatorOrder() == Qt::AscendingOrder ? tr(" (ascending)") : tr(" (descending)");
        QAction* action = menu->addAction(title, this, [this, logical] { sortBy(logical); });
        action->setCheckable(true);
        action->setChecked(sorted);
        // exec hands this entry to QMenu::exec, which places the menu so that the sorted column's
        // entry lies at the asked position.
        if (sorted)
            menu->setActiveAction(action);
    }
    return menu;
}

void TreeSortMenu::exec(const QPoint& globalPos)
{
    if (tree_->isHeaderHidden())
        return;
    QMenu* menu = makeMenu(tree_);
    menu->exec(globalPos, menu->activeAction());
    // The menu is a child of the tree, so without this each opening would leave one behind for as
    // long as the tree lives.
    menu->deleteLater();
}

void TreeSortMenu::sortBy(int logicalColumn) const
{
    const QHeaderView* header = tree_->header();
    Qt::SortOrder order = Qt::AscendingOrder;
    // Only an ascending sort of the same column turns round: column 1 ascending becomes
    // descending, column 1 descending becomes ascending, and a different column starts ascending.
    if (header->sortIndicatorSection() == logicalColumn && header->sortIndicatorOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    tree_->sortByColumn(logicalColumn, order);
}

// The menu key arrives as a context menu event; Shift+F10 as a plain key.
bool TreeSortMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two events below are looked at: the filter also sees the tree's last events
    // while it is being destroyed.
    if (watched != tree_ || (event->type() != QEvent::ContextMenu && event->type() != QEvent::KeyPress))
        return QObject::eventFilter(watched, event);
    const auto belowCurrentRow = [this] {
        return tree_->viewport()->mapToGlobal(tree_->visualRect(tree_->currentIndex()).bottomLeft());
    };
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        exec(menuEvent->reason() == QContextMenuEvent::Keyboard ? belowCurrentRow() : menuEvent->globalPos());
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be Shift alone; with Ctrl held as well the key goes on to the tree.
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        exec(belowCurrentRow());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lw
