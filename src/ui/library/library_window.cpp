/*
 * Shows a library's volumes as a tree that is filled as it is opened, next to a name search and a
 * list of duplicates. Browsing and duplicates use the window's own connection, opened on first
 * need, while a search runs on a worker thread and hands its hits back through the event loop. A
 * generation counter ties the two threads together: raising it makes older searches stop and their
 * results be ignored. The volumes read by reload() also supply the names and paths shown in the
 * other two views, so they are read before those are filled.
 */
#include "ui/library/library_window.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <charconv>
#include <map>

#include "library/library_browse.h"
#include "library/library_choice.h"
#include "library/library_database.h"
#include "library/library_duplicates.h"
#include "library/library_error.h"
#include "ui/library/typed_masks.h"
#include "ui/library/library_window_items.h"
#include "ui/main_window/status_panels.h"
#include "ui/main_window/window_run.h"

namespace lw {
namespace {

// After the roles that say where an item stands.
constexpr int kFilledRole = kFolderPathRole + 1;

// More hits than a list can usefully show; the export writes them all.
constexpr std::size_t kHitsShown = 10000;

// The search waits for a pause in the typing, so that each key does not start one.
constexpr int kTypingPauseMs = 250;

// Columns of the volumes tree, in the order of the headings given in buildControls(). The other
// two trees have different columns and use plain numbers.
enum Column { kName, kFolder, kHost, kDate, kFiles, kSize };

// Thrown from the hit callback to get out of searchLibrary() early, either because a newer search
// has begun or because enough hits were gathered. It is a type of its own so that stopping is not
// reported as a library error.
struct SearchSuperseded {};

QString dateText(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString dateText(std::int64_t ns)
{
    // File times are in nanoseconds and Qt takes milliseconds: 1700000000123456789 becomes
    // 1700000000123.
    return dateText(QDateTime::fromMSecsSinceEpoch(ns / 1000000));
}

// A volume's date is the catalogue's ISO text; shown in local time like its files' dates, or as
// it stands when it is no date.
QString madeText(const std::string& made)
{
    const QString text = libraryText(made);
    const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    return when.isValid() ? dateText(when) : text;
}

QTreeWidget* newTree(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderLabels(headings);
    // With equal row heights Qt need not measure each row, which matters with up to 10000 hits.
    tree->setUniformRowHeights(true);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    return tree;
}

} // namespace

LibraryWindow::LibraryWindow(LibraryLocation location, QWidget* parent) : QWidget(parent, Qt::Window), location_(std::move(location))
{
    defaultFile_ = !location_.postgres && location_.file == defaultLibraryFile();
    setUp();
}

// When the choice names no library, the reason is kept in locationProblem_ and location_ stays as
// default-constructed. openDatabase() and startSearch() both look at that text first and do not
// try to open anything while it is set.
LibraryWindow::LibraryWindow(LibraryChoice& choice, QWidget* parent) : QWidget(parent, Qt::Window), choice_(&choice)
{
    std::string problem;
    if (auto chosen = choice.current(problem))
        location_ = std::move(*chosen);
    else
        locationProblem_ = QString::fromStdString(problem);
    defaultFile_ = choice.isDefault();
    setUp();
}

void LibraryWindow::setUp()
{
    setObjectName(QStringLiteral("LibraryWindow"));
    // Closing the window deletes it, so it has to be created with new, and a pointer kept to it
    // elsewhere dangles after the close unless it is a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Library"));
    // Starting a running timer again begins its interval anew, so the search fires once, 250 ms
    // after the last key.
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(kTypingPauseMs);
    connect(&searchTimer_, &QTimer::timeout, this, &LibraryWindow::startSearch);
    buildControls();
    resize(960, 560);
    // Comes last because it fills the widgets that buildControls() has just made.
    reload();
}

LibraryWindow::~LibraryWindow()
{
    // A search still on its way stops at its next hit and is waited for: it reports to this window.
    ++generation_;
    // Finished threads delete themselves, which turns their guarded pointers null; only the others
    // are waited for. Without the wait a worker could read generation_ after the window is gone. A
    // result already queued for the window is dropped by Qt along with it.
    for (const QPointer<QThread>& search : searches_)
        if (search)
            search->wait();
}

void LibraryWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    buildLocationRow(layout);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    volumesTree_ = newTree(splitter, "tvVolumes", {tr("Volume"), tr("Folder"), tr("Host"), tr("Made"), tr("Files"), tr("Size")});
    connect(volumesTree_, &QTreeWidget::itemExpanded, this, &LibraryWindow::onItemExpanded);
    splitter->addWidget(volumesTree_);

