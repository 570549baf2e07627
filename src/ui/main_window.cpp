#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLayout>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTreeView>

#include "export/export_run.h"
#include "listing/run_setup.h"
#include "platform/settings_backend.h"
#include "platform/type_names.h"
#include "ui/about_window.h"
#include "ui/date_box.h"
#include "ui/export_save_dialog.h"
#include "ui/file_mask_filter.h"
#include "ui/folder_tree_model.h"
#include "ui/help_problem_window.h"
#include "ui/notes_window.h"
#include "ui/page_header_dialog.h"
#include "ui/radio_group.h"
#include "ui/save_dialog_ext.h"
#include "ui/status_bar_host.h"
#include "ui/status_panels.h"

namespace lw {
namespace {

constexpr const char* kTitle = "Listwright";

QString fromEngine(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// File names go to the engine as the bytes the file system uses.
std::string toEngine(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

TfrmMain::TfrmMain(MainWindowSetup setup) : setup_(std::move(setup)), settings_(*setup_.settings)
{
    setWindowTitle(QStringLiteral(" Listwright"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    host_ = std::make_unique<StatusBarHost>(*statusPanels_);

    connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmMain::Dir1Change);
    folderModel_->setAddVeto([](const QString& name) { return name == QLatin1String("My Digital Camera"); });
    connect(txtFilespec_, &QLineEdit::textChanged, this, &TfrmMain::txtFilespecChange);
    connect(txtExclude_, &QLineEdit::textChanged, this, &TfrmMain::txtFilespecChange);
    connect(chkDirOnly_, &QCheckBox::toggled, this, &TfrmMain::chkDirOnlyClick);
    connect(chkHidden_, &QCheckBox::toggled, this, &TfrmMain::chkHiddenClick);
    connect(grpColumns_, &RadioGroup::itemIndexChanged, this, &TfrmMain::grpColumnsClick);
    connect(cmdExport_, &QPushButton::clicked, this, &TfrmMain::cmdExportClick);
    connect(cmdNotes_, &QPushButton::clicked, this, &TfrmMain::cmdNotesClick);
    connect(statusPanels_, &StatusPanels::pressed, this, &TfrmMain::Status1MouseDown);

    // The date boxes need the locale's day and month order before their texts load.
    FormActivate();
    const ListingOptions options = loadListingOptions(settings_);
    loadSettings(options);
    chkHiddenClick(chkHidden_->isChecked());

    // Made after the main window, once for the whole program run.
    pageHeader_ = new TfrmPageHeader(this);
    exportPanel_ = std::make_unique<TfrmSaveDialogExt>();
    exportPanel_->loadFrom(options);

    Dir1_->expand(folderModel_->computerIndex());
    selectStartFolder();
}

TfrmMain::~TfrmMain() = default;

// Settings go into the controls in the order they were always read in: a control's handler
// runs as it is set, so "directories only" comes before "tree" and the column count before
// the orientation.
void TfrmMain::loadSettings(const ListingOptions& o)
{
    txtFilespec_->setText(fromEngine(o.IncludeFiles));
    txtExclude_->setText(fromEngine(o.ExcludeFiles));
    cboFontSize_->setCurrentIndex(o.FontSize);
    chkShortName_->setChecked(o.ShortName);
    chkLongName_->setChecked(o.LongName);
    chkFileType_->setChecked(o.FileType);
    chkFileSize_->setChecked(o.FileSize);
    chkFileDate_->setChecked(o.FileDate);
    chkFileAttr_->setChecked(o.FileAttr);
    chkVersion_->setChecked(o.VerInfo);
    chkMP3_->setChecked(o.MP3Info);
    chkImage_->setChecked(o.ImageInfo);
    chkMSOffice_->setChecked(o.MSOffice);
    grpDate_->setItemIndex(o.DateType);
    grpSortField_->setItemIndex(o.SortField);
    grpSortOrder_->setItemIndex(o.SortOrder);
    grpColumns_->setItemIndex(o.Columns);
    grpOrientation_->setItemIndex(o.Orientation);
    chkInclSub_->setChecked(o.IncludeSub);
    chkExcludeEmpty_->setChecked(o.ExcludeEmpty);
    cboLevels_->setCurrentIndex(o.Levels);
    chkDirOnly_->setChecked(o.DirOnly);
    chkTree_->setChecked(o.Tree);
    chkPageHeader_->setChecked(o.PageHeader);
    chkShade_->setChecked(o.PrintShade);
    chkHidden_->setChecked(o.Hidden);
    skinFileName_ = o.Skin;
    chkDateRange_->setChecked(o.DateRange);
    txtFromDate_->setBoxText(o.FromDate);
    txtToDate_->setBoxText(o.ToDate);
    fillFontList(o.FontName);
}

// The fonts the system has, sorted. A stored name must match exactly; otherwise the third
// font is taken, whichever it is.
void TfrmMain::fillFontList(const std::string& fontName)
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cboFont_->clear();
    cboFont_->addItems(families);
    const int stored = families.indexOf(fromEngine(fontName));
    cboFont_->setCurrentIndex(stored >= 0 ? stored : (families.size() > 2 ? 2 : -1));
}

ListingOptions TfrmMain::currentOptions() const
{
    ListingOptions o;
    o.IncludeFiles = txtFilespec_->text().toStdString();
    o.ExcludeFiles = txtExclude_->text().toStdString();
    o.FontName = cboFont_->currentText().toStdString();
    o.FontSize = cboFontSize_->currentIndex();
    o.ShortName = chkShortName_->isChecked();
    o.LongName = chkLongName_->isChecked();
    o.FileType = chkFileType_->isChecked();
    o.FileSize = chkFileSize_->isChecked();
    o.FileDate = chkFileDate_->isChecked();
    o.FileAttr = chkFileAttr_->isChecked();
    o.VerInfo = chkVersion_->isChecked();
    o.MP3Info = chkMP3_->isChecked();
    o.ImageInfo = chkImage_->isChecked();
    o.MSOffice = chkMSOffice_->isChecked();
    o.DateType = grpDate_->itemIndex();
    o.SortField = grpSortField_->itemIndex();
    o.SortOrder = grpSortOrder_->itemIndex();
    o.Columns = grpColumns_->itemIndex();
    o.Orientation = grpOrientation_->itemIndex();
    o.IncludeSub = chkInclSub_->isChecked();
    o.ExcludeEmpty = chkExcludeEmpty_->isChecked();
    o.DirOnly = chkDirOnly_->isChecked();
    o.Tree = chkTree_->isChecked();
    o.PageHeader = chkPageHeader_->isChecked();
    o.Hidden = chkHidden_->isChecked();
    o.DateRange = chkDateRange_->isChecked();
    o.Levels = cboLevels_->currentIndex();
    o.FromDate = txtFromDate_->boxText();
    o.ToDate = txtToDate_->boxText();
    o.PrintShade = chkShade_->isChecked();
    exportPanel_->storeInto(o);
    o.Skin = skinFileName_;
    return o;
}

// The first argument names the start folder; a file, a pattern or a path that does not
// exist selects the folder it is in. Without one, the file system root.
void TfrmMain::selectStartFolder()
{
    if (setup_.arguments.isEmpty()) {
        selectFolder(QStringLiteral("/"));
        return;
    }
    const QString argument = QDir::cleanPath(QDir::current().absoluteFilePath(setup_.arguments.constFirst()));
    const QFileInfo entry(argument);
    const bool hidden = entry.fileName().startsWith(u'.');
    if (entry.isDir() && (chkHidden_->isChecked() || !hidden)) {
        selectFolder(argument);
        return;
    }
    const QString folderPart = argument.left(argument.lastIndexOf(u'/') + 1);
    selectFolder(folderPart.size() > 1 ? folderPart.chopped(1) : folderPart);
}

void TfrmMain::selectFolder(const QString& path)
{
    const QModelIndex index = folderModel_->indexForPath(path);
    Dir1_->setCurrentIndex(index);
    Dir1_->scrollTo(index);
}

QString TfrmMain::selectedFolderPath() const
{
    return folderModel_->pathFor(Dir1_->currentIndex());
}

bool TfrmMain::ValidateSelectedFolder()
{
    const QModelIndex current = Dir1_->currentIndex();
    if (!selectedFolderPath().isEmpty() && current != folderModel_->computerIndex())
        return true;
    QMessageBox::critical(this, QString::fromLatin1(kTitle),
                          QStringLiteral("A directory must be selected - You cannot select ") + current.data().toString());
    return false;
}

QString TfrmMain::statusText(int panel) const
{
    return statusPanels_->panelText(panel);
}

void TfrmMain::FormActivate()
{
    displayFormats_ = chooseDisplayFormats(setup_.locale());
    txtFromDate_->setDateFormat(displayFormats_.dateFormat);
    txtToDate_->setDateFormat(displayFormats_.dateFormat);
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        move(screen()->availableGeometry().center() - frameGeometry().center() + pos());
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A run keeps using the window until it returns: cancel it and close afterwards.
    if (runUnderWay_) {
        closeAfterRun_ = true;
        host_->requestCancel();
        event->ignore();
        return;
    }
    saveListingOptions(currentOptions(), settings_);
    const std::string error = settings_.flush();
    if (!error.empty())
        QMessageBox::warning(this, QString::fromLatin1(kTitle), fromEngine(error));
    event->accept();
}

// Only the right panel cancels, and only while it offers to: a press on the progress text
// must not end a run by accident.
void TfrmMain::Status1MouseDown(int x)
{
    if (x > statusPanels_->leftPanelWidth() && statusPanels_->panelText(1) == QLatin1String(StatusPanels::kCancelText))
        host_->requestCancel();
}

void TfrmMain::Dir1Change()
{
    const QString folder = selectedFolderPath();
    if (folder.isEmpty()) {
        File1_->setModel(noFiles_);
        return;
    }
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        File1_->setModel(noFiles_);
        QMessageBox::critical(this, QString::fromLatin1(kTitle), QStringLiteral("The selected drive is empty or cannot be read"));
        return;
    }
    showFilesOf(folder);
}

void TfrmMain::makeFileSystemModel()
{
    auto* previous = fileSystem_;
    fileSystem_ = new QFileSystemModel(this);
    fileSystem_->setReadOnly(true);
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (chkHidden_ && chkHidden_->isChecked())
        filters |= QDir::Hidden | QDir::System;
    fileSystem_->setFilter(filters);
    fileFilter_->setFolder({});
    fileFilter_->setSourceModel(fileSystem_);
    delete previous;
}

void TfrmMain::showFilesOf(const QString& folder)
{
    fileSystem_->setRootPath(folder);
    const QModelIndex source = fileSystem_->index(folder);
    fileFilter_->setFolder(source);
    File1_->setModel(fileFilter_);
    File1_->setRootIndex(fileFilter_->mapFromSource(source));
}

// Both mask boxes share this handler; only the include masks filter the file list.
void TfrmMain::txtFilespecChange()
{
    fileFilter_->setMasks(txtFilespec_->text());
}

void TfrmMain::chkDirOnlyClick(bool checked)
{
    chkTree_->setEnabled(checked);
    if (!checked)
        chkTree_->setChecked(false);
}

void TfrmMain::chkHiddenClick(bool checked)
{
    folderModel_->setShowHidden(checked);
    makeFileSystemModel();
    Dir1Change();
}

// Two and four columns are laid out on portrait pages only.
void TfrmMain::grpColumnsClick(int index)
{
    if (index == 0) {
        grpOrientation_->setEnabled(true);
    } else if (index == 1 || index == 2) {
        grpOrientation_->setItemIndex(0);
        grpOrientation_->setEnabled(false);
    }
}

void TfrmMain::Refresh1Click()
{
    folderModel_->refresh();
    makeFileSystemModel();
    Dir1Change();
}

void TfrmMain::PrintSetup1Click()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.exec();
}

void TfrmMain::Contents1Click()
{
    // Nothing is reported when the manual cannot be opened: the Help menu explains what to do.
    setup_.openUrl(QUrl::fromLocalFile(setup_.helpFile));
}

void TfrmMain::cmdNotesClick()
{
    auto* notes = new TfrmNotes(this);
    notes->move(screen()->availableGeometry().center() - notes->rect().center());
    notes->exec();
}

void TfrmMain::HowtoFixProblemAccessingHelp1Click()
{
    (new TfrmHelpProblem(this, setup_.openUrl))->exec();
}

void TfrmMain::About1Click()
{
    (new TfrmAbout(this, setup_.openUrl))->exec();
}

// The export command: the folder check, the page header, the save dialog with its panel,
// then the run itself with progress and Cancel in the status bar.
void TfrmMain::cmdExportClick()
{
    // One run at a time: the run state and the status bar serve a single run. The button
    // is disabled while a run is under way; this guards every other way in.
    if (runUnderWay_)
        return;
    if (!ValidateSelectedFolder())
        return;
    if (chkPageHeader_->isChecked())
        pageHeader_->exec();
    if (!saveDialog_)
        saveDialog_ = std::make_unique<ExportSaveDialog>(this, *exportPanel_);
    const auto target = saveDialog_->ask();
    if (!target)
        return;

    ListingRun run;
    run.Options = currentOptions();
    run.Locale = setup_.locale();
    run.Format = target->format;
    run.PageHeaderText = pageHeader_->pageHeaderText();
    prepareListingRun(run, toEngine(selectedFolderPath()));
    // The run trims the masks and may change the sort field; the window shows what ran.
    txtFilespec_->setText(fromEngine(run.Options.IncludeFiles));
    txtExclude_->setText(fromEngine(run.Options.ExcludeFiles));
    if (grpSortField_->itemIndex() >= 0)
        grpSortField_->setItemIndex(run.Options.SortField);

    runUnderWay_ = true;
    cmdExport_->setEnabled(false);
    host_->beginRun();
    bool written = false;
    QString failure;
    try {
        runExport(run, toEngine(target->path), *host_, typeNameFor, exportDetails(run));
        written = true;
    } catch (const std::exception& error) {
        failure = fromEngine(error.what());
    }
    runUnderWay_ = false;
    cmdExport_->setEnabled(true);

    if (!failure.isEmpty()) {
        statusPanels_->setPanelText(0, {});
        statusPanels_->setPanelText(1, {});
        QMessageBox::critical(this, QString::fromLatin1(kTitle), failure);
    } else if (written && run.Options.OpenExport) {
        // A cancelled export is opened too: it shows how far the listing got.
        setup_.openUrl(QUrl::fromLocalFile(target->path));
    }
    if (closeAfterRun_)
        close();
}

} // namespace lw
