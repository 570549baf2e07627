// The controls and menus of the main window, in three columns above the status bar. The
// window is built from layouts, so it grows with the desktop's font and its captions' lengths;
// the content scrolls when the screen is smaller than it.
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/main_window/status_panels.h"
#include "ui/tree_view/folder_files_model.h"
#include "ui/tree_view/folder_tree_model.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"

namespace lw {
namespace {

// The tall run buttons: three lines of text fit on them at any font.
QPushButton* runButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = named(new QPushButton(caption, parent), name);
    // The width may grow with the column, but the height stays at the larger of the size hint and
    // the minimum set next.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // With a line spacing of 16 pixels this gives 16 * 3 + 12 = 60.
    button->setMinimumHeight(button->fontMetrics().lineSpacing() * 3 + 12);
    return button;
}

// Rows of check boxes close together, as a settings panel has them: the window then fits a
// small screen at the usual desktop fonts.
void compact(QLayout* layout)
{
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(0);
    // On a grid, setSpacing(0) clears the gaps in both directions, so the gap between columns has
    // to be restored after it, not before.
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->setHorizontalSpacing(6);
}

} // namespace

// Builds from the outside in: frame, scrolled client, three columns, then the group boxes of each
// column from top to bottom. Widgets and models are given Qt parents, which delete them. Qt's
// default tab order follows the order of creation, so moving a block can also change how the Tab
// key walks the window.
void MainWindow::buildControls()
{
    // The status bar stays in view below the content, which scrolls on a screen too small for it.
    auto* frame = new QWidget(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    auto* scroller = new QScrollArea(frame);
    scroller->setObjectName(QStringLiteral("clientScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The client fills the viewport while there is room, and scroll bars appear only once the
    // viewport is smaller than the client's minimum size. Without this the client would keep its
    // own size and leave the extra space empty.
    scroller->setWidgetResizable(true);
    auto* client = new QWidget(scroller);
    client->setObjectName(QStringLiteral("client"));
    scroller->setWidget(client);
    // The stretch of 1 gives the scroller all the spare height. The status bar, added to this
    // layout at the end with no stretch, keeps its own.
    frameLayout->addWidget(scroller, 1);
    setCentralWidget(frame);

    auto* columns = new QHBoxLayout(client);
    columns->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(3);
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    // The columns share the width 5 : 3 : 5 as far as their minimum widths allow: of 1300 pixels,
    // the outer two get 500 each and the middle one 300.
    columns->addLayout(left, 5);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 5);

    // Directories, include and exclude masks.
    auto* directories = new QGroupBox(tr(" Directories "), client);
    auto* directoriesLayout = new QVBoxLayout(directories);
    // eventFilter uses this pointer without a check, so the tree must exist before the window is
    // made to filter any object's events.
    folderTree_ = named(new QTreeView(directories), "Dir1");
    directoriesLayout->addWidget(folderTree_);
    folderModel_ = new FolderTreeModel(this);
    folderTree_->setModel(folderModel_);
    folderTree_->setHeaderHidden(true);
    folderTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    folderTree_->setIndentation(14);
    // The hidden header still sets the column's width. Sized to its contents and not stretched,
    // the column can be wider than the view, so deep or long folder names are reached by scrolling
    // sideways instead of being cut short.
    folderTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);
    // The selected folder stays marked while the user works in the other controls.
    QPalette treeShades = folderTree_->palette();
    // An item view without the focus paints its selection in the Inactive colours, so the Active
    // ones are copied there. Highlight and text colour go together, or the text might not stand
    // out from its background.
    treeShades.setColor(QPalette::Inactive, QPalette::Highlight, treeShades.color(QPalette::Active, QPalette::Highlight));
    treeShades.setColor(QPalette::Inactive, QPalette::HighlightedText, treeShades.color(QPalette::Active, QPalette::HighlightedText));
    // palette() gave a copy, so the changes take effect only when it is set back.
    folderTree_->setPalette(treeShades);
    left->addWidget(directories, 1);

    auto* masks = new QHBoxLayout;
    auto* include = new QGroupBox(tr(" Include files "), client);
    // Print and Preview stop with a message when this box is blank, so it starts with a mask that
    // passes their check.
    includeEdit_ = named(new QLineEdit(QStringLiteral("*.*"), include), "txtFilespec");
    (new QVBoxLayout(include))->addWidget(includeEdit_);
    auto* exclude = new QGroupBox(tr(" Exclude files "), client);
    excludeEdit_ = named(new QLineEdit(exclude), "txtExclude");
    (new QVBoxLayout(exclude))->addWidget(excludeEdit_);
    masks->addWidget(include);
    masks->addWidget(exclude);
    left->addLayout(masks);

    // Options.
    auto* options = new QGroupBox(tr(" Options "), client);
    auto* optionsLayout = new QGridLayout(options);
    compact(optionsLayout);
    includeSubfoldersCheck_ = checkBox("chkInclSub", tr("&Include subdirectories"), options);
    includeSubfoldersCheck_->setChecked(true);
    auto* levelsLabel = new QLabel(tr("Levels"), options);
    levelsCombo_ = named(new QComboBox(options), "cboLevels");
    // "All" must stay the first entry: it takes index 0, so the index of every other entry equals
    // its level, and index 3 is the entry "3".
    levelsCombo_->addItem(tr("All"));
    for (int level = 1; level <= 10; ++level)
        levelsCombo_->addItem(QString::number(level));
    levelsCombo_->setMaxVisibleItems(6);
    levelsCombo_->setCurrentIndex(0);
    auto* levelsRow = new QHBoxLayout;
    levelsRow->addWidget(includeSubfoldersCheck_, 1);
    levelsRow->addWidget(levelsLabel);
    levelsRow->addWidget(levelsCombo_);
    // Each row of this grid is numbered by hand and spans both columns. A row put in between means
    // renumbering the ones below it, or two rows would overlap in the same cells.
    optionsLayout->addLayout(levelsRow, 0, 0, 1, 2);
    directoriesOnlyCheck_ = checkBox("chkDirOnly", tr("List directories &only (no files)"), options);
    optionsLayout->addWidget(directoriesOnlyCheck_, 1, 0, 1, 2);
    treeStyleCheck_ = checkBox("chkTree", tr("Indented tree-style listing"), options);
    // Starts disabled because the directories-only box it depends on is not ticked here.
    treeStyleCheck_->setEnabled(false);
    // Indented under the box it depends on.
    auto* treeRow = new QHBoxLayout;
    treeRow->addSpacing(16);
    treeRow->addWidget(treeStyleCheck_, 1);
    optionsLayout->addLayout(treeRow, 2, 0, 1, 2);
    // When this is ticked, Print and Preview open the page header dialog first and then check the
    // selected folder a second time.
    pageHeaderCheck_ = checkBox("chkPageHeader", tr("Page header"), options);
    optionsLayout->addWidget(pageHeaderCheck_, 3, 0, 1, 2);
    excludeEmptyCheck_ = checkBox("chkExcludeEmpty", tr("Exclude empty subdirectories"), options);
    optionsLayout->addWidget(excludeEmptyCheck_, 4, 0, 1, 2);
    includeHiddenCheck_ = checkBox("chkHidden", tr("Include hidden and system files"), options);
    includeHiddenCheck_->setChecked(true);
    optionsLayout->addWidget(includeHiddenCheck_, 5, 0, 1, 2);
    dateRangeCheck_ = checkBox("chkDateRange", tr("Include only files in date range"), options);
    optionsLayout->addWidget(dateRangeCheck_, 6, 0, 1, 2);
    auto* fromLabel = new QLabel(tr("From"), options);
    fromDateBox_ = named(new DateBox(options), "txtFromDate");
    auto* toLabel = new QLabel(tr("To"), options);
    toDateBox_ = named(new DateBox(options), "txtToDate");
    auto* datesRow = new QHBoxLayout;
    datesRow->addWidget(fromLabel);
    datesRow->addWidget(fromDateBox_, 1);
    datesRow->addSpacing(6);
    datesRow->addWidget(toLabel);
    datesRow->addWidget(toDateBox_, 1);
    optionsLayout->addLayout(datesRow, 7, 0, 1, 2);
    left->addWidget(options);

    // File Information.
    auto* information = new QGroupBox(tr(" File Information "), client);
    auto* informationLayout = new QVBoxLayout(information);
    compact(informationLayout);
    shortNameCheck_ = checkBox("chkShortName", tr("&Short Name"), information);
    longNameCheck_ = checkBox("chkLongName", tr("&Long Name"), information);
    longNameCheck_->setChecked(true);
    typeNameCheck_ = checkBox("chkFileType", tr("File &Type"), information);
    sizeCheck_ = checkBox("chkFileSize", tr("Si&ze"), information);
    sizeCheck_->setChecked(true);
    dateTimeCheck_ = checkBox("chkFileDate", tr("&Date/Time"), information);
    dateTimeCheck_->setChecked(true);
    dateKindGroup_ = named(new RadioGroup(QString(), {tr("Modified"), tr("Created"), tr("Accessed")}, 1,
                                          information),
                           "grpDate");
    // The captions are translated, so a choice is known only by its position: 0 is Modified, 1
    // Created, 2 Accessed. Reordering the captions changes what a given index means.
    dateKindGroup_->setItemIndex(0);
    attributesCheck_ = checkBox("chkFileAttr", tr("&Attributes"), information);
    attributesCheck_->setChecked(true);
    versionDetailsCheck_ = checkBox("chkVersion", tr("&Version Info"), information);
    mp3DetailsCheck_ = checkBox("chkMP3", tr("&MP3 Info"), information);
    // Widens MP3 Info to today's audio and video formats, so it sits under it.
    allFormatsCheck_ = checkBox("chkAllFormats", tr("All formats"), information);
    // Starts disabled, as MP3 Info is not ticked here.
    allFormatsCheck_->setEnabled(false);
    imageDetailsCheck_ = checkBox("chkImage", tr("Ima&ge Info"), information);
    documentDetailsCheck_ = checkBox("chkMSOffice", tr("MS &Word/Excel\nFile Properties"), information);
    // The order of this list is the order on screen. Date/Time has to stay last, because the
    // choice of Modified, Created or Accessed is added straight after the loop and belongs under
    // it.
    for (QWidget* control : std::initializer_list<QWidget*>{shortNameCheck_, longNameCheck_, typeNameCheck_, sizeCheck_, dateTimeCheck_})
        informationLayout->addWidget(control);
    auto* dateKindRow = new QHBoxLayout;
    dateKindRow->addSpacing(16);
    dateKindRow->addWidget(dateKindGroup_, 1);
    informationLayout->addLayout(dateKindRow);
    informationLayout->addWidget(attributesCheck_);
    informationLayout->addWidget(versionDetailsCheck_);
    informationLayout->addWidget(mp3DetailsCheck_);
    auto* allFormatsRow = new QHBoxLayout;
    allFormatsRow->addSpacing(16);
    allFormatsRow->addWidget(allFormatsCheck_, 1);
    informationLayout->addLayout(allFormatsRow);
    informationLayout->addWidget(imageDetailsCheck_);
    informationLayout->addWidget(documentDetailsCheck_);
    // Takes up the spare height at the bottom. The group grows with the column, and without this
    // the extra space would be spread between the check boxes.
    informationLayout->addStretch(1);
    middle->addWidget(information, 1);

    // Sort, notes.
    sortFieldGroup_ = named(new RadioGroup(tr(" Sort By "),
                                           {tr("Short Name"), tr("Long Name"), tr("Extension"),
                                            tr("File Type"), tr("Size"), tr("Date/Time"),
                                            tr("Attributes")},
                                           1, client),
                            "grpSortField");
    // Index 1 is Long Name, which is also one of the columns ticked at the start.
    sortFieldGroup_->setItemIndex(1);
    middle->addWidget(sortFieldGroup_);
    sortOrderGroup_ = named(new RadioGroup(tr(" Sort Order "), {tr("Ascending"), tr("Descending")}, 1,
                                           client),
                            "grpSortOrder");
    sortOrderGroup_->setItemIndex(0);
    middle->addWidget(sortOrderGroup_);
    notesButton_ = runButton("cmdNotes", tr("Important Notes  "), client);
    // Replaces the three-line minimum from runButton with one just above the caption's own height:
    // a hint of 26 pixels gives a button 32 high.
    notesButton_->setMinimumHeight(notesButton_->sizeHint().height() + 6);
    middle->addWidget(notesButton_);

    // Files, page layout, run commands.
    auto* files = named(new QGroupBox(tr(" Files in Current Directory "), client), "grpFiles");
    fileList_ = named(new QListView(files), "File1");
    (new QVBoxLayout(files))->addWidget(fileList_);
    fileList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one item and use that size for the rest, which keeps large folders
    // quick to show. It holds only while the model's items are all the same size.
    fileList_->setUniformItemSizes(true);
    filesModel_ = new FolderFilesModel(this);
    fileList_->setModel(filesModel_);
    right->addWidget(files, 1);

    auto* pageRow = new QHBoxLayout;
    // The index is not the number of columns: 0, 1 and 2 stand for 1, 2 and 4.
    pageColumnsGroup_ = named(new RadioGroup(tr(" Columns "), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, 3,
                                             client),
                              "grpColumns");
    pageColumnsGroup_->setItemIndex(0);
    pageColumnsGroup_->setToolTip(tr("See online help for information\nabout restrictions on columns."));
    orientationGroup_ = named(new RadioGroup(tr(" Orientation "), {tr("Portrait"), tr("Landscape")}, 1,
                                             client),
                              "grpOrientation");
    orientationGroup_->setItemIndex(0);
    // Aligned to the top, the group keeps its own height. Otherwise it would be stretched to the
    // height of the Orientation group beside it.
    pageRow->addWidget(pageColumnsGroup_, 1, Qt::AlignTop);
    pageRow->addWidget(orientationGroup_, 1);
    right->addLayout(pageRow);

    auto* font = new QGroupBox(tr(" Font "), client);
    auto* fontLayout = new QGridLayout(font);
    compact(fontLayout);
    fontCombo_ = named(new QComboBox(font), "cboFont");
    // A long family name must not widen the window: the list shows it whole when open.
    fontCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box asks for room for about 12 characters, whatever the lengths of the font names in its
    // list.
    fontCombo_->setMinimumContentsLength(12);
    fontSizeCombo_ = named(new QComboBox(font), "cboFontSize");
    fontSizeCombo_->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")});
    // Index 2 is size 10. The sizes run from 8 without a gap, so a size is its index plus 8.
    fontSizeCombo_->setCurrentIndex(2);
    shadeCheck_ = checkBox("chkShade", tr("Shade alternate lines"), font);
    fontLayout->addWidget(fontCombo_, 0, 0);
    fontLayout->addWidget(fontSizeCombo_, 0, 1);
    fontLayout->addWidget(shadeCheck_, 1, 0, 1, 2);
    // Spare width goes to the font's name, while the size box keeps its own width.
    fontLayout->setColumnStretch(0, 1);
    right->addWidget(font);

    auto* commands = new QHBoxLayout;
    exportButton_ = runButton("cmdExport", tr("&Export"), client);
    // Alt+V belongs to "Version Info": the preview takes Alt+R.
    previewButton_ = runButton("cmdPreview", tr("P&review"), client);
    printButton_ = runButton("cmdPrint", tr("&Print"), client);
    printTreeViewButton_ = runButton("cmdPrintTreeView", tr("Print\nTree View\n"), client);
    printTreeViewButton_->setToolTip(tr("Print directory tree or file list exactly as shown in Explorer."));
    for (QPushButton* button : {exportButton_, previewButton_, printButton_, printTreeViewButton_})
        commands->addWidget(button);
    right->addLayout(commands);

    // A child of the frame and not of the client, which keeps it outside the scrolled area.
    statusPanels_ = named(new StatusPanels(frame), "Status1");
    frameLayout->addWidget(statusPanels_);
}

// Object names are set apart from the captions, so an action can be found by name in any language.
// The submenu for recent folders must be made here before loadRecentFolders or noteFolderUsed
// runs, since both can reach fillRecentFoldersMenu, which uses the pointer without a check.
void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* refresh = file->addAction(tr("&Refresh"), this, &MainWindow::refreshFolderTree);
    refresh->setObjectName(QStringLiteral("Refresh1"));
    refresh->setShortcut(Qt::Key_F5);
    recentFoldersMenu_ = file->addMenu(tr("Recent &Folders"));
    recentFoldersMenu_->setObjectName(QStringLiteral("RecentFolders1"));
    // The submenu and the entry that opens it are two objects, so each gets its own name.
    recentFoldersMenu_->menuAction()->setObjectName(QStringLiteral("RecentFoldersMenu1"));
    // loadRecentFolders returns without filling the menu when no list is stored, so the entry has
    // to start disabled here. fillRecentFoldersMenu enables it once there is a folder to offer.
    recentFoldersMenu_->menuAction()->setEnabled(false);
    file->addSeparator();
    // The entry can stay enabled during a run, because its handler returns at once while one is
    // under way.
    file->addAction(tr("&Compare with Catalogue..."), this, &MainWindow::onCompareWithCatalogue)
        ->setObjectName(QStringLiteral("CompareWithCatalogue1"));
    file->addAction(tr("&Library..."), this, &MainWindow::showLibrary)->setObjectName(QStringLiteral("Library1"));
    file->addSeparator();
    QAction* selectSkin = file->addAction(tr("Select Skin"), this, &MainWindow::onSelectSkin);
    selectSkin->setObjectName(QStringLiteral("SelectSkin1"));
    selectSkin->setShortcut(Qt::Key_F12);
    // Without skins the entry is greyed, and F12 does nothing either, as a disabled action ignores
    // its shortcut.
    selectSkin->setEnabled(setup_.skins.has_value());
    file->addSeparator();
    file->addAction(tr("&Print Setup"), this, &MainWindow::onPrintSetup)->setObjectName(QStringLiteral("PrintSetup1"));
    file->addSeparator();
    // Goes through the window's close event, just as its title bar button does, so whatever
    // handles that event applies to both.
    file->addAction(tr("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("Exit1"));

    // Alt+F and Alt+H open the two menus. No control's caption in buildControls uses either
    // letter. A new one that did would make the key ambiguous, and Qt would then no longer simply
    // trigger its target.
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* contents = help->addAction(tr("&Contents"), this, &MainWindow::openHelpContents);
    contents->setObjectName(QStringLiteral("Contents1"));
    contents->setShortcut(Qt::Key_F1);
    help->addAction(tr("&How to Fix Problem Accessing Help"), this, &MainWindow::showHelpProblem)
        ->setObjectName(QStringLiteral("HowtoFixProblemAccessingHelp1"));
    help->addSeparator();
    help->addAction(tr("&About"), this, &MainWindow::showAbout)->setObjectName(QStringLiteral("About1"));
}

} // namespace lw