    views_ = new QTabWidget(splitter);
    views_->setObjectName(QStringLiteral("tabLibraryViews"));
    auto* findPage = new QWidget(views_);
    findPage->setObjectName(QStringLiteral("pageFind"));
    auto* findLayout = new QVBoxLayout(findPage);
    maskEdit_ = new QLineEdit(findPage);
    maskEdit_->setObjectName(QStringLiteral("edtFind"));
    maskEdit_->setPlaceholderText(tr("Names to find, e.g. report or *.jpg;*.png"));
    maskEdit_->setClearButtonEnabled(true);
    connect(maskEdit_, &QLineEdit::textChanged, this, &LibraryWindow::onMaskEdited);
    findLayout->addWidget(maskEdit_);
    hitsTree_ = newTree(findPage, "tvHits", {tr("Volume"), tr("Path"), tr("Size"), tr("Modified")});
    hitsTree_->setRootIsDecorated(false);
    findLayout->addWidget(hitsTree_, 1);
    findStatus_ = new QLabel(findPage);
    findStatus_->setObjectName(QStringLiteral("lblFindStatus"));
    findLayout->addWidget(findStatus_);
    views_->addTab(findPage, tr("&Find"));

    auto* duplicatesPage = new QWidget(views_);
    duplicatesPage->setObjectName(QStringLiteral("pageDuplicates"));
    auto* duplicatesLayout = new QVBoxLayout(duplicatesPage);
    duplicatesTree_ = newTree(duplicatesPage, "tvDuplicates", {tr("File"), tr("Volume"), tr("Size"), tr("Space beyond one copy")});
    duplicatesLayout->addWidget(duplicatesTree_, 1);
    duplicatesStatus_ = new QLabel(duplicatesPage);
    duplicatesStatus_->setObjectName(QStringLiteral("lblDuplicatesStatus"));
    duplicatesLayout->addWidget(duplicatesStatus_);
    // The second tab, index 1. The handlers below and reload() test for that number, so a change
    // in the order of the tabs has to be made there too.
    views_->addTab(duplicatesPage, tr("&Duplicates"));
    // Finding duplicates reads the whole library: only once asked for.
    connect(views_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && !duplicatesFilled_)
            fillDuplicates();
    });
    splitter->addWidget(views_);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    // The commands take the view last chosen: a folder on the left, or the tab on the right.
    // An item chosen, not merely current: the tree makes its first item current as it takes
    // the focus, which chooses nothing.
    connect(volumesTree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!volumesTree_->selectedItems().isEmpty())
            showView(LibraryView::Folder);
    });
    // Slots run in the order they were connected, so on a first visit to the duplicates tab the
    // list is filled before showView() runs. Both connections are made after the tabs were added,
    // since adding the first one makes it current and would call showView() while the label and
    // buttons below do not exist yet.
    connect(views_, &QTabWidget::currentChanged, this,
            [this](int index) { showView(index == 1 ? LibraryView::Duplicates : LibraryView::Found); });
    // The signal covers the whole application: the widget passed on may belong to another window,
    // and is null when the focus leaves the application.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusMoved(now); });

    auto* buttons = new QHBoxLayout;
    viewLabel_ = new QLabel(this);
    viewLabel_->setObjectName(QStringLiteral("lblCommandView"));
    viewLabel_->setWordWrap(true);
    buttons->addWidget(viewLabel_, 1);
    printButton_ = new QPushButton(tr("&Print..."), this);
    printButton_->setObjectName(QStringLiteral("btnPrintLibrary"));
    connect(printButton_, &QPushButton::clicked, this, &LibraryWindow::onPrintClicked);
    buttons->addWidget(printButton_);
    previewButton_ = new QPushButton(tr("Pre&view..."), this);
    previewButton_->setObjectName(QStringLiteral("btnPreviewLibrary"));
    connect(previewButton_, &QPushButton::clicked, this, &LibraryWindow::onPreviewClicked);
    buttons->addWidget(previewButton_);
    exportButton_ = new QPushButton(tr("&Export..."), this);
    exportButton_->setObjectName(QStringLiteral("btnExportLibrary"));
    connect(exportButton_, &QPushButton::clicked, this, &LibraryWindow::onExportClicked);
    buttons->addWidget(exportButton_);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("btnCloseLibrary"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The main window's status bar and run: progress on the left, Cancel on the right, the
    // commands waiting while a listing is under way.
    statusPanels_ = new StatusPanels(this);
    statusPanels_->setObjectName(QStringLiteral("LibraryStatus"));
    connect(statusPanels_, &StatusPanels::pressed, this, &LibraryWindow::onStatusPanelPressed);
    layout->addWidget(statusPanels_);
    windowRun_ = std::make_unique<WindowRun>(*this, *statusPanels_, windowTitle());
    // Another library is not chosen under a listing of this one.
    windowRun_->setRunCommands({printButton_, previewButton_, exportButton_, chooseButton_});
    // Escape cancels as a press on the Cancel panel does; it does nothing while no run offers it.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &LibraryWindow::cancelRun);
    refreshCommands();
}

