#include "ui/tree_view/print_tree_view_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeView>

#include "platform/settings_backend.h"
#include "print/listing_family.h"
#include "print/painter_canvas.h"
#include "print/picture_document.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_window.h"
#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/tree_view_heights.h"
#include "ui/tree_view/tree_view_printout.h"
#include "ui/widgets/font_list.h"
#include "ui/widgets/form_settings.h"
#include "ui/widgets/screen_placement.h"
#include "ui/widgets/window_geometry.h"
#include "ui/widgets/placed_controls.h"

namespace lw {

namespace {

constexpr const char* kHintsTitle = QT_TRANSLATE_NOOP("lw::PrintTreeViewWindow", "Hints on Adjusting Display");
constexpr const char* kHintsText = QT_TRANSLATE_NOOP("lw::PrintTreeViewWindow", "- Click on any column header to sort by that column\n"
                                   "(click again to switch between ascending and descending sort).\n"
                                   "- Drag column headers to move columns.\n"
                                   "- Drag column header separators to resize columns.\n");

constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 13, 14};
// A stored font size outside the list is kept, as long as a font can have it.
constexpr int kSmallestFontSize = 1;
constexpr int kLargestFontSize = 72;

// At the default 12-pixel font rows are 17 and the header 20 pixels high; larger fonts
// make both grow in proportion, and never smaller than the font's own line.
int scaled(int atTwelvePixels, const QFont& font)
{
    const int pixels = QFontInfo(font).pixelSize();
    return std::max({atTwelvePixels, (atTwelvePixels * pixels + 6) / 12, QFontMetrics(font).height() + 2});
}

} // namespace

QString treeFitNote(const TreeFit& fit, bool landscape)
{
    if (!fit.shortened)
        return {};
    const QString said = PrintTreeViewWindow::tr("The columns are wider than the page at %1 pt: values that do not fit end in \u2026.")
                             .arg(fit.fontSize);
    // Landscape is the way out only while it is not already chosen.
    if (landscape)
        return said + QLatin1Char(' ') + PrintTreeViewWindow::tr("Hide or narrow some columns, or choose a smaller font size.");
    return said + QLatin1Char(' ')
        + PrintTreeViewWindow::tr("Hide or narrow some columns, choose a smaller font size, or choose Landscape in Printer Setup.");
}

PrintTreeViewWindow::PrintTreeViewWindow(QWidget* parent, PrintTreeViewSetup setup)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
    , settings_(*setup.settings)
    , printer_(setup.printer)
{
    if (!printer_) {
        ownPrinter_ = makeListingPrinter();
        printer_ = ownPrinter_.get();
    }
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmPrintTreeView"));
    setWindowTitle(tr("Print Tree View"));
    setFont(tahomaFont(12));
    // Tahoma where it is installed; elsewhere the font the listings take in its place, so
    // that the font list names the font the tree is drawn and printed in.
    treeFontName_ = listingFamily(QStringLiteral("Tahoma")).toStdString();
    model_ = new FileTreeModel(setup.locale, std::move(setup.places), this);
    buildControls();
    registerSettings();

    formSettings_->restore(settings_);
    fillFontList();
    {
        const QSignalBlocker quiet(fontSizeCombo_);
        fontSizeCombo_->setCurrentIndex(fontSizeCombo_->findText(QString::number(treeFontSize_)));
    }
    applyColumnVisibility();
    applyTreeFont();

    // The size the window was drawn for, unless the user left it otherwise; fitted to the
    // screen as it shows.
    resize(980, 670);
    savedGeometry_ = readWindowGeometry(settings_, "frmPrintTreeView");
    tree_->expand(model_->computerIndex());
    connect(model_, &FileTreeModel::folderRead, this, &PrintTreeViewWindow::widenColumnsToValues, Qt::QueuedConnection);
    startFolder_ = setup.startFolder;
    connect(model_, &FileTreeModel::folderRead, this, [this](const QModelIndex& folder) {
        if (waitingFor_.isValid() && folder == QModelIndex(waitingFor_))
            openTowards(folder);
    });
    openTowards(model_->computerIndex());
}

