#pragma once

#include <QRect>
#include <optional>

#include <QDialog>
#include <QLocale>
#include <memory>
#include <string>

#include "print/tree_printer.h"
#include "ui/tree_view/folder_tree_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTreeView;

namespace lw {

class FileTreeModel;
class FormSettings;
class SettingsBackend;
class TreeRowDelegate;

// What the preview says about a printout whose columns had to be shortened to fit the page,
// with advice that suits the page's orientation; empty when every value is whole.
QString treeFitNote(const TreeFit& fit, bool landscape);

struct PrintTreeViewSetup {
    SettingsBackend* settings = nullptr;
    FolderTreeModel::PlaceSource places = &FolderTreeModel::systemPlaces;
    QLocale locale = QLocale::system();
    QPrinter* printer = nullptr; // the program's printer; without one the window has its own
    QByteArray startFolder;      // opened and selected, as far as the tree shows it
};

// Browses the folder tree with the columns a shell shows and prints it as it is shown:
// expanded, sorted, with its columns moved and sized. Its choices are restored from the
// settings at every opening and saved at every closing; it is freed when closed.
// Controls carry their names as object names, so each can be found by it.
class PrintTreeViewWindow : public QDialog {
    Q_OBJECT
public:

    PrintTreeViewWindow(QWidget* parent, PrintTreeViewSetup setup);
    ~PrintTreeViewWindow() override;

    QTreeView* tree() const { return tree_; }
    FileTreeModel* model() const { return model_; }
    QWidget* controlPanel() const { return controlPanel_; }

    // The tree's font as chosen, whether or not it is installed.
    const std::string& treeFontName() const { return treeFontName_; }
    int treeFontSize() const { return treeFontSize_; }
    bool treeShowsColumns() const { return treeShowsColumns_; }
    // What the tree printer is given: the tree as shown, in the tree's font, with or
    // without its columns as the tree shows them.
    TreePrintout printout() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Handlers of the controls.
    void onColumnBoxClicked();
    void onShowFilesToggled(bool checked);
    void onShowColumnsToggled(bool checked);
    void onFontChosen(int index);
    void onFontSizeChosen(int index);
    void onFileSizeFormatChosen(int index);
    void showHints();
    void onPreviewClicked();

    void setTreeFont(const std::string& name, int pointSize);
    void setTreeShowsColumns(bool show);
    void buildControls();
    void registerSettings();
    void fillFontList();
    void applyColumnVisibility();
    void applyTreeFont();
    void widenColumnsToValues();
    void openTowards(const QModelIndex& reached);

    SettingsBackend& settings_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
    std::unique_ptr<FormSettings> formSettings_;
    std::string treeFontName_;
    int treeFontSize_ = 9; // points: 12 pixels on a screen of 96 dots per inch
    bool treeShowsColumns_ = true;
    bool shownBefore_ = false;
    bool saved_ = false;
    std::optional<QRect> savedGeometry_; // where and how large the window was left
    QByteArray startFolder_;             // still to be opened, one folder at a time
    QPersistentModelIndex waitingFor_;   // the folder being read on the way there

    QTreeView* tree_ = nullptr;
    FileTreeModel* model_ = nullptr;
    TreeRowDelegate* rowDelegate_ = nullptr;
    QWidget* bottomStrip_ = nullptr;
    QWidget* controlPanel_ = nullptr;
    QCheckBox* showFilesCheck_ = nullptr;
    QCheckBox* showColumnsCheck_ = nullptr;
    QCheckBox* columnChecks_[6] = {}; // Size, Type, Date Modified, Date Created, Date Accessed, Attributes
    QComboBox* fileSizeFormatCombo_ = nullptr;
    QComboBox* fontCombo_ = nullptr;
    QComboBox* fontSizeCombo_ = nullptr;
    QLabel* hintsLabel_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace lw
