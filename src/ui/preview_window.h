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

    void showPage(int page);
    void onZoomChosen(int index);

private:
    void refreshPageLabel();

    const PictureDocument& document_;
    QPrinter& printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QHBoxLayout* commandBar_ = nullptr;
    QComboBox* zoomCombo_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

} // namespace lw