// The value columns widen to what they show (a size in bytes, a long type name), so no
// value is cut on the screen; they never narrow, the user's widths stay otherwise. The
// names' column is left to the user: its values are as long as names get.
void PrintTreeViewWindow::widenColumnsToValues()
{
    QHeaderView* header = tree_->header();
    // QTreeView narrows the access of the view's public size hint; the base class answers for it.
    const QAbstractItemView* view = tree_;
    for (int column = FileTreeModel::SizeColumn; column < FileTreeModel::ColumnCount; ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int wanted = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (wanted > header->sectionSize(column))
            header->resizeSection(column, wanted);
    }
}

// Opens the tree down to the start folder: folders come in from their reading thread, so
// each step goes on once the folder reached so far has been read. The deepest folder on
// the way that the tree shows ends up selected.
void PrintTreeViewWindow::openTowards(const QModelIndex& reached)
{
    waitingFor_ = QPersistentModelIndex();
    if (startFolder_.isEmpty())
        return;
    QModelIndex next;
    QByteArray nextPath;
    for (int row = 0; row < model_->rowCount(reached); ++row) {
        const QModelIndex child = model_->index(row, 0, reached);
        const QByteArray path = model_->pathFor(child);
        const bool onTheWay = path == startFolder_ || path == "/" || startFolder_.startsWith(path + '/');
        // The place that holds the folder most closely: the home folder before "/".
        if (onTheWay && path.size() > nextPath.size()) {
            next = child;
            nextPath = path;
        }
    }
    if (!next.isValid()) {
        startFolder_.clear();
        return;
    }
    tree_->setCurrentIndex(next);
    tree_->scrollTo(next);
    if (nextPath == startFolder_) {
        startFolder_.clear();
        return;
    }
    const bool mustBeRead = model_->canFetchMore(next);
    if (mustBeRead)
        waitingFor_ = next;
    tree_->expand(next);
    if (!mustBeRead)
        openTowards(next);
}

PrintTreeViewWindow::~PrintTreeViewWindow() = default;

// The properties kept between openings, in the order they are restored.
void PrintTreeViewWindow::registerSettings()
{
    formSettings_ = std::make_unique<FormSettings>("frmPrintTreeView");
    FormSettings& s = *formSettings_;
    s.addItemIndex(fileSizeFormatCombo_);
    for (int box : {5, 3, 2, 4, 0, 1}) // Attributes, Date Created, Date Modified, Date Accessed, Size, Type
        s.addCheckBox(columnChecks_[box]);
    s.addText("Tree1.Font.Name", [this] { return treeFontName_; }, [this](const std::string& name) { setTreeFont(name, treeFontSize_); });
    s.addNumber("Tree1.Font.Size", [this] { return treeFontSize_; }, [this](int size) {
        if (size >= kSmallestFontSize && size <= kLargestFontSize)
            setTreeFont(treeFontName_, size);
    });
    s.addNumber("Tree1.SizeFormat", [this] { return static_cast<int>(model_->sizeFormat()); }, [this](int format) {
        if (format >= 0 && format <= 2)
            model_->setSizeFormat(static_cast<TreeSizeFormat>(format));
    });
    s.addCheckBox(showFilesCheck_);
    s.addCheckBox(showColumnsCheck_);
    s.addFlag("Tree1.ShowColumns", [this] { return treeShowsColumns_; }, [this](bool show) { setTreeShowsColumns(show); });
    s.addFlag("Tree1.ShowFiles", [this] { return model_->showFiles(); }, [this](bool show) { model_->setShowFiles(show); });
}

void PrintTreeViewWindow::fillFontList()
{
    const QSignalBlocker quiet(fontCombo_);
    const QStringList families = listingFontFamilies();
    fontCombo_->clear();
    fontCombo_->addItems(families);
    fontCombo_->setCurrentIndex(shownFamilyIndex(families, QString::fromStdString(treeFontName_)));
}

