#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <sys/stat.h>

#include "export/export_run.h"
#include "listing/run_setup.h"
#include "platform/absolute_path.h"
#include "platform/settings_backend.h"
#include "platform/type_names.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/export_options_panel.h"
#include "ui/dialogs/export_save_dialog.h"
#include "ui/dialogs/help_problem_dialog.h"
#include "ui/dialogs/notes_dialog.h"
#include "ui/main_window/option_controls.h"
#include "ui/main_window/status_panels.h"
#include "ui/main_window/window_run.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/page_header_dialog.h"
#include "ui/printing/printer_setup_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/tree_view/folder_files_model.h"
#include "ui/tree_view/folder_tree_model.h"
#include "ui/tree_view/print_tree_view_window.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/font_list.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/screen_placement.h"
#include "ui/widgets/window_geometry.h"

namespace lw {
namespace {

constexpr const char* kTitle = "Listwright";
// Where the window's place and size are kept (Left, Top, Width, Height).
constexpr const char* kGeometryGroup = "frmMain";
constexpr const char* kUnreadableFolder = QT_TRANSLATE_NOOP("lw::MainWindow", "The selected drive is empty or cannot be read");

QString fromEngine(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// File names go to the engine as the bytes the file system uses.
std::string toEngine(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The controls that show the stored options; the font list and the skin are set apart, as
// the font box shows the family the listing is drawn in and the skin has no control.
constexpr OptionControl kOptionControls[] = {
    {"IncludeFiles", "txtFilespec"}, {"ExcludeFiles", "txtExclude"}, {"FontSize", "cboFontSize"},
    {"ShortName", "chkShortName"}, {"LongName", "chkLongName"}, {"FileType", "chkFileType"},
    {"FileSize", "chkFileSize"}, {"FileDate", "chkFileDate"}, {"FileAttr", "chkFileAttr"},
    {"VerInfo", "chkVersion"}, {"MP3Info", "chkMP3"}, {"ImageInfo", "chkImage"},
    {"MSOffice", "chkMSOffice"}, {"DateType", "grpDate"}, {"SortField", "grpSortField"},
    {"SortOrder", "grpSortOrder"}, {"Columns", "grpColumns"}, {"Orientation", "grpOrientation"},
    {"IncludeSub", "chkInclSub"}, {"ExcludeEmpty", "chkExcludeEmpty"}, {"DirOnly", "chkDirOnly"},
    {"Tree", "chkTree"}, {"PageHeader", "chkPageHeader"}, {"Hidden", "chkHidden"},
    {"DateRange", "chkDateRange"}, {"Levels", "cboLevels"}, {"FromDate", "txtFromDate"},
    {"ToDate", "txtToDate"}, {"PrintShade", "chkShade"}, {"AllFormats", "chkAllFormats"},
};

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

MainWindow::MainWindow(MainWindowSetup setup) : setup_(std::move(setup)), settings_(*setup_.settings)
{
    setWindowTitle(tr(" Listwright"));
    buildControls();
    buildMenus();
    // As large as the controls want at the desktop's font, or as the user left it.
    // (A scroll area asks for less than its content does.)
    const QSize content = findChild<QWidget*>(QStringLiteral("client"))->sizeHint();
    resize(content.width(), content.height() + menuBar()->sizeHint().height() + statusPanels_->sizeHint().height());
    restoredGeometry_ = readWindowGeometry(settings_, kGeometryGroup);
    windowRun_ = std::make_unique<WindowRun>(*this, *statusPanels_, QString::fromLatin1(kTitle));
    windowRun_->setRunCommands(commandsThatWaitForARun());
    // Escape cancels as a press on the Cancel panel does; it does nothing while no run offers it.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &MainWindow::cancelRun);

    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &MainWindow::onFolderChanged);
    folderModel_->setAddVeto([](const QString& name) { return name == QLatin1String("My Digital Camera"); });
    connect(includeEdit_, &QLineEdit::textChanged, this, &MainWindow::onMasksChanged);
    connect(excludeEdit_, &QLineEdit::textChanged, this, &MainWindow::onMasksChanged);
    connect(directoriesOnlyCheck_, &QCheckBox::toggled, this, &MainWindow::onDirectoriesOnlyToggled);
    // All formats widens MP3 Info, Image Info and MS Word/Excel and means nothing without one.
    const auto offerAllFormats = [this] {
        allFormatsCheck_->setEnabled(mp3DetailsCheck_->isChecked() || imageDetailsCheck_->isChecked()
                                     || documentDetailsCheck_->isChecked());
    };
    connect(mp3DetailsCheck_, &QCheckBox::toggled, this, offerAllFormats);
    connect(imageDetailsCheck_, &QCheckBox::toggled, this, offerAllFormats);
    connect(documentDetailsCheck_, &QCheckBox::toggled, this, offerAllFormats);
    connect(includeHiddenCheck_, &QCheckBox::toggled, this, &MainWindow::onIncludeHiddenToggled);
    connect(pageColumnsGroup_, &RadioGroup::itemIndexChanged, this, &MainWindow::onPageColumnsChanged);
    connect(exportButton_, &QPushButton::clicked, this, &MainWindow::onExportClicked);
    connect(previewButton_, &QPushButton::clicked, this, &MainWindow::onPreviewClicked);
    connect(printButton_, &QPushButton::clicked, this, &MainWindow::onPrintClicked);
    connect(notesButton_, &QPushButton::clicked, this, &MainWindow::showNotes);
    connect(printTreeViewButton_, &QPushButton::clicked, this, &MainWindow::showPrintTreeView);
    connect(statusPanels_, &StatusPanels::pressed, this, &MainWindow::onStatusPanelPressed);

    startSkins();
    // The date boxes need the locale's day and month order before their texts load.
    refreshDisplayFormats();
    std::vector<RefusedSetting> refusedDates;
    const ListingOptions options = loadListingOptions(settings_, displayFormats_.dateFormat, &refusedDates);
    for (const RefusedSetting& refused : refusedDates) {
        if (!setup_.settingsProblem.empty())
            setup_.settingsProblem += "\n\n";
        setup_.settingsProblem += refused.problem + " The date box is left empty: enter the date again.";
    }
    loadSettings(options);
    onIncludeHiddenToggled(includeHiddenCheck_->isChecked());

    // Made after the main window, once for the whole program run.
    pageHeaderDialog_ = new PageHeaderDialog(this);
    exportPanel_ = std::make_unique<ExportOptionsPanel>();
    exportPanel_->loadFrom(options);

    loadRecentFolders();
    setAcceptDrops(true);
    folderTree_->viewport()->setAcceptDrops(true);
    folderTree_->viewport()->installEventFilter(this);

    folderTree_->expand(folderModel_->computerIndex());
    selectStartFolder();
    showSkinNotice();
}

MainWindow::~MainWindow() = default;

void MainWindow::loadSettings(const ListingOptions& o)
{
    showOptions(*this, kOptionControls, o);
    applyStoredSkin(o.Skin);
    fillFontList(o.FontName);
}

// The fonts the system has, sorted, showing the one the listing will be drawn in.
void MainWindow::fillFontList(const std::string& fontName)
{
    const QStringList families = listingFontFamilies();
    fontCombo_->clear();
    fontCombo_->addItems(families);
    fontCombo_->setCurrentIndex(shownFamilyIndex(families, fromEngine(fontName)));
}

ListingOptions MainWindow::currentOptions() const
{
    ListingOptions o;
    readOptions(*this, kOptionControls, o);
    o.FontName = fontCombo_->currentText().toStdString();
    exportPanel_->storeInto(o);
    o.Skin = skinFileName_;
    return o;
}

// The first argument names the start folder; a file, a pattern or a path that does not
// exist selects the folder it is in. Without one, the file system root.
void MainWindow::selectStartFolder()
{
    const std::optional<std::string> absoluteArgument =
        setup_.arguments.empty() ? std::nullopt : absolutePath(setup_.arguments.front());
    if (!absoluteArgument) {
        selectFolder("/");
        return;
    }
    selectPathOrItsFolder(*absoluteArgument);
}

void MainWindow::selectPathOrItsFolder(const std::string& argument)
{
    const std::size_t lastSlash = argument.rfind('/');
    const bool hidden = argument.compare(lastSlash + 1, 1, ".") == 0;
    if (isFolder(argument) && (includeHiddenCheck_->isChecked() || !hidden)) {
        selectFolder(argument);
        return;
    }
    selectFolder(lastSlash == 0 ? std::string("/") : argument.substr(0, lastSlash));
}

void MainWindow::selectFolder(const std::string& path)
{
    const QModelIndex index = folderModel_->indexForPath(QByteArray::fromStdString(path));
    folderTree_->setCurrentIndex(index);
    folderTree_->scrollTo(index);
}

std::string MainWindow::selectedFolderPath() const
{
    return folderModel_->pathFor(folderTree_->currentIndex()).toStdString();
}

bool MainWindow::validateSelectedFolder()
{
    const QModelIndex current = folderTree_->currentIndex();
    const std::string path = selectedFolderPath();
    if (path.empty() || current == folderModel_->computerIndex()) {
        QMessageBox::critical(this, QString::fromLatin1(kTitle),
                              tr("A directory must be selected - You cannot select ") + current.data().toString());
        return false;
    }
    if (isFolder(path))
        return true;
    // Gone since it was selected: listing it would pass an empty listing off as the folder's,
    // so it is refused as the command line refuses it, and the tree lets go of it.
    QMessageBox::critical(this, QString::fromLatin1(kTitle), unreadableFolderText(path));
    refreshFolderTree();
    return false;
}

bool MainWindow::runUnderWay() const
{
    return windowRun_->underWay();
}

QString MainWindow::statusText(int panel) const
{
    return statusPanels_->panelText(panel);
}

void MainWindow::refreshDisplayFormats()
{
    const LocaleInfo locale = setup_.locale();
    displayFormats_ = chooseDisplayFormats(locale);
    fromDateBox_->setDateFormat(displayFormats_.dateFormat, locale.dateSeparator);
    toDateBox_->setDateFormat(displayFormats_.dateFormat, locale.dateSeparator);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshDisplayFormats();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        placeOnScreen(*this, restoredGeometry_);
        // Once the window itself is up: a box shown before it would be stacked beneath it.
        QTimer::singleShot(0, this, &MainWindow::reportSettingsProblem);
    }
}

// Told once, as the window first shows, in a box above it that leaves the window usable
// meanwhile.
void MainWindow::reportSettingsProblem()
{
    if (setup_.settingsProblem.empty())
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromLatin1(kTitle), fromEngine(setup_.settingsProblem),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("settingsProblemBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    box->raise();
    box->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A run keeps using the window until it returns: cancel it and close afterwards.
    if (windowRun_->holdClose()) {
        event->ignore();
        return;
    }
    saveListingOptions(currentOptions(), settings_, displayFormats_.dateFormat);
    saveRecentFolders();
    saveWindowGeometry(settings_, kGeometryGroup, *this);
    const std::string error = settings_.flush();
    if (!error.empty())
        QMessageBox::warning(this, QString::fromLatin1(kTitle), fromEngine(error));
    event->accept();
}

// The run commands themselves, and whatever would open a window or change the selected
// folder while the run holds the window's thread.
std::vector<QObject*> MainWindow::commandsThatWaitForARun()
{
    std::vector<QObject*> commands {exportButton_, previewButton_,      printButton_, printTreeViewButton_, notesButton_,
                                    folderTree_,   includeHiddenCheck_, fromDateBox_, toDateBox_};
    for (const char* name : {"Refresh1", "CompareWithCatalogue1", "SelectSkin1", "PrintSetup1", "HowtoFixProblemAccessingHelp1", "About1"})
        commands.push_back(findChild<QAction*>(QString::fromLatin1(name)));
    return commands;
}

// Only the right panel cancels: a press on the progress text must not end a run by accident.
void MainWindow::onStatusPanelPressed(int x)
{
    if (x > statusPanels_->leftPanelWidth())
        cancelRun();
}

void MainWindow::cancelRun()
{
    if (windowRun_->host().cancelOffered())
        windowRun_->host().requestCancel();
}

void MainWindow::onFolderChanged()
{
    if (treeChanging_)
        return;
    const std::string path = selectedFolderPath();
    if (!filesModel_->setFolder(QByteArray::fromStdString(path)))
        QMessageBox::critical(this, QString::fromLatin1(kTitle), unreadableFolderText(path));
}

// A folder removed since the tree showed it is named as gone: "empty or cannot be read"
// would send the user looking for a fault in a folder that is not there.
QString MainWindow::unreadableFolderText(const std::string& path) const
{
    if (!path.empty() && !pathExists(path))
        return tr("The folder %1 no longer exists: it was removed or renamed.").arg(QFile::decodeName(QByteArray::fromStdString(path)));
    return tr(kUnreadableFolder);
}

// When the selected folder leaves the tree, the view would pass the selection to a
// neighbour, and a run would list that instead. The nearest parent still in the tree takes
// it. The callers show the files of whatever ends up selected.
void MainWindow::changeFolderTree(const std::function<void()>& change)
{
    const std::string selected = selectedFolderPath();
    treeChanging_ = true;
    change();
    if (!selected.empty())
        selectFolder(selected);
    treeChanging_ = false;
}

// Both mask boxes share this handler; only the include masks filter the file list.
void MainWindow::onMasksChanged()
{
    filesModel_->setMasks(includeEdit_->text());
    filesModel_->reload();
}

void MainWindow::onDirectoriesOnlyToggled(bool checked)
{
    treeStyleCheck_->setEnabled(checked);
    if (!checked)
        treeStyleCheck_->setChecked(false);
}

void MainWindow::onIncludeHiddenToggled(bool checked)
{
    filesModel_->setShowHidden(checked);
    changeFolderTree([&] { folderModel_->setShowHidden(checked); });
    onFolderChanged();
}

// Two and four columns are laid out on portrait pages only.
void MainWindow::onPageColumnsChanged(int index)
{
    if (index < 0)
        return; // nothing selected: the orientation stays as it is
    const bool oneColumn = static_cast<PageColumns>(index) == PageColumns::One;
    if (!oneColumn)
        orientationGroup_->setItemIndex(static_cast<int>(PageOrientation::Portrait));
    orientationGroup_->setEnabled(oneColumn);
}

void MainWindow::refreshFolderTree()
{
    changeFolderTree([this] { folderModel_->refresh(); });
    onFolderChanged();
}

QPrinter& MainWindow::printer()
{
    if (!printer_)
        printer_ = makeListingPrinter();
    return *printer_;
}

void MainWindow::onPrintSetup()
{
    PrinterSetupDialog(printer(), this).exec();
}

void MainWindow::openHelpContents()
{
    // Nothing is reported when the manual cannot be opened: the Help menu explains what to do.
    setup_.openUrl(QUrl::fromLocalFile(setup_.helpFile));
}

void MainWindow::showNotes()
{
    auto* notes = new NotesDialog(this);
    centreOnScreen(*notes);
    notes->exec();
}

void MainWindow::showHelpProblem()
{
    (new HelpProblemDialog(this, setup_.openUrl))->exec();
}

void MainWindow::showPrintTreeView()
{
    PrintTreeViewSetup treeSetup;
    treeSetup.settings = &settings_;
    treeSetup.printer = &printer();
    treeSetup.startFolder = QByteArray::fromStdString(selectedFolderPath());
    (new PrintTreeViewWindow(this, std::move(treeSetup)))->exec();
}

void MainWindow::showAbout()
{
    (new AboutDialog(this, setup_.openUrl))->exec();
}

// The run from the window's options, the page header and the selected folder. The run trims
// the masks and may change the sort field; the window shows what ran.
void MainWindow::fillRunFromWindow(ListingRun& run)
{
    run.Options = currentOptions();
    run.Locale = setup_.locale();
    run.PageHeaderText = pageHeaderDialog_->pageHeaderText();
    prepareListingRun(run, selectedFolderPath());
    includeEdit_->setText(fromEngine(run.Options.IncludeFiles));
    excludeEdit_->setText(fromEngine(run.Options.ExcludeFiles));
    if (sortFieldGroup_->itemIndex() >= 0)
        sortFieldGroup_->setItemIndex(static_cast<int>(*run.Options.SortField));
}

// The export command: the folder check, the page header, the save dialog with its panel,
// then the run itself with progress and Cancel in the status bar.
void MainWindow::onExportClicked()
{
    // The run commands are disabled while a run is under way; this guards every other way
    // in, before any dialog opens.
    if (windowRun_->underWay())
        return;
    if (!validateSelectedFolder())
        return;
    if (pageHeaderCheck_->isChecked())
        pageHeaderDialog_->exec();
    if (!saveDialog_)
        saveDialog_ = std::make_unique<ExportSaveDialog>(this, *exportPanel_, settings_);
    const auto target = saveDialog_->ask();
    // The folder may have gone while the dialogs were open.
    if (!target || !validateSelectedFolder())
        return;

    ListingRun run;
    run.Format = target->format;
    fillRunFromWindow(run);
    noteFolderUsed(selectedFolderPath());

    bool completed = false;
    windowRun_->start(
        [&](RunHost& host) {
            completed = runExport(run, toEngine(target->path), host, typeNameFor, exportDetails(run)) == ExportOutcome::Completed;
        },
        [&] {
            // A cancelled or interrupted listing stays closed: opened, it would pass for complete.
            if (completed && run.Options.OpenExport)
                setup_.openUrl(QUrl::fromLocalFile(target->path));
            if (completed && run.Format == ExportFormat::Json)
                offerToAddToLibrary(target->path);
        });
}

} // namespace lw
