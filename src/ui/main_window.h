#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "listing/listing_options.h"
#include "platform/display_formats.h"
#include "platform/locale_info.h"
#include "ui/url_opener.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPrinter;
class QPushButton;
class QStringListModel;
class QTreeView;

namespace lw {

class DateBox;
class ExportSaveDialog;
class FileMaskFilter;
class FolderTreeModel;
class RadioGroup;
class SettingsBackend;
class StatusBarHost;
class StatusPanels;
class TfrmPageHeader;
class TfrmSaveDialogExt;

struct MainWindowSetup {
    SettingsBackend* settings = nullptr;
    QStringList arguments; // without the program name; the first names the start folder
    std::function<LocaleInfo()> locale = &LocaleInfo::fromSystem;
    UrlOpener openUrl = desktopUrlOpener();
    QString helpFile; // the manual, TABULIST.html beside the executable
};

// The main window: every listing option as a control, the folder tree to pick the start
// folder in, the files of that folder, the run commands and the status bar with Cancel.
// It loads the options from the settings when made and writes them back when closed.
// Controls carry their names as object names, so each can be found by it.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(MainWindowSetup setup);
    ~TfrmMain() override;

    // The folder selected in the tree: empty for the virtual items, "/" for the root,
    // other folders without a trailing "/".
    QString selectedFolderPath() const;
    void selectFolder(const QString& path);
    // True when a folder of the file system other than the topmost item is selected;
    // otherwise says why not in a message box.
    bool ValidateSelectedFolder();

    const DisplayFormats& displayFormats() const { return displayFormats_; }
    ListingOptions currentOptions() const;
    bool runUnderWay() const { return runUnderWay_; }
    QString statusText(int panel) const;

    TfrmPageHeader* pageHeaderDialog() const { return pageHeader_; }
    TfrmSaveDialogExt* exportPanel() const { return exportPanel_.get(); }
    StatusPanels* statusPanels() const { return statusPanels_; }
    QTreeView* folderTree() const { return Dir1_; }
    FolderTreeModel* folderModel() const { return folderModel_; }
    QListView* fileList() const { return File1_; }

    // Handlers, public so that every command can be driven the way the user drives it.
    void FormActivate();
    void cmdExportClick();
    void Refresh1Click();
    void Contents1Click();
    void cmdNotesClick();
    void HowtoFixProblemAccessingHelp1Click();
    void About1Click();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void loadSettings(const ListingOptions& options);
    void fillFontList(const std::string& fontName);
    void selectStartFolder();
    void Dir1Change();
    void Status1MouseDown(int x);
    void txtFilespecChange();
    void chkDirOnlyClick(bool checked);
    void chkHiddenClick(bool checked);
    void grpColumnsClick(int index);
    void PrintSetup1Click();
    void makeFileSystemModel();
    void showFilesOf(const QString& folder);

    MainWindowSetup setup_;
    SettingsBackend& settings_;
    DisplayFormats displayFormats_;
    std::string skinFileName_; // kept as stored until skins can be chosen
    bool runUnderWay_ = false;
    bool closeAfterRun_ = false;
    bool shownBefore_ = false;

    QTreeView* Dir1_ = nullptr;
    FolderTreeModel* folderModel_ = nullptr;
    QListView* File1_ = nullptr;
    QFileSystemModel* fileSystem_ = nullptr;
    FileMaskFilter* fileFilter_ = nullptr;
    QStringListModel* noFiles_ = nullptr;
    QLineEdit* txtFilespec_ = nullptr;
    QLineEdit* txtExclude_ = nullptr;
    QCheckBox* chkInclSub_ = nullptr;
    QComboBox* cboLevels_ = nullptr;
    QCheckBox* chkDirOnly_ = nullptr;
    QCheckBox* chkTree_ = nullptr;
    QCheckBox* chkPageHeader_ = nullptr;
    QCheckBox* chkExcludeEmpty_ = nullptr;
    QCheckBox* chkHidden_ = nullptr;
    QCheckBox* chkDateRange_ = nullptr;
    DateBox* txtFromDate_ = nullptr;
    DateBox* txtToDate_ = nullptr;
    QCheckBox* chkShortName_ = nullptr;
    QCheckBox* chkLongName_ = nullptr;
    QCheckBox* chkFileType_ = nullptr;
    QCheckBox* chkFileSize_ = nullptr;
    QCheckBox* chkFileDate_ = nullptr;
    RadioGroup* grpDate_ = nullptr;
    QCheckBox* chkFileAttr_ = nullptr;
    QCheckBox* chkVersion_ = nullptr;
    QCheckBox* chkMP3_ = nullptr;
    QCheckBox* chkImage_ = nullptr;
    QCheckBox* chkMSOffice_ = nullptr;
    RadioGroup* grpSortField_ = nullptr;
    RadioGroup* grpSortOrder_ = nullptr;
    RadioGroup* grpColumns_ = nullptr;
    RadioGroup* grpOrientation_ = nullptr;
    QComboBox* cboFont_ = nullptr;
    QComboBox* cboFontSize_ = nullptr;
    QCheckBox* chkShade_ = nullptr;
    QPushButton* cmdNotes_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    QPushButton* cmdPreview_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdPrintTreeView_ = nullptr;
    StatusPanels* statusPanels_ = nullptr;

    std::unique_ptr<StatusBarHost> host_;
    TfrmPageHeader* pageHeader_ = nullptr;
    // Declared before the dialog that hosts it, so the dialog lets go of it first.
    std::unique_ptr<TfrmSaveDialogExt> exportPanel_;
    std::unique_ptr<ExportSaveDialog> saveDialog_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace lw