// Opens the window's connection on first use and returns true at once when there is one already.
// On false the reason has been dealt with here, either shown in the problem line or passed to
// askForPassword(), so callers just return.
bool LibraryWindow::openDatabase()
{
    if (db_)
        return true;
    if (!locationProblem_.isEmpty()) {
        problem_->setText(locationProblem_);
        problem_->show();
        return false;
    }
    try {
        db_ = std::make_unique<LibraryDatabase>(location_, [](const std::string&) {});
        problem_->hide();
        return true;
    } catch (const LibraryPasswordNeeded& error) {
        // A missing password is no plain failure: the location and its default flag are handed on
        // with the server's message, so that the same library can be tried again once a password
        // is given.
        askForPassword(location_, defaultFile_, QString::fromUtf8(error.what()));
        return false;
    } catch (const LibraryError& error) {
        problem_->setText(QString::fromUtf8(error.what()));
        problem_->show();
        return false;
    }
}

// Empties the volumes tree and fills every view that is in use again, over the connection already
// open if there is one. When the volumes cannot be read, the list stays empty and the problem line
// says why.
void LibraryWindow::reload()
{
    volumesTree_->clear();
    volumes_.clear();
    // Makes the duplicates tab read the library again the next time it is shown.
    duplicatesFilled_ = false;
    duplicateGroups_ = 0;
    refreshCommands();
    if (!openDatabase())
        return;
    try {
        // Has to come before the duplicates and the search, because volumeName() and pathOf() look
        // volumes up in this list.
        volumes_ = libraryVolumes(*db_);
    } catch (const LibraryError& error) {
        problem_->setText(QString::fromUtf8(error.what()));
        problem_->show();
    }
    fillVolumes();
    // When the duplicates tab is already in front, no tab change will come to fill it.
    if (views_->currentIndex() == 1)
        fillDuplicates();
    // Searches at once, without the typing pause, since no key was pressed.
    if (!maskEdit_->text().trimmed().isEmpty())
        startSearch();
}

