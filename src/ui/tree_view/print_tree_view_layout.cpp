// The tree and the controls of the print tree window: the tree fills the window above a
// strip along the bottom, whose panel, as large as its controls need, stays centred as the
// window resizes.
#include "ui/tree_view/print_tree_view_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/tree_sort_menu.h"
#include "ui/tree_view/tree_view_heights.h"
#include "ui/widgets/link_label.h"
#include "ui/widgets/placed_controls.h"

namespace lw {
namespace {

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

// Needs model_ to exist already, since the tree takes it here. Each control gets its starting
// state before its signal is connected, so building the window does not run the slots.
void PrintTreeViewWindow::buildControls()
{
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("Tree1"));
    auto* header = new TreeHeader(tree_);
    tree_->setHeader(header);
    rowDelegate_ = new TreeRowDelegate(tree_);
    tree_->setItemDelegate(rowDelegate_);
    // The model has to be set before the widths below, because the header has no sections to
    // resize until it knows the columns.
    tree_->setModel(model_);
    // Lets the view measure one row and use that height for all, which keeps large trees quick. It
    // holds only while every row really has the same height.
    tree_->setUniformRowHeights(true);
    tree_->setRootIsDecorated(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Dotted lines from each folder to its items and boxed expand buttons, as a shell tree has.
    QStyle* lines = QStyleFactory::create(QStringLiteral("Windows"));
    // The factory returns null when the style is not available, and the tree then keeps the
    // application's style.
    if (lines) {
        // setStyle does not take ownership, so the tree is made the parent and the style is
        // deleted with it.
        lines->setParent(tree_);
        tree_->setStyle(lines);
    }
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    // With stretching on, the last column would take up the spare width and ignore the one set for
    // it below.
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // One width for each value of FileTreeModel::Column, in that order, from 280 for the name to
    // 45 for the attributes. The loop runs to ColumnCount, so a new column needs its width here
    // too, or the loop reads past the end.
    const int widths[] = {280, 80, 150, 135, 135, 135, 45};
    for (int column = 0; column < FileTreeModel::ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
    // Comes before sorting is enabled, because enabling it sorts at once by the column and order
    // the indicator then shows.
    header->setSortIndicator(FileTreeModel::NameColumn, Qt::AscendingOrder);
    tree_->setSortingEnabled(true);
    new TreeSortMenu(tree_);

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);
    // The stretch factor gives the tree all the spare height; the strip has none and keeps the
    // height of its controls.
    windowLayout->addWidget(tree_, 1);
    bottomStrip_ = new QWidget(this);
    bottomStrip_->setObjectName(QStringLiteral("bottomStrip"));
    // Ignoring the width hint keeps the panel from setting a least width for the window through
    // this layout.
    bottomStrip_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    windowLayout->addWidget(bottomStrip_);
    auto* stripLayout = new QHBoxLayout(bottomStrip_);
    stripLayout->setContentsMargins(0, 4, 0, 4);
    controlPanel_ = named(new QWidget(bottomStrip_), "controlPanel");
    controlPanel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Equal stretches on both sides share the spare width evenly, and this centres the fixed-size
    // panel between them.
    stripLayout->addStretch(1);
    stripLayout->addWidget(controlPanel_);
    stripLayout->addStretch(1);
    QWidget* panel = controlPanel_;
    auto* panelLayout = new QGridLayout(panel);
    panelLayout->setContentsMargins(4, 0, 4, 0);
    panelLayout->setHorizontalSpacing(10);
    panelLayout->setVerticalSpacing(2);

    // Three columns of controls: the column boxes with the hints below them; what the tree
    // shows and in which font; the commands.
    auto* columns = named(new QGroupBox(tr(" Columns to Include "), panel), "grpColumns");
    auto* columnsLayout = new QGridLayout(columns);
    columnsLayout->setContentsMargins(6, 2, 6, 4);
    columnsLayout->setVerticalSpacing(0);
    // The boxes follow the order of FileTreeModel::Column without the name: box 0 is the size,
    // column 1, and box 5 the attributes, column 6. Row and column only place a box in the group,
    // so the arrangement can change without touching that order. The captions are merely marked
    // for translation here; tr looks them up in the loop.
    const struct {
        const char* name;
        const char* caption;
        int row, column;
    } boxes[] = {{"chkSize", QT_TR_NOOP("Size"), 0, 0},
                 {"chkType", QT_TR_NOOP("Type"), 1, 0},
                 {"chkDateModified", QT_TR_NOOP("Date Modified"), 0, 1},
                 {"chkDateCreated", QT_TR_NOOP("Date Created"), 1, 1},
                 {"chkDateAccessed", QT_TR_NOOP("Date Accessed"), 2, 1},
                 {"chkAttributes", QT_TR_NOOP("Attributes"), 2, 0}};
    // The count must agree with the entries above and with the size of columnChecks_.
    for (int box = 0; box < 6; ++box) {
        columnChecks_[box] = checkBox(boxes[box].name, tr(boxes[box].caption), columns);
        columnChecks_[box]->setChecked(true);
        columnsLayout->addWidget(columnChecks_[box], boxes[box].row, boxes[box].column);
        connect(columnChecks_[box], &QCheckBox::toggled, this, &PrintTreeViewWindow::onColumnBoxClicked);
    }
    // The three columns share a grid of six rows. This group spans rows 0 to 4 and leaves row 5 to
    // the hints, while the other two columns divide the same rows in their own way.
    panelLayout->addWidget(columns, 0, 0, 5, 1);
    hintsLabel_ = named(new LinkLabel(tr("Hints on Adjusting Display"), panel, [this] { showHints(); }), "lblHints");
    panelLayout->addWidget(hintsLabel_, 5, 0);

    showFilesCheck_ = checkBox("chkShowFiles", tr("Show Files"), panel);
    // Matches the model, which starts with files shown. No slot is connected yet that could bring
    // the two into line.
    showFilesCheck_->setChecked(true);
    showColumnsCheck_ = checkBox("chkShowColumns", tr("Show Columns"), panel);
    showColumnsCheck_->setChecked(true);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(showFilesCheck_);
    showRow->addWidget(showColumnsCheck_);
    showRow->addStretch(1);
    panelLayout->addLayout(showRow, 0, 1);
    auto* sizeFormatLabel = label(tr("File size format"), panel);
    panelLayout->addWidget(sizeFormatLabel, 1, 1);
    fileSizeFormatCombo_ = named(new QComboBox(panel), "cboFileSizeFormat");
    fileSizeFormatCombo_->addItems({tr("Bytes"), QStringLiteral("KB"), tr("Automatic (Bytes/KB/MB)")});
    // Index 2 is the automatic format, which is also what FileTreeModel starts with.
    fileSizeFormatCombo_->setCurrentIndex(2);
    sizeFormatLabel->setBuddy(fileSizeFormatCombo_);
    panelLayout->addWidget(fileSizeFormatCombo_, 2, 1);
    auto* fontLabel = label(tr("Font"), panel);
    panelLayout->addWidget(fontLabel, 3, 1);
    fontCombo_ = named(new QComboBox(panel), "cboFont");
    // A long family name must not widen the panel: the list shows it whole when open.
    fontCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fontCombo_->setMinimumContentsLength(16);
    fontSizeCombo_ = named(new QComboBox(panel), "cboFontSize");
    // The first item added to an empty combo box becomes the current one, so "8" is selected until
    // something chooses another size.
    for (const char* size : {"8", "9", "10", "11", "12", "13", "14"})
        fontSizeCombo_->addItem(QString::fromLatin1(size));
    fontLabel->setBuddy(fontCombo_);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(fontCombo_, 1);
    fontRow->addWidget(fontSizeCombo_);
    // Spans the last two rows but is held to the top, so the boxes stay close to their label
    // instead of being centred in the taller space.
    panelLayout->addLayout(fontRow, 4, 1, 2, 1, Qt::AlignTop);

    previewButton_ = named(new QPushButton(tr("Pre&view/\nPrint"), panel), "cmdPreview");
    // The hint already allows for both lines of the caption, so it is read after the text is set;
    // the 16 pixels come on top.
    previewButton_->setMinimumHeight(previewButton_->sizeHint().height() + 16);
    connect(previewButton_, &QPushButton::clicked, this, &PrintTreeViewWindow::onPreviewClicked);
    panelLayout->addWidget(previewButton_, 0, 2, 3, 1, Qt::AlignTop);
    closeButton_ = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("&Close"), panel), "cmdClose");
    // The same slot that Esc calls in a QDialog, so both ways of closing give the same result.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    panelLayout->addWidget(closeButton_, 4, 2, 2, 1, Qt::AlignBottom);

    connect(showFilesCheck_, &QCheckBox::toggled, this, &PrintTreeViewWindow::onShowFilesToggled);
    connect(showColumnsCheck_, &QCheckBox::toggled, this, &PrintTreeViewWindow::onShowColumnsToggled);
    connect(fileSizeFormatCombo_, &QComboBox::currentIndexChanged, this, &PrintTreeViewWindow::onFileSizeFormatChosen);
    // The font list is still empty at this point. Whoever fills it later will set off onFontChosen
    // with the first item added, unless signals are blocked meanwhile.
    connect(fontCombo_, &QComboBox::currentIndexChanged, this, &PrintTreeViewWindow::onFontChosen);
    connect(fontSizeCombo_, &QComboBox::currentIndexChanged, this, &PrintTreeViewWindow::onFontSizeChosen);
}

} // namespace lw
