/*
 * Shows a recorded document through Qt's print preview widget, with a row of commands above it.
 * Whenever the widget asks for its pages, the paintRequested handler plays the document onto the
 * widget's printer. preparePages() forces that drawing ahead of time and lets its callback stop
 * it, so it belongs before exec(). Paging goes through showPage(), which keeps the number in range
 * and renews the label. The document and the printer are held by reference and must outlive the
 * window.
 */
#include "ui/printing/preview_window.h"
#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/printing/document_printing.h"
#include "ui/printing/printer_setup_dialog.h"
#include "ui/skins/skin_engine.h"

namespace lw {
namespace {

// The combo box is filled in this order and onZoomChosen() uses its index here, so the two cannot
// drift apart.
constexpr int kZoomPercents[] = {25, 50, 75, 100, 150, 200, 300, 400};

QPushButton* addButton(QHBoxLayout* bar, const char* objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(objectName));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one, Print included.
    button->setAutoDefault(false);
    bar->addWidget(button);
    return button;
}

} // namespace

PreviewWindow::PreviewWindow(const PictureDocument& document, QPrinter& printer, std::function<void()> print, QWidget* parent)
    : QDialog(parent), document_(document), printer_(printer)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(tr(kPreviewTitle));
    // This changes the caller's printer, not a copy: coordinates start at the paper's corner
    // instead of at the margins, and the window does not set it back.
    printer.setFullPage(true);
    preview_ = new QPrintPreviewWidget(&printer, this);
    preview_->setObjectName(QStringLiteral("preview"));
    // The pages show what goes on paper, whatever the skin.
    SkinEngine::keepOwnLook(preview_);
    // Serves both the drawing under preparePages() and later repaints. Outside preparePages()
    // beforePage_ is empty, so pagesStopped_ becomes false and every page is painted.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        paintPages(*target, painter, document_, [this](int page) {
            pagesStopped_ = beforePage_ && !beforePage_(page);
            return !pagesStopped_;
        });
    });

    auto* bar = new QHBoxLayout;
    commandBar_ = bar;
    printButton_ = addButton(bar, "printButton", tr("&Print"));
    connect(printButton_, &QPushButton::clicked, this, [print = std::move(print)] {
        if (print)
            print();
    });
    connect(addButton(bar, "fitPageButton", tr("&Fit Page")), &QPushButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    connect(addButton(bar, "fitWidthButton", tr("Fit &Width")), &QPushButton::clicked, preview_, &QPrintPreviewWidget::fitToWidth);
    zoomCombo_ = new QComboBox;
    zoomCombo_->setObjectName(QStringLiteral("zoomCombo"));
    for (int percent : kZoomPercents)
        zoomCombo_->addItem(QString::number(percent) + QLatin1Char('%'));
    // The view starts fitted to the window, which is none of the listed percentages, so none is
    // shown as chosen.
    zoomCombo_->setCurrentIndex(-1);
    // The activated signal comes from the user's choice alone, and also when the same entry is
    // picked again: 100% can be restored after Fit Page.
    connect(zoomCombo_, &QComboBox::activated, this, &PreviewWindow::onZoomChosen);
    bar->addWidget(zoomCombo_);
    connect(addButton(bar, "onePageButton", tr("&One Page")), &QPushButton::clicked, preview_, &QPrintPreviewWidget::setSinglePageViewMode);
    connect(addButton(bar, "twoPagesButton", tr("&Two Pages")), &QPushButton::clicked, preview_, &QPrintPreviewWidget::setFacingPagesViewMode);
    connect(addButton(bar, "firstPageButton", tr("|<")), &QPushButton::clicked, this, [this] { showPage(1); });
    connect(addButton(bar, "previousPageButton", tr("<")), &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(addButton(bar, "nextPageButton", tr(">")), &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(addButton(bar, "lastPageButton", tr(">|")), &QPushButton::clicked, this, [this] { showPage(document_.pageCount()); });
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    // Room for a long document's numbers from the start, so the bar does not grow as pages turn.
    pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance(tr("Page %1 of %2").arg(8888).arg(8888)));
    bar->addWidget(pageLabel_);
    bar->addStretch();
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::refreshPageLabel);

    // On a narrow screen the commands scroll sideways; Print leads them and Close stays in view.
    auto* commands = new QWidget;
    commands->setObjectName(QStringLiteral("commandBar"));
    // Gives the buttons, made without a parent, their owner. It has to come before setWidget()
    // below, as a scroll area expects its widget to have its layout by then.
    commands->setLayout(bar);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* commandScroller = new QScrollArea;
    commandScroller->setFrameShape(QFrame::NoFrame);
    commandScroller->setWidgetResizable(true);
    commandScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commandScroller->setWidget(commands);
    // Kept at the top of the room left for the scroll bar, level with Close.
    commands->setMaximumHeight(commands->sizeHint().height());
    // The scroll bar's thickness is added because vertical scrolling is off: buttons 30 pixels
    // high with a bar of 16 need 46, or the bar would cover part of them.
    commandScroller->setFixedHeight(commands->sizeHint().height() +
                                    commandScroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, commandScroller));
    auto* top = new QHBoxLayout;
    top->addWidget(commandScroller, 1);
    auto* closeRow = new QHBoxLayout;
    // Close accepts, so exec() returns 1, and dismissing the window with Escape returns 0; both
    // stay distinct from kPrinterChanged.
    connect(addButton(closeRow, "closeButton", tr("&Close")), &QPushButton::clicked, this, &QDialog::accept);
    top->addLayout(closeRow);
    top->setAlignment(closeRow, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(preview_, 1);
    preview_->setSinglePageViewMode();
    preview_->fitInView();
    // A tall page where the screen has room, and wide enough for every command unless the
    // translated captions ask for more than 900 pixels; fitted to the screen as it shows.
    const QMargins margins = layout->contentsMargins();
    const int commandsWidth = commands->sizeHint().width() + top->spacing() + closeRow->sizeHint().width() +
                              margins.left() + margins.right();
    resize(std::max(900, commandsWidth), 1000);
}

