// The tree and the controls of the print tree window: the tree fills the window above a
// strip along the bottom, whose panel of fixed size stays centred as the window resizes.
#include "ui/tree_view/print_tree_view_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeView>

#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/tree_sort_menu.h"
#include "ui/tree_view/tree_view_heights.h"
#include "ui/widgets/link_label.h"
#include "ui/widgets/placed_controls.h"

namespace lw {
namespace {

QLabel* label(const char* text, QWidget* parent, int x, int y, int width)
{
    auto* shown = new QLabel(QString::fromLatin1(text), parent);
    shown->setGeometry(x, y, width, 16);
    return shown;
}

} // namespace

// Needs model_ to be set already, since the header has sections to size only once the tree has its
// model. The controls' signals are connected after their starting values are set, so the handlers
// do not run while later controls are still missing.
void PrintTreeViewWindow::buildControls()
{
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("Tree1"));
    auto* header = new TreeHeader(tree_);
    // Comes before the header settings below, since it replaces the tree's own header together
    // with that header's settings.
    tree_->setHeader(header);
    rowDelegate_ = new TreeRowDelegate(tree_);
    tree_->setItemDelegate(rowDelegate_);
    tree_->setModel(model_);
    // Lets the tree use one row's height for all rows instead of measuring each, which holds only
    // while the rows are equally high.
    tree_->setUniformRowHeights(true);
    tree_->setRootIsDecorated(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Dotted lines from each folder to its items and boxed expand buttons, as a shell tree has.
    QStyle* lines = QStyleFactory::create(QStringLiteral("Windows"));
    // The factory returns null for a style it does not have, and the tree then keeps the style it
    // had. setStyle does not take ownership, so the tree is made the parent and deletes the style
    // with itself.
    if (lines) {
        lines->setParent(tree_);
        tree_->setStyle(lines);
    }
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // One width per column in the order of FileTreeModel::Column, from 280 for the name to 45 for
    // the attributes. A column added there needs a width here too, or the loop reads past the end
    // of the array.
    const int widths[] = {280, 80, 150, 135, 135, 135, 45};
    for (int column = 0; column < FileTreeModel::ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
    // setSortingEnabled sorts at once by the header's indicator, so the indicator is set first to
    // start with names ascending.
    header->setSortIndicator(FileTreeModel::NameColumn, Qt::AscendingOrder);
    tree_->setSortingEnabled(true);
    new TreeSortMenu(tree_);

    bottomStrip_ = new QWidget(this);
    bottomStrip_->setObjectName(QStringLiteral("bottomStrip"));
    controlPanel_ = named(new QWidget(bottomStrip_), "controlPanel", 0, 4, kPanelWidth, kPanelHeight);
    QWidget* panel = controlPanel_;

    // Three columns of controls: the column boxes with the hints below them; what the tree
    // shows and in which font; the commands.
    auto* columns = named(new QGroupBox(QStringLiteral(" Columns to Include "), panel), "grpColumns", 4, 2, 232, 90);
    // The order follows the model's columns without the name: box 0 matches SizeColumn, which is
    // 1, and box 5 matches AttributesColumn, which is 6.
    const struct {
        const char* name;
        const char* caption;
        int x, y;
    } boxes[] = {{"chkSize", "Size", 8, 20},           {"chkType", "Type", 8, 42},
                 {"chkDateModified", "Date Modified", 112, 20}, {"chkDateCreated", "Date Created", 112, 42},
                 {"chkDateAccessed", "Date Accessed", 112, 64}, {"chkAttributes", "Attributes", 8, 64}};
    for (int box = 0; box < 6; ++box) {
        columnChecks_[box] = checkBox(boxes[box].name, boxes[box].caption, columns, boxes[box].x, boxes[box].y, 112);
        columnChecks_[box]->setChecked(true);
        connect(columnChecks_[box], &QCheckBox::toggled, this, &PrintTreeViewWindow::onColumnBoxClicked);
    }
    hintsLabel_ = named(new LinkLabel(QStringLiteral("Hints on Adjusting Display"), panel, [this] { showHints(); }), "lblHints", 8,
                        98, 200, 16);

    showFilesCheck_ = checkBox("chkShowFiles", "Show Files", panel, 246, 8, 100);
    showFilesCheck_->setChecked(true);
    showColumnsCheck_ = checkBox("chkShowColumns", "Show Columns", panel, 356, 8, 150);
    showColumnsCheck_->setChecked(true);
    label("File size format", panel, 246, 32, 260);
    fileSizeFormatCombo_ = named(new QComboBox(panel), "cboFileSizeFormat", 246, 48, 262, 21);
    fileSizeFormatCombo_->addItems({QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("Automatic (Bytes/KB/MB)")});
    // Agrees with the model's own starting value, TreeSizeFormat::Automatic, so no handler has to
    // run for it.
    fileSizeFormatCombo_->setCurrentIndex(2);
    label("Font", panel, 246, 76, 200);
    fontCombo_ = named(new QComboBox(panel), "cboFont", 246, 92, 206, 21);
    // Ends at 458 + 50 = 508, the same right edge as the format box above, 246 + 262.
    fontSizeCombo_ = named(new QComboBox(panel), "cboFontSize", 458, 92, 50, 21);
    for (const char* size : {"8", "9", "10", "11", "12", "13", "14"})
        fontSizeCombo_->addItem(QString::fromLatin1(size));

    previewButton_ = named(new QPushButton(QStringLiteral("Pre&view/\nPrint"), panel), "cmdPreview", 518, 8, 79, 58);
    connect(previewButton_, &QPushButton::clicked, this, &PrintTreeViewWindow::onPreviewClicked);
    closeButton_ = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), panel),
                         "cmdClose", 518, 86, 79, 27);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged,
    // so these connections follow the filling of the boxes.
    connect(showFilesCheck_, &QCheckBox::toggled, this, &PrintTreeViewWindow::onShowFilesToggled);
    connect(showColumnsCheck_, &QCheckBox::toggled, this, &PrintTreeViewWindow::onShowColumnsToggled);
    connect(fileSizeFormatCombo_, &QComboBox::currentIndexChanged, this, &PrintTreeViewWindow::onFileSizeFormatChosen);
    connect(fontCombo_, &QComboBox::currentIndexChanged, this, &PrintTreeViewWindow::onFontChosen);
    connect(fontSizeCombo_, &QComboBox::currentIndexChanged, this, &PrintTreeViewWindow::onFontSizeChosen);
}

} // namespace lw
