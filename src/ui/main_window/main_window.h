#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/library_choice.h"
#include "listing/listing_options.h"
#include "listing/listing_run.h"
#include "platform/display_formats.h"
#include "platform/locale_info.h"
#include "ui/skins/skin_start.h"
#include "ui/widgets/url_opener.h"

class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QComboBox;
class QLineEdit;
class QListView;
class QPrinter;
class QPushButton;
class QTreeView;

namespace lw {

class DateBox;
class ExportSaveDialog;
class LibraryWindow;
class FolderFilesModel;
class FolderTreeModel;
class RadioGroup;
class SettingsBackend;
class SkinEngine;
class StatusPanels;
class WindowRun;
class PageHeaderDialog;
class ExportOptionsPanel;

struct MainWindowSetup {
    SettingsBackend* settings = nullptr;
    // Without the program name, as the bytes the system gave; the first names the start folder.
    std::vector<std::string> arguments;
    std::function<LocaleInfo()> locale = &LocaleInfo::fromSystem;
    UrlOpener openUrl = desktopUrlOpener();
    QString helpFile; // the manual, TABULIST.html beside the executable
    // Window mode only: without it the window keeps the default look and shows no notice.
    std::optional<SkinSetup> skins;
    // Why the stored settings could not be taken in, told once the window shows; empty when
    // they could.
    std::string settingsProblem;
};

// The main window: every listing option as a control, the folder tree to pick the start
// folder in, the files of that folder, the run commands and the status bar with Cancel.
// It loads the options from the settings when made and writes them back when closed.
// Controls carry their names as object names, so each can be found by it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowSetup setup);
    ~MainWindow() override;

    // The folder selected in the tree, as the file system's bytes: empty for the virtual
    // items, "/" for the root, other folders without a trailing "/".
    std::string selectedFolderPath() const;
    void selectFolder(const std::string& path);
    // Selects `path` when it is a folder the tree shows, else the folder it is in (a file,
    // a pattern, a name that does not exist), as the command-line argument does.
    void selectPathOrItsFolder(const std::string& path);
    // The folders last used by a run, the latest first, as File > Recent Folders offers them.
    const std::vector<std::string>& recentFolders() const { return recentFolders_; }
    // True when a folder of the file system other than the topmost item is selected;
    // otherwise says why not in a message box.
    bool validateSelectedFolder();

    const DisplayFormats& displayFormats() const { return displayFormats_; }
    ListingOptions currentOptions() const;
    bool runUnderWay() const;
    QString statusText(int panel) const;

    PageHeaderDialog* pageHeaderDialog() const { return pageHeaderDialog_; }
    ExportOptionsPanel* exportPanel() const { return exportPanel_.get(); }
    StatusPanels* statusPanels() const { return statusPanels_; }
    QTreeView* folderTree() const { return folderTree_; }
    FolderTreeModel* folderModel() const { return folderModel_; }
    QListView* fileList() const { return fileList_; }

    // The printer the runs lay out against and print on, as Print Setup left it.
    QPrinter& printer();

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The commands, reached through their buttons, menu items and keys.
    void onExportClicked();
    // The printed listing, ending in the preview window or on the printer.
    void onPreviewClicked();
    void onPrintClicked();
    void onPrintSetup();
    void refreshFolderTree();
    void openHelpContents();
    void showNotes();
    void showHelpProblem();
    void showAbout();
    void onSelectSkin();
    void showPrintTreeView();
    void onCompareWithCatalogue();
    void showLibrary();
    void offerToAddToLibrary(const QString& catalogue);
    LibraryChoice& libraryChoice();