void PrintTreeViewWindow::setTreeFont(const std::string& name, int pointSize)
{
    treeFontName_ = name;
    treeFontSize_ = pointSize;
    applyTreeFont();
}

void PrintTreeViewWindow::applyTreeFont()
{
    // On screen in the family the printout takes for it.
    QFont font(listingFamily(QString::fromStdString(treeFontName_)));
    font.setPointSize(treeFontSize_);
    tree_->setFont(font);
    rowDelegate_->setRowHeight(scaled(17, font));
    static_cast<TreeHeader*>(tree_->header())->setHeight(scaled(20, font));
    // Rows of one height are measured once: measure them again for the new font.
    tree_->doItemsLayout();
    widenColumnsToValues();
}

void PrintTreeViewWindow::setTreeShowsColumns(bool show)
{
    treeShowsColumns_ = show;
    applyColumnVisibility();
}

// Without columns the tree is the bare tree, whatever the six boxes say.
void PrintTreeViewWindow::applyColumnVisibility()
{
    tree_->setHeaderHidden(!treeShowsColumns_);
    for (int box = 0; box < 6; ++box)
        tree_->setColumnHidden(FileTreeModel::SizeColumn + box, !treeShowsColumns_ || !columnChecks_[box]->isChecked());
}

void PrintTreeViewWindow::onColumnBoxClicked()
{
    applyColumnVisibility();
}

void PrintTreeViewWindow::onShowFilesToggled(bool checked)
{
    model_->setShowFiles(checked);
}

void PrintTreeViewWindow::onShowColumnsToggled(bool checked)
{
    setTreeShowsColumns(checked);
}

void PrintTreeViewWindow::onFontChosen(int index)
{
    if (index >= 0)
        setTreeFont(fontCombo_->itemText(index).toStdString(), treeFontSize_);
}

void PrintTreeViewWindow::onFontSizeChosen(int index)
{
    if (index >= 0)
        setTreeFont(treeFontName_, kFontSizes[index]);
}

void PrintTreeViewWindow::onFileSizeFormatChosen(int index)
{
    if (index >= 0 && index <= 2) {
        model_->setSizeFormat(static_cast<TreeSizeFormat>(index));
        widenColumnsToValues();
    }
}

void PrintTreeViewWindow::showHints()
{
    QMessageBox::information(this, tr(kHintsTitle), tr(kHintsText));
}

TreePrintout PrintTreeViewWindow::printout() const
{
    return treeViewPrintout(*tree_, treeFontName_, treeFontSize_, treeShowsColumns_);
}

// The pages are laid out for the printer as it is set up; a new setup confirmed in the
// preview closes it, and the pages are laid out again for the new printer.
void PrintTreeViewWindow::onPreviewClicked()
{
    QPrinter& printer = *printer_;
    int result = 0;
    do {
        // The tree's pages take the printer's own orientation.
        const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        PictureDocument document(listingPageMetrics(printer, landscape));
        TreeFit fit;
        {
            PainterCanvas canvas(document);
            printTree(printout(), canvas, &fit);
            canvas.finish();
        }
        PreviewWindow* shown = nullptr;
        PreviewWindow preview(document, printer, [&] { printWithDialog(shown, printer, document, landscape); }, this);
        shown = &preview;
        preview.addPrinterSetupButton();
        if (const QString note = treeFitNote(fit, landscape); !note.isEmpty())
            preview.addNote(note);
        result = preview.exec();
    } while (result == PreviewWindow::kPrinterChanged);
}

// Every way of closing comes here: the close button, the close box and Escape.
void PrintTreeViewWindow::done(int result)
{
    if (!saved_) {
        saved_ = true;
        formSettings_->save(settings_);
        saveWindowGeometry(settings_, "frmPrintTreeView", *this);
    }
    QDialog::done(result);
}

void PrintTreeViewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        placeOnScreen(*this, savedGeometry_);
    }
}

} // namespace lw
