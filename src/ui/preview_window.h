#pragma once

#include <QDialog>
#include <functional>

#include "print/picture_document.h"

class QComboBox;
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

    QPrintPreviewWidget* preview() const { return preview_; }
    QPushButton* printButton() const { return printButton_; }
    QComboBox* zoomCombo() const { return zoomCombo_; }
    int currentPage() const;

    void showPage(int page);
    void onZoomChosen(int index);

private:
    void refreshPageLabel();

    const PictureDocument& document_;
    QPrintPreviewWidget* preview_ = nullptr;
    QComboBox* zoomCombo_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

} // namespace lw
