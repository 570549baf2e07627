#pragma once

#include <QDialog>
#include <functional>

#include "print/picture_document.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace lw {

// The preview of a finished listing: the recorded pages shown fitted to the window at
// first, with paging, fit page and fit width, zoom from 25 to 400 percent, one or two
// pages side by side, and a Print button that hands the pages to `print`.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const PictureDocument& document, QPrinter& printer, std::function<void()> print, QWidget* parent = nullptr);

    // What exec() returns when a new printer setup was confirmed in the window.
    static constexpr int kPrinterChanged = 2;

    QPrintPreviewWidget* preview() const { return preview_; }
    QPushButton* printButton() const { return printButton_; }
    // Offers the printer setup: a confirmed setup closes the window with kPrinterChanged,
    // so that the pages can be laid out again for the new printer.
    QPushButton* addPrinterSetupButton();
    // A line above the pages telling how they were laid out (say, in a smaller size).
    QLabel* addNote(const QString& text);
    QComboBox* zoomCombo() const { return zoomCombo_; }
    int currentPage() const;

    // Draws every page into the preview now rather than when the window first shows, so
    // that a long document can report progress and be stopped. `beforePage` is told each
    // page (1-based) before it is drawn; false stops. Returns whether every page was drawn.
    bool preparePages(const std::function<bool(int page)>& beforePage);

    void showPage(int page);
    void onZoomChosen(int index);

private:
    void refreshPageLabel();

    const PictureDocument& document_;
    QPrinter& printer_;
    std::function<bool(int page)> beforePage_; // while the pages are prepared
    bool pagesStopped_ = false;
    QPrintPreviewWidget* preview_ = nullptr;
    QHBoxLayout* commandBar_ = nullptr;
    QComboBox* zoomCombo_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

} // namespace lw
