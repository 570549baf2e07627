/*
 * Shows the preview pictures of a folder as a grid of thumbnails and hands the skin file belonging
 * to the selected one to the engine. Each item keeps its preview's file name, from which both the
 * caption and the skin file name are derived. Double-clicks reach applySelected() through a
 * signal, and keys through the event filter on the grid, which also tells a space within a typed
 * name from one that chooses.
 */
#include "ui/skins/skin_chooser_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/skins/skin_engine.h"
#include "ui/skins/thumbnail_delegate.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/screen_placement.h"

namespace lw {
namespace {

constexpr int kClientWidth = 848;
constexpr int kClientHeight = 650;

const QLatin1String kPreviewExtension(".jpg");

// The first ".jpg" in any case, wherever it stands in the name, gives way to `replacement`.
QString replacePreviewExtension(QString name, const QString& replacement)
{
    // In "Ocean.JPG" the match is at 5 and four characters are replaced; a name without a match
    // comes back unchanged.
    const qsizetype at = name.indexOf(kPreviewExtension, 0, Qt::CaseInsensitive);
    return at < 0 ? name : name.replace(at, kPreviewExtension.size(), replacement);
}

} // namespace

SkinChooserDialog::SkinChooserDialog(const QString& skinFolder, SkinEngine& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      folder_(skinFolder), engine_(engine)
{
    setObjectName(QStringLiteral("TfrmSelectSkin"));
    setWindowTitle(tr("Select Skin"));
    // Four thumbnails a row where the screen has room; fewer, scrolled, where it has not.
    setFixedSize(kClientWidth, kClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* label = named(new QLabel(tr("Double-click to select skin"), this), "Label1");
    label->setFont(narrowTahomaFont(13, true));
    label->setAlignment(Qt::AlignCenter);

    layout->addWidget(label);
    grid_ = named(new QListWidget(this), "IE1");
    layout->addWidget(grid_, 1);
    grid_->setViewMode(QListView::IconMode);
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setUniformItemSizes(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setGridSize(ThumbnailDelegate::cellSize());
    grid_->setItemDelegate(new ThumbnailDelegate(grid_));
    // A bar that came and went would change the width left for thumbnails, and with it the number
    // in a row.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const QString& name : previewNames(folder_)) {
        auto* item = new QListWidgetItem(captionOf(name), grid_);
        // The caption has lost the extension, so the full file name is kept for skinNameOf() to
        // work from.
        item->setData(Qt::UserRole, name);
        QImageReader reader(QDir(folder_).filePath(name));
        // A picture that cannot be read gives a null image; its item is still added and can be
        // chosen.
        item->setData(Qt::DecorationRole, reader.read());
    }
    connect(grid_, &QListWidget::itemDoubleClicked, this, &SkinChooserDialog::applySelected);
    // The filter sees key presses before the grid does and can keep them from it.
    grid_->installEventFilter(this);
    selectCurrentSkin();

    // Lies outside the window: there only so that Escape has a button to press.
    QPushButton* cancel = named(new QPushButton(tr("Cancel"), this), "Button1");
    cancel->setGeometry(-200, -200, 75, 25);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // Cancel.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList SkinChooserDialog::previewNames(const QString& folder)
{
    // QDir matches name filters without regard to case unless asked otherwise, so "*.jpg" finds
    // "Ocean.JPG" too.
    QStringList names = QDir(folder).entryList({QStringLiteral("*") + kPreviewExtension}, QDir::Files, QDir::NoSort);
    // Stable, so names that differ only in case stay in the order the folder listed them.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString SkinChooserDialog::captionOf(const QString& previewName)
{
    return replacePreviewExtension(previewName, {});
}

QString SkinChooserDialog::skinNameOf(const QString& previewName)
{
    return replacePreviewExtension(previewName, QStringLiteral(".skn"));
}

void SkinChooserDialog::applySelected()
{
    const QList<QListWidgetItem*> selected = grid_->selectedItems();
    if (selected.isEmpty())
        return;
    // The result is not looked at: the dialog closes even when the skin cannot be read, and the
    // engine then shows the default look.
    engine_.apply(QDir(folder_).filePath(skinNameOf(selected.front()->data(Qt::UserRole).toString())));
    accept();
}

void SkinChooserDialog::selectCurrentSkin()
{
    const QString current = QFileInfo(engine_.currentFile()).fileName();
    // The first thumbnail stands in when the current skin has no preview here; an empty grid
    // selects nothing.
    QListWidgetItem* chosen = grid_->count() > 0 ? grid_->item(0) : nullptr;
    for (int row = 0; row < grid_->count(); ++row) {
        // Only file names are compared, so the current skin's folder plays no part. The loop runs
        // on after a match, so the last matching row wins.
        if (skinNameOf(grid_->item(row)->data(Qt::UserRole).toString()).compare(current, Qt::CaseInsensitive) == 0)
            chosen = grid_->item(row);
    }
    if (chosen) {
        grid_->setCurrentItem(chosen);
        grid_->scrollToItem(chosen);
    }
}

// Enter and Space choose, as a double-click does; the grid would only select with them.
// A space typed while a name is being typed goes on with the name ("Deep Sea").
bool SkinChooserDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier. Combinations with Ctrl or Alt are not
        // plain and go on to the grid.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier
            || key->modifiers() == Qt::ShiftModifier;
        // Validity is tested first, since elapsed() means nothing on a timer that was not started.
        // With an interval of 400 ms, a space 300 ms after the last letter joins the name, and one
        // after 600 ms chooses the skin.
        const bool typing = typedAt_.isValid() && typedAt_.elapsed() < QApplication::keyboardInputInterval();
        if (plain && key->key() == Qt::Key_Space && typing) {
            grid_->keyboardSearch(QStringLiteral(" "));
            // The space counts as typing too, so the next part of the name has a full interval to
            // follow.
            typedAt_.start();
            return true;
        }
        const QString text = key->text();
        // Arrows have no text and Enter has no printable text, so they end the name, as does a
        // space that was not taken as part of it.
        if (key->key() != Qt::Key_Space && !text.isEmpty() && text.at(0).isPrint())
            typedAt_.start();
        else
            typedAt_.invalidate();
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
            // The current item can be without selection, and applySelected() looks only at the
            // selection.
            if (grid_->currentItem() && grid_->selectedItems().isEmpty())
                grid_->currentItem()->setSelected(true);
            applySelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SkinChooserDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Title bar and borders come on top of the client size, so they are taken off the room
    // available. On a screen with 1366 x 640 free and a frame of 2 x 30, the limit is 1364 x 610
    // and the window becomes 848 x 610.
    const QSize frame = frameGeometry().size() - size();
    setFixedSize(QSize(kClientWidth, kClientHeight).boundedTo(screen()->availableGeometry().size() - frame));
    // Centred last, because the position depends on the final size.
    centreOnScreen(*this);
}

} // namespace lw
