#pragma once

#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "library/library_location.h"
#include "library/library_read_thread.h"
#include "library/library_search.h"
#include "library/library_volume.h"
#include "listing/listing_run.h"
#include "ui/library/library_view_listing.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace lw {

class LibraryChoice;
class LibraryDatabase;
class RunHost;
class StatusPanels;
class WindowRun;

// The library of catalogues in a window: its volumes, browsable as they were listed; a search
// whose results come as the mask is typed; and the files kept more than once. The window keeps
// a connection of its own; every search runs on a thread with another, so typing stays smooth.
// Print, Preview and Export read and write on a thread of their own too, with their progress
// and Cancel in the window's status bar as the main window shows its own runs.
class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    LibraryWindow(LibraryLocation location, QWidget* parent);
    // The library `choice` names; another one chosen in the window is stored there.
    LibraryWindow(LibraryChoice& choice, QWidget* parent);
    ~LibraryWindow() override;

    // The library the window shows.
    const LibraryLocation& location() const { return location_; }

    // The volumes read anew: after a catalogue was filed while the window is open.
    void reload();

    // The view the commands take: the one the user last chose or worked in.
    LibraryView commandView() const { return view_; }
    // Writes the view as a listing through the export writers (all the search finds, beyond
    // those shown), as --find and --duplicates write it, and returns once written or
    // cancelled; the window handles its events meanwhile. Returns an error text, empty when
    // written or cancelled (the status bar says which).
    QString exportView(const QString& path, ExportFormat format);

    // The printer Print and Preview lay the pages out for: the main window's, so that its
    // Print Setup holds here too, else one of the window's own.
    void usePrinter(QPrinter* printer) { sharedPrinter_ = printer; }
    QPrinter& printer();
    // The main window's print choices (font, size, orientation, columns, shading) as they stand
    // when Print or Preview is given; without them the pages take the listing's defaults.
    void usePrintChoices(std::function<ListingOptions()> choices) { printChoices_ = std::move(choices); }

    // Whether a search typed is still on its way (for the tests).
    bool searching() const { return searchTimer_.isActive() || pendingSearch_ != 0; }
    // Whether Print, Preview or Export is under way, and the bar that shows its progress.
    bool runUnderWay() const;
    StatusPanels* statusPanels() const { return statusPanels_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUp();
    void buildControls();
    bool openDatabase();
    // The line saying which library is open, with the command to choose another, and the
    // password a server asks for (library_window_location.cpp).
    void buildLocationRow(QVBoxLayout* layout);
    void showLocation();
    void onChooseLibraryClicked();
    void onConnectClicked();
    // Opens `location` and, once it opens, shows it in every view and keeps it as the choice;
    // otherwise says why, the library open before staying open and chosen.
    void openChosen(LibraryLocation location, bool defaultFile);
    void askForPassword(const LibraryLocation& location, bool defaultFile, const QString& why);
    void fillVolumes();
    void onItemExpanded(QTreeWidgetItem* item);
    void fillVolumeFolders(QTreeWidgetItem* volumeItem);
    void fillFolderFiles(QTreeWidgetItem* folderItem);
    void onMaskEdited();
    void startSearch();
    void showHits(int generation, const std::vector<LibraryHit>& hits, const QString& problem, bool cut);
    void fillDuplicates();
    void onExportClicked();
    void onPrintClicked();
    void onPreviewClicked();
    void printView(bool preview);
    void showView(LibraryView view);
    void onFocusMoved(QWidget* now);
    void onStatusPanelPressed(int x);
    void cancelRun();
    void refreshCommands();
    // The volume and folder (below its start folder) chosen on the left, where one is.
    std::optional<std::pair<std::int64_t, std::string>> browsedFolder() const;
    const LibraryVolume* volumeOf(std::int64_t id) const;
    // The view the commands take, as it stands now.
    LibraryViewRequest viewRequest() const;
    // How many rows the view's listing will have, where the window knows; 0 when not.
    std::uint64_t viewRows(const LibraryViewRequest& request) const;
    // Runs `work` on a thread of its own, with its progress in the status bar, until it ends
    // or Cancel stops it. `error` takes the reason of a failure.
    LibraryReadThread::Outcome runInBackground(RunHost& host, const LibraryReadThread::Work& work, std::uint64_t rows,
                                               bool groups, std::string& error);
    QString volumeName(std::int64_t id) const;
    QString pathOf(const LibraryHit& hit) const;

    LibraryLocation location_;
    bool defaultFile_ = false;
    QString locationProblem_; // why the chosen library names none; empty when it names one
    LibraryChoice* choice_ = nullptr;
    // A library that waits for the password its server asks for.
    std::optional<std::pair<LibraryLocation, bool>> awaitingPassword_;
    std::unique_ptr<LibraryDatabase> db_;
    std::vector<LibraryVolume> volumes_;

    QTreeWidget* volumesTree_ = nullptr;
    QTabWidget* views_ = nullptr;
    QLineEdit* maskEdit_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QTreeWidget* hitsTree_ = nullptr;
    QTreeWidget* duplicatesTree_ = nullptr;
    QLabel* duplicatesStatus_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QLabel* viewLabel_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* locationLabel_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QWidget* passwordRow_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    StatusPanels* statusPanels_ = nullptr;
    std::unique_ptr<WindowRun> windowRun_;

    QTimer searchTimer_;
    std::atomic<int> generation_ {0};
    int pendingSearch_ = 0; // the generation still to show, 0 when none
    std::vector<QPointer<QThread>> searches_;
    bool duplicatesFilled_ = false;
    std::uint64_t duplicateGroups_ = 0;
    std::size_t hitsShown_ = 0;
    bool hitsCut_ = false; // more were found than are shown
    LibraryView view_ = LibraryView::Found;
    QPrinter* sharedPrinter_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
    std::function<ListingOptions()> printChoices_;
};

} // namespace lw