QPushButton* PreviewWindow::addPrinterSetupButton()
{
    QHBoxLayout* bar = commandBar_;
    auto* button = new QPushButton(tr("Printer &Setup..."));
    button->setObjectName(QStringLiteral("printerSetupButton"));
    button->setAutoDefault(false);
    // Looked up by the Print button's place rather than by a fixed number, so it stays next to
    // Print if the row changes.
    bar->insertWidget(bar->indexOf(printButton_) + 1, button);
    // Tab reaches it where it stands, after Print.
    QWidget::setTabOrder(printButton_, button);
    // Cancelling the setup leaves the preview open. After a confirmed one the pages still have the
    // old layout, so whoever adds this button must check what exec() returns.
    connect(button, &QPushButton::clicked, this, [this] {
        PrinterSetupDialog setup(printer_, this, PrinterSetupDialog::Orientation::Asked);
        if (setup.exec() == QDialog::Accepted)
            done(kPrinterChanged);
    });
    return button;
}

QLabel* PreviewWindow::addNote(const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    // Index 1 lies between the command row and the pages. A second note would land above the
    // first. The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, note);
    return note;
}

bool PreviewWindow::preparePages(const std::function<bool(int page)>& beforePage)
{
    beforePage_ = beforePage;
    // Reset first, so an earlier stop does not count and a document without pages reports success.
    pagesStopped_ = false;
    // Drawn here, the preview does not draw them again when it shows.
    preview_->updatePreview();
    // The callback may refer to the caller's local variables, as showPreviewInRun()'s does, so it
    // must not be kept for later repaints.
    beforePage_ = nullptr;
    return !pagesStopped_;
}

int PreviewWindow::currentPage() const
{
    return preview_->currentPage();
}

void PreviewWindow::showPage(int page)
{
    // On page 12 of 12 the next button asks for 13 and stays at 12; on page 1 the previous button
    // asks for 0 and stays at 1. The inner max keeps the upper bound at 1 for an empty document,
    // since std::clamp is undefined when the bounds cross.
    preview_->setCurrentPage(std::clamp(page, 1, std::max(document_.pageCount(), 1)));
    refreshPageLabel();
}

void PreviewWindow::onZoomChosen(int index)
{
    // An index of -1 means that no entry is chosen.
    if (index < 0 || index >= static_cast<int>(std::size(kZoomPercents)))
        return;
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Dividing by 100.0 keeps the fraction: 25 gives 0.25, where whole-number division would give
    // 0.
    preview_->setZoomFactor(kZoomPercents[index] / 100.0);
}

void PreviewWindow::refreshPageLabel()
{
    pageLabel_->setText(tr("Page %1 of %2").arg(currentPage()).arg(document_.pageCount()));
}

} // namespace lw