    void refreshDisplayFormats();
    void reportSettingsProblem();
    void buildControls();
    void buildMenus();
    void loadSettings(const ListingOptions& options);
    void fillFontList(const std::string& fontName);
    void selectStartFolder();
    void onFolderChanged();
    QString unreadableFolderText(const std::string& path) const;
    std::vector<QObject*> commandsThatWaitForARun();
    void onStatusPanelPressed(int x);
    void cancelRun();
    void onMasksChanged();
    void onDirectoriesOnlyToggled(bool checked);
    void onIncludeHiddenToggled(bool checked);
    void onPageColumnsChanged(int index);
    void startSkins();
    void applyStoredSkin(const std::string& storedValue);
    void showSkinNotice();
    void changeFolderTree(const std::function<void()>& change);
    void fillRunFromWindow(ListingRun& run);
    // A drag of local files or folders is taken; a drop selects the first one's folder.
    bool takesDrag(const QMimeData* data) const;
    void takeDrop(const QMimeData* data);
    void noteFolderUsed(const std::string& folder);
    void loadRecentFolders();
    void saveRecentFolders();
    void fillRecentFoldersMenu();
    void openRecentFolder(const std::string& folder);
    void runPrintCommand(bool preview);

    MainWindowSetup setup_;
    SettingsBackend& settings_;
    DisplayFormats displayFormats_;
    std::string skinFileName_; // the stored skin, written back unchanged
    bool shownBefore_ = false;
    std::optional<QRect> restoredGeometry_; // as the window was left, applied as it first shows
    bool treeChanging_ = false; // the tree's contents change: selection moves are not the user's

    QTreeView* folderTree_ = nullptr;
    FolderTreeModel* folderModel_ = nullptr;
    QListView* fileList_ = nullptr;
    FolderFilesModel* filesModel_ = nullptr;
    QLineEdit* includeEdit_ = nullptr;
    QLineEdit* excludeEdit_ = nullptr;
    QCheckBox* includeSubfoldersCheck_ = nullptr;
    QComboBox* levelsCombo_ = nullptr;
    QCheckBox* directoriesOnlyCheck_ = nullptr;
    QCheckBox* treeStyleCheck_ = nullptr;
    QCheckBox* pageHeaderCheck_ = nullptr;
    QCheckBox* excludeEmptyCheck_ = nullptr;
    QCheckBox* includeHiddenCheck_ = nullptr;
    QCheckBox* dateRangeCheck_ = nullptr;
    DateBox* fromDateBox_ = nullptr;
    DateBox* toDateBox_ = nullptr;
    QCheckBox* shortNameCheck_ = nullptr;
    QCheckBox* longNameCheck_ = nullptr;
    QCheckBox* typeNameCheck_ = nullptr;
    QCheckBox* sizeCheck_ = nullptr;
    QCheckBox* dateTimeCheck_ = nullptr;
    RadioGroup* dateKindGroup_ = nullptr;
    QCheckBox* attributesCheck_ = nullptr;
    QCheckBox* versionDetailsCheck_ = nullptr;
    QCheckBox* mp3DetailsCheck_ = nullptr;
    QCheckBox* allFormatsCheck_ = nullptr;
    QCheckBox* imageDetailsCheck_ = nullptr;
    QCheckBox* documentDetailsCheck_ = nullptr;
    RadioGroup* sortFieldGroup_ = nullptr;
    RadioGroup* sortOrderGroup_ = nullptr;
    RadioGroup* pageColumnsGroup_ = nullptr;
    RadioGroup* orientationGroup_ = nullptr;
    QComboBox* fontCombo_ = nullptr;
    QComboBox* fontSizeCombo_ = nullptr;
    QCheckBox* shadeCheck_ = nullptr;
    QPushButton* notesButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* printTreeViewButton_ = nullptr;
    StatusPanels* statusPanels_ = nullptr;
    QMenu* recentFoldersMenu_ = nullptr;
    std::vector<std::string> recentFolders_;

    std::unique_ptr<SkinEngine> skinEngine_;
    std::unique_ptr<WindowRun> windowRun_;
    PageHeaderDialog* pageHeaderDialog_ = nullptr;
    // Declared before the dialog that hosts it, so the dialog lets go of it first.
    std::unique_ptr<ExportOptionsPanel> exportPanel_;
    std::unique_ptr<ExportSaveDialog> saveDialog_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<LibraryWindow> libraryWindow_;
    // The library File > Library and "Add to Library" use, with a password typed this session.
    std::optional<LibraryChoice> libraryChoice_;
};

} // namespace lw