void LibraryWindow::fillVolumes()
{
    for (const LibraryVolume& volume : volumes_) {
        std::uint64_t bytes = 0;
        // The size is kept as text. Where it does not begin with a number, or the number does not
        // fit 64 bits, from_chars leaves the zero set above.
        std::from_chars(volume.bytes.data(), volume.bytes.data() + volume.bytes.size(), bytes);
        auto* item = new QTreeWidgetItem(volumesTree_);
        item->setText(kName, libraryText(volume.label));
        item->setText(kFolder, libraryText(volume.startFolder));
        item->setText(kHost, libraryText(volume.host));
        item->setText(kDate, madeText(volume.made));
        item->setText(kFiles, groupedNumber(volume.files));
        item->setText(kSize, groupedNumber(bytes));
        item->setToolTip(kFiles, tr("%1 files in %2 folders").arg(groupedNumber(volume.files), groupedNumber(volume.folders)));
        item->setData(kName, kVolumeRole, static_cast<qlonglong>(volume.id));
        // Shows the opening arrow although the item has no children yet; without it the user could
        // not expand the volume, and expanding is what reads its folders.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    for (int column = 0; column < volumesTree_->columnCount(); ++column)
        volumesTree_->resizeColumnToContents(column);
}

// Reads an item's children the first time it is opened. A top-level item is a volume and gets its
// folders and the files of its start folder; a deeper one is a folder and gets its files.
void LibraryWindow::onItemExpanded(QTreeWidgetItem* item)
{
    if (item->data(kName, kFilledRole).toBool() || !openDatabase())
        return;
    // Opening the item a second time must not add the same children again. The mark lasts as long
    // as the item, and reload() makes new ones.
    item->setData(kName, kFilledRole, true);
    try {
        if (item->parent() == nullptr)
            fillVolumeFolders(item);
        else
            fillFolderFiles(item);
    } catch (const LibraryError& error) {
        problem_->setText(QString::fromUtf8(error.what()));
        problem_->show();
    }
    // The children are known now, so an item that turned out empty loses its arrow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    volumesTree_->resizeColumnToContents(kName); // the names just shown are deeper in
}

// A volume's folders as a tree, all at once (they are few beside its files); each folder's
// files are read when it is opened.
void LibraryWindow::fillVolumeFolders(QTreeWidgetItem* volumeItem)
{
    const std::int64_t volumeId = volumeItem->data(kName, kVolumeRole).toLongLong();
    // Items made so far, by folder path. A parent is found only if it was listed before its
    // children; a folder whose parent is not in the map is put directly under the volume.
    std::map<std::string, QTreeWidgetItem*> items;
    LibraryFolder start;
    for (const LibraryFolder& folder : volumeFolders(*db_, volumeId)) {
        if (folder.path.empty()) {
            // The empty path is the start folder itself. It gets no item of its own, and its files
            // are put straight under the volume further down.
            start = folder;
            continue;
        }
        // "a/b/": its parent is "a/", or the volume for a folder just below the start.
        const std::string inner = folder.path.substr(0, folder.path.size() - 1);
        const auto slash = inner.rfind('/');
        // For "a/b/c/" the inner part is "a/b/c", the last slash is at 3, the parent is "a/b/" and
        // the name shown is "c". For "a/" there is no slash left, so the parent path is empty,
        // which is never a key in the map, and the item goes under the volume.
        const std::string parentPath = slash == std::string::npos ? std::string() : inner.substr(0, slash + 1);
        const auto parent = items.find(parentPath);
        auto* item = new QTreeWidgetItem(parent == items.end() ? volumeItem : parent->second);
        item->setText(kName, libraryText(slash == std::string::npos ? inner : inner.substr(slash + 1)));
        item->setData(kName, kVolumeRole, static_cast<qlonglong>(volumeId));
        item->setData(kName, kFolderIdRole, static_cast<qlonglong>(folder.id));
        // Stored as raw bytes, so that fillFolderFiles() gets back exactly the path the library
        // holds, even where it is not valid UTF-8.
        item->setData(kName, kFolderPathRole, QByteArray::fromStdString(folder.path));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        items.emplace(folder.path, item);
    }
    // The id is still zero when no folder with an empty path was listed. Reading these files after
    // the loop places them below the folders.
    if (start.id != 0) {
        for (const LibraryHit& entry : folderEntries(*db_, start, volumeId)) {
            auto* file = new QTreeWidgetItem(volumeItem);
            file->setText(kName, libraryText(entry.name));
            file->setText(kDate, dateText(entry.modifiedNs));
            file->setText(kSize, groupedNumber(entry.size));
            file->setData(kName, kFilledRole, true);
        }
    }
}

void LibraryWindow::fillFolderFiles(QTreeWidgetItem* folderItem)
{
    // Only folder items carry a folder id, which is how files are told apart from them.
    if (!folderItem->data(kName, kFolderIdRole).isValid())
        return; // a file
    LibraryFolder folder {folderItem->data(kName, kFolderIdRole).toLongLong(),
                          folderItem->data(kName, kFolderPathRole).toByteArray().toStdString()};
    for (const LibraryHit& entry : folderEntries(*db_, folder, folderItem->data(kName, kVolumeRole).toLongLong())) {
        auto* file = new QTreeWidgetItem(folderItem);
        file->setText(kName, libraryText(entry.name));
        file->setText(kDate, dateText(entry.modifiedNs));
        file->setText(kSize, groupedNumber(entry.size));
        file->setData(kName, kFilledRole, true);
    }
}

// Raising the generation stops a running search at its next hit and makes showHits() ignore a
// result already queued. The old hits stay in view until the new ones arrive, unless the field was
// emptied.
void LibraryWindow::onMaskEdited()
{
    ++generation_; // whatever is on its way is out of date now
    if (maskEdit_->text().trimmed().isEmpty()) {
        searchTimer_.stop();
        // The outdated search will never report, so nothing else would clear this and searching()
        // would stay true.
        pendingSearch_ = 0;
        hitsTree_->clear();
        findStatus_->clear();
        hitsShown_ = 0;
        hitsCut_ = false;
        refreshCommands();
        return;
    }
    searchTimer_.start();
}

// Starts a search for the text as it stands, on a new thread. The worker gets copies of the masks
// and the location, so the only member it reads while searching is the atomic generation_.
void LibraryWindow::startSearch()
{
    const int generation = ++generation_;
    if (!locationProblem_.isEmpty()) {
        // No thread is started here, so no result will come to clear the pending mark.
        pendingSearch_ = 0;
        findStatus_->setText(locationProblem_);
        return;
    }
    pendingSearch_ = generation;
    findStatus_->setText(tr("Searching..."));
    LibrarySearch search;
    search.masks = masksFor(maskEdit_->text());
    // Each search has a connection of its own: a connection serves the thread that made it.
    QThread* thread = QThread::create([this, generation, search, location = location_] {
        std::vector<LibraryHit> hits;
        QString problem;
        bool cut = false;
        try {
            LibraryDatabase db(location, [](const std::string&) {});
            searchLibrary(db, search, [&](const LibraryHit& hit) {
                // Checked at each hit, so a search that finds nothing more runs to its end even
                // when outdated; showHits() then drops its result.
                if (generation_ != generation)
                    throw SearchSuperseded {};
                // Tested before the hit is added: exactly 10000 hits are a complete result, and
                // only the 10001st marks the list as cut.
                if (hits.size() == kHitsShown) {
                    cut = true;
                    throw SearchSuperseded {};
                }
                hits.push_back(hit);
            });
        } catch (const SearchSuperseded&) {
            // Both ways of stopping arrive here. A cut search still reports what it has, an
            // outdated one ends in silence.
            if (!cut)
                return;
        } catch (const LibraryError& error) {
            // Hits gathered before the failure are still sent along and shown, with the error text
            // below them.
            problem = QString::fromUtf8(error.what());
        }
        // Widgets may be touched only on the window's thread, so the result is queued to run
        // there.
        QMetaObject::invokeMethod(
            this, [this, generation, hits = std::move(hits), problem, cut] { showHits(generation, hits, problem, cut); },
            Qt::QueuedConnection);
    });
    thread->setParent(this);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Drops the entries of threads that have since deleted themselves, so the list does not grow
    // with each search typed.
    std::erase_if(searches_, [](const QPointer<QThread>& search) { return search.isNull(); });
    searches_.emplace_back(thread);
    thread->start();
}

void LibraryWindow::showHits(int generation, const std::vector<LibraryHit>& hits, const QString& problem, bool cut)
{
    // The generation is raised only on this thread, so it cannot change between this test and the
    // end of the function.
    if (generation != generation_)
        return;
    pendingSearch_ = 0;
    hitsTree_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(hits.size()));
    for (const LibraryHit& hit : hits) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, volumeName(hit.volumeId));
        item->setText(1, pathOf(hit));
        item->setText(2, groupedNumber(hit.size));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, dateText(hit.modifiedNs));
        items << item;
    }
    // Handing the items over in one call spares the tree an update for each of them.
    hitsTree_->addTopLevelItems(items);
    for (int column = 0; column < hitsTree_->columnCount(); ++column)
        hitsTree_->resizeColumnToContents(column);
    hitsShown_ = hits.size();
    hitsCut_ = cut;
    refreshCommands();
    if (!problem.isEmpty())
        findStatus_->setText(problem);
    else if (cut)
        findStatus_->setText(tr("The first %1 files found are shown; the export writes them all.").arg(groupedNumber(hits.size())));
    else
        findStatus_->setText(hits.size() == 1 ? tr("1 file found") : tr("%1 files found").arg(groupedNumber(hits.size())));
}

