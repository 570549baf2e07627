#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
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

namespace lw {

class LibraryDatabase;

// The library of catalogues in a window: its volumes, browsable as they were listed; a search
// whose results come as the mask is typed; and the files kept more than once. The window keeps
// a connection of its own; every search runs on a thread with another, so typing stays smooth.
class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    LibraryWindow(LibraryLocation location, QWidget* parent);
    ~LibraryWindow() override;

    // The volumes read anew: after a catalogue was filed while the window is open.
    void reload();

    // Writes the entries the current mask finds as a listing, as --find writes it. Returns an
    // error text, empty when written.
    QString exportHits(const QString& path, ExportFormat format);

    // Whether a search typed is still on its way (for the tests).
    bool searching() const { return searchTimer_.isActive() || pendingSearch_ != 0; }

private:
    void buildControls();
    bool openDatabase();
    void fillVolumes();
    void onItemExpanded(QTreeWidgetItem* item);
    void fillVolumeFolders(QTreeWidgetItem* volumeItem);
    void fillFolderFiles(QTreeWidgetItem* folderItem);
    void onMaskEdited();
    void startSearch();
    void showHits(int generation, const std::vector<LibraryHit>& hits, const QString& problem, bool cut);
    void fillDuplicates();
    void onExportClicked();
    QString volumeName(std::int64_t id) const;
    QString pathOf(const LibraryHit& hit) const;

    LibraryLocation location_;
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
    QLabel* problem_ = nullptr;

    QTimer searchTimer_;
    std::atomic<int> generation_ {0};
    int pendingSearch_ = 0; // the generation still to show, 0 when none
    std::vector<QPointer<QThread>> searches_;
    bool duplicatesFilled_ = false;
};

} // namespace lw
