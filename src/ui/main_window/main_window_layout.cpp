// The controls and menus of the main window, at their fixed places in the 670 x 515
// client area.
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>

#include "ui/main_window/status_panels.h"
#include "ui/tree_view/folder_files_model.h"
#include "ui/tree_view/folder_tree_model.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"

namespace lw {
namespace {

QGroupBox* group(const char* title, QWidget* parent, int x, int y, int width, int height)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    box->setGeometry(x, y, width, height);
    return box;
}

} // namespace

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);
    client->setFixedSize(670, 515);
    setCentralWidget(client);

    // Directories, include and exclude masks.
    auto* directories = group(" Directories ", client, 3, 7, 259, 243);
    folderTree_ = named(new QTreeView(directories), "Dir1", 6, 17, 247, 220);
    folderModel_ = new FolderTreeModel(this);
    folderTree_->setModel(folderModel_);
    folderTree_->setHeaderHidden(true);
    folderTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    folderTree_->setIndentation(14);
    folderTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);
    // The selected folder stays marked while the user works in the other controls.
    QPalette treeShades = folderTree_->palette();
    treeShades.setColor(QPalette::Inactive, QPalette::Highlight, treeShades.color(QPalette::Active, QPalette::Highlight));
    treeShades.setColor(QPalette::Inactive, QPalette::HighlightedText, treeShades.color(QPalette::Active, QPalette::HighlightedText));
    folderTree_->setPalette(treeShades);

    auto* include = group(" Include files ", client, 3, 252, 126, 41);
    includeEdit_ = named(new QLineEdit(QStringLiteral("*.*"), include), "txtFilespec", 6, 15, 114, 21);
    auto* exclude = group(" Exclude files ", client, 136, 252, 126, 41);
    excludeEdit_ = named(new QLineEdit(exclude), "txtExclude", 6, 15, 114, 21);

    // Options.
    auto* options = group(" Options ", client, 3, 296, 259, 185);
    includeSubfoldersCheck_ = checkBox("chkInclSub", "&Include subdirectories", options, 8, 17, 150);
    includeSubfoldersCheck_->setChecked(true);
    auto* levelsLabel = new QLabel(QStringLiteral("Levels"), options);
    levelsLabel->setGeometry(162, 17, 36, 17);
    levelsCombo_ = named(new QComboBox(options), "cboLevels", 198, 15, 53, 21);
    levelsCombo_->addItem(QStringLiteral("All"));
    for (int level = 1; level <= 10; ++level)
        levelsCombo_->addItem(QString::number(level));
    levelsCombo_->setMaxVisibleItems(6);
    levelsCombo_->setCurrentIndex(0);
    directoriesOnlyCheck_ = checkBox("chkDirOnly", "List directories &only (no files)", options, 8, 36, 240);
    treeStyleCheck_ = checkBox("chkTree", "Indented tree-style listing", options, 24, 54, 225);
    treeStyleCheck_->setEnabled(false);
    pageHeaderCheck_ = checkBox("chkPageHeader", "Page header", options, 8, 72, 240);
    excludeEmptyCheck_ = checkBox("chkExcludeEmpty", "Exclude empty subdirectories", options, 8, 90, 240);
    includeHiddenCheck_ = checkBox("chkHidden", "Include hidden and system files", options, 8, 108, 240);
    includeHiddenCheck_->setChecked(true);
    dateRangeCheck_ = checkBox("chkDateRange", "Include only files in date range", options, 8, 126, 240);
    auto* fromLabel = new QLabel(QStringLiteral("From"), options);
    fromLabel->setGeometry(8, 152, 30, 17);
    fromDateBox_ = named(new DateBox(options), "txtFromDate", 38, 150, 90, 21);
    auto* toLabel = new QLabel(QStringLiteral("To"), options);
    toLabel->setGeometry(140, 152, 18, 17);
    toDateBox_ = named(new DateBox(options), "txtToDate", 160, 150, 90, 21);

    // File Information.
    auto* information = group(" File Information ", client, 271, 7, 129, 269);
    shortNameCheck_ = checkBox("chkShortName", "&Short Name", information, 8, 16, 115);
    longNameCheck_ = checkBox("chkLongName", "&Long Name", information, 8, 33, 115);
    longNameCheck_->setChecked(true);
    typeNameCheck_ = checkBox("chkFileType", "File &Type", information, 8, 50, 115);
    sizeCheck_ = checkBox("chkFileSize", "Si&ze", information, 8, 67, 115);
    sizeCheck_->setChecked(true);
    dateTimeCheck_ = checkBox("chkFileDate", "&Date/Time", information, 8, 84, 115);
    dateTimeCheck_->setChecked(true);
    dateKindGroup_ = named(new RadioGroup(QString(), {QStringLiteral("Modified"), QStringLiteral("Created"), QStringLiteral("Accessed")}, 1,
                                    information),
                     "grpDate", 24, 101, 97, 55);
    dateKindGroup_->setItemIndex(0);
    attributesCheck_ = checkBox("chkFileAttr", "&Attributes", information, 8, 158, 115);
    attributesCheck_->setChecked(true);
    versionDetailsCheck_ = checkBox("chkVersion", "&Version Info", information, 8, 175, 115);
    mp3DetailsCheck_ = checkBox("chkMP3", "&MP3 Info", information, 8, 192, 115);
    // Widens MP3 Info to today's audio and video formats, so it sits under it.
    allFormatsCheck_ = checkBox("chkAllFormats", "All formats", information, 24, 209, 99);
    allFormatsCheck_->setEnabled(false);
    imageDetailsCheck_ = checkBox("chkImage", "Ima&ge Info", information, 8, 226, 115);
    documentDetailsCheck_ = checkBox("chkMSOffice", "MS &Word/Excel\nFile Properties", information, 8, 241, 118, 26);

    // Sort, notes.
    sortFieldGroup_ = named(new RadioGroup(QStringLiteral(" Sort By "),
                                         {QStringLiteral("Short Name"), QStringLiteral("Long Name"), QStringLiteral("Extension"),
                                          QStringLiteral("File Type"), QStringLiteral("Size"), QStringLiteral("Date/Time"),
                                          QStringLiteral("Attributes")},
                                         1, client),
                          "grpSortField", 271, 279, 129, 125);
    sortFieldGroup_->setItemIndex(1);
    sortOrderGroup_ = named(new RadioGroup(QStringLiteral(" Sort Order "), {QStringLiteral("Ascending"), QStringLiteral("Descending")}, 1,
                                         client),
                          "grpSortOrder", 271, 406, 129, 52);
    sortOrderGroup_->setItemIndex(0);
    notesButton_ = named(new QPushButton(QStringLiteral("Important Notes  "), client), "cmdNotes", 271, 461, 128, 25);

    // Files, page layout, run commands.
    auto* files = named(new QGroupBox(QStringLiteral(" Files in Current Directory "), client), "grpFiles", 408, 7, 256, 300);
    fileList_ = named(new QListView(files), "File1", 6, 17, 244, 277);
    fileList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fileList_->setUniformItemSizes(true);
    filesModel_ = new FolderFilesModel(this);
    fileList_->setModel(filesModel_);

    pageColumnsGroup_ = named(new RadioGroup(QStringLiteral(" Columns "), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, 3,
                                       client),
                        "grpColumns", 408, 311, 112, 37);
    pageColumnsGroup_->setItemIndex(0);
    pageColumnsGroup_->setToolTip(QStringLiteral("See online help for information\nabout restrictions on columns."));
    orientationGroup_ = named(new RadioGroup(QStringLiteral(" Orientation "), {QStringLiteral("Portrait"), QStringLiteral("Landscape")}, 1,
                                           client),
                            "grpOrientation", 531, 311, 94, 49);
    orientationGroup_->setItemIndex(0);

    auto* font = group(" Font ", client, 408, 359, 255, 57);
    fontCombo_ = named(new QComboBox(font), "cboFont", 8, 15, 186, 21);
    fontSizeCombo_ = named(new QComboBox(font), "cboFontSize", 200, 15, 47, 21);
    fontSizeCombo_->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")});
    fontSizeCombo_->setCurrentIndex(2);
    shadeCheck_ = checkBox("chkShade", "Shade alternate lines", font, 8, 38, 200);

    exportButton_ = named(new QPushButton(QStringLiteral("&Export"), client), "cmdExport", 411, 423, 57, 58);
    // Alt+V belongs to "Version Info": the preview takes Alt+R.
    previewButton_ = named(new QPushButton(QStringLiteral("P&review"), client), "cmdPreview", 473, 423, 57, 58);
    printButton_ = named(new QPushButton(QStringLiteral("&Print"), client), "cmdPrint", 536, 423, 57, 58);
    printTreeViewButton_ = named(new QPushButton(QStringLiteral("Print\nTree View\n"), client), "cmdPrintTreeView", 599, 423, 65, 58);
    printTreeViewButton_->setToolTip(QStringLiteral("Print directory tree or file list exactly as shown in Explorer."));

    statusPanels_ = named(new StatusPanels(client), "Status1", 0, 489, 670, 26);
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* refresh = file->addAction(QStringLiteral("&Refresh"), this, &MainWindow::refreshFolderTree);
    refresh->setObjectName(QStringLiteral("Refresh1"));
    refresh->setShortcut(Qt::Key_F5);
    file->addSeparator();
    file->addAction(QStringLiteral("&Compare with Catalogue..."), this, &MainWindow::onCompareWithCatalogue)
        ->setObjectName(QStringLiteral("CompareWithCatalogue1"));
    file->addSeparator();
    QAction* selectSkin = file->addAction(QStringLiteral("Select Skin"), this, &MainWindow::onSelectSkin);
    selectSkin->setObjectName(QStringLiteral("SelectSkin1"));
    selectSkin->setShortcut(Qt::Key_F12);
    selectSkin->setEnabled(setup_.skins.has_value());
    file->addSeparator();
    file->addAction(QStringLiteral("&Print Setup"), this, &MainWindow::onPrintSetup)->setObjectName(QStringLiteral("PrintSetup1"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("Exit1"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* contents = help->addAction(QStringLiteral("&Contents"), this, &MainWindow::openHelpContents);
    contents->setObjectName(QStringLiteral("Contents1"));
    contents->setShortcut(Qt::Key_F1);
    help->addAction(QStringLiteral("&How to Fix Problem Accessing Help"), this, &MainWindow::showHelpProblem)
        ->setObjectName(QStringLiteral("HowtoFixProblemAccessingHelp1"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About"), this, &MainWindow::showAbout)->setObjectName(QStringLiteral("About1"));
}

} // namespace lw