// Runs on the window's thread and connection, so the window does not respond until the library has
// been read. The flag is set before anything can fail, so a failed attempt is not repeated on each
// visit to the tab, only after reload().
void LibraryWindow::fillDuplicates()
{
    duplicatesFilled_ = true;
    duplicatesTree_->clear();
    if (!openDatabase())
        return;
    std::uint64_t groups = 0, beyondOne = 0;
    try {
        findDuplicates(*db_, [&](const DuplicateGroup& group) {
            ++groups;
            // The space that would be freed by keeping a single copy: three copies of 1000 bytes
            // give 2000.
            const std::uint64_t extra = group.size * (group.copies.size() - 1);
            beyondOne += extra;
            auto* item = new QTreeWidgetItem(duplicatesTree_);
            item->setText(0, (group.byContent ? tr("%1 (%2 copies, same content)") : tr("%1 (%2 copies, same name and size)"))
                                 .arg(libraryText(group.copies.front().name))
                                 .arg(group.copies.size()));
            item->setText(2, groupedNumber(group.size));
            item->setText(3, groupedNumber(extra));
            for (const LibraryHit& copy : group.copies) {
                auto* child = new QTreeWidgetItem(item);
                child->setText(0, pathOf(copy));
                child->setText(1, volumeName(copy.volumeId));
                child->setText(2, groupedNumber(copy.size));
            }
        });
    } catch (const LibraryError& error) {
        duplicatesStatus_->setText(QString::fromUtf8(error.what()));
        duplicateGroups_ = 0;
        // The count of groups may have changed with the library, so the commands are refreshed on
        // failure as well as on success.
        refreshCommands();
        return;
    }
    duplicateGroups_ = groups;
    refreshCommands();
    duplicatesTree_->expandAll();
    for (int column = 0; column < duplicatesTree_->columnCount(); ++column)
        duplicatesTree_->resizeColumnToContents(column);
    // The first number counts groups, not copies: one file kept three times counts once.
    duplicatesStatus_->setText(groups == 0 ? tr("No file is kept more than once.")
                                           : tr("%1 files kept more than once, taking %2 bytes beyond one copy of each")
                                                 .arg(groupedNumber(groups), groupedNumber(beyondOne)));
}

QString LibraryWindow::volumeName(std::int64_t id) const
{
    for (const LibraryVolume& volume : volumes_)
        if (volume.id == id)
            return libraryText(volumeTag(volume));
    // The id is not among the volumes read, for instance because reading them failed.
    return QStringLiteral("[?]");
}

// The parts are joined without a separator, so the start folder and the folder have to bring their
// own trailing slash: "/data/", "a/b/" and "c.txt" give "/data/a/b/c.txt". With an unknown volume
// only the part below its start folder can be shown.
QString LibraryWindow::pathOf(const LibraryHit& hit) const
{
    for (const LibraryVolume& volume : volumes_)
        if (volume.id == hit.volumeId)
            return libraryText(volume.startFolder + hit.folder + hit.name);
    return libraryText(hit.folder + hit.name);
}

} // namespace lw
