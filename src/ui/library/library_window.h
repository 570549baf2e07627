#pragma once

#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "library/library_location.h"
#include "library/library_search.h"
#include "library/library_volume.h"
#include "listing/listing_run.h"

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
class ListingWriter;
struct ListingRun;

// What Print, Preview and Export of the window take: the folder chosen on the left with
// the folders below it, the files the search found, or the files kept more than once.
enum class LibraryView { Folder, Found, Duplicates };

// The library of catalogues in a window: its volumes, browsable as they were listed; a search
// whose results come as the mask is typed; and the files kept more than once. The window keeps
// a connection of its own; every search runs on a thread with another, so typing stays smooth.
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
    // those shown), as --find and --duplicates write it. Returns an error text, empty when
    // written.
    QString exportView(const QString& path, ExportFormat format);

    // The printer Print and Preview lay the pages out for: the main window's, so that its
    // Print Setup holds here too, else one of the window's own.
    void usePrinter(QPrinter* printer) { sharedPrinter_ = printer; }
    QPrinter& printer();

    // Whether a search typed is still on its way (for the tests).
    bool searching() const { return searchTimer_.isActive() || pendingSearch_ != 0; }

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
    void refreshCommands();
    // The volume and folder (below its start folder) chosen on the left, where one is.
    std::optional<std::pair<std::int64_t, std::string>> browsedFolder() const;
    const LibraryVolume* volumeOf(std::int64_t id) const;
    // Readies the run for the view's listing and hands the view to the writer (which the run
    // was readied for). Throws LibraryError.
    void prepareViewRun(ListingRun& run);
    void writeView(ListingRun& run, ListingWriter& writer);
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
    QWidget* passwordRow_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;

    QTimer searchTimer_;
    std::atomic<int> generation_ {0};
    int pendingSearch_ = 0; // the generation still to show, 0 when none
    std::vector<QPointer<QThread>> searches_;
    bool duplicatesFilled_ = false;
    std::uint64_t duplicateGroups_ = 0;
    std::size_t hitsShown_ = 0;
    LibraryView view_ = LibraryView::Found;
    QPrinter* sharedPrinter_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
};

} // namespace lw
