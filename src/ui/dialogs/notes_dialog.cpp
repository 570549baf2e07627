#include "ui/dialogs/notes_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/placed_controls.h"

namespace lw {
namespace {

// Option names stand out in the skin's link colour (blue in the default look), so the reader
// finds them in the main window; the rest is in the window's text colour. %1 is that link
// colour, filled in whenever the palette changes.
const char* const kNotesHtml = QT_TRANSLATE_NOOP(
    "lw::NotesDialog",
    "<div style=\"font-family: Arial; font-size: 9pt\" align=\"left\">"
    "<p>We strongly suggest that you read the Listwright help documentation at least once. It is quite short "
    "but provides valuable information and tips on using the program. However, since many people do not like "
    "reading manuals, we would like to mention two key points that are sometimes not apparent to users.</p>"
    "<ul>"
    "<li>When you select <font color=\"%1\">List directories only (no files)</font>, the options in the "
    "<font color=\"%1\">File Information</font> box and the sorting options are ignored. This format lists "
    "the directories in alphabetical order with the total number and size of files included. If you want to sort "
    "the directories by size, export to a comma-delimited file then open this file in Excel or another spreadsheet "
    "and sort it there.<br></li>"
    "<li>The 2-column and 4-column formats are supported only when printing, not when exporting, and have "
    "limitations based on which items are selected in the <font color=\"%1\">File Information</font> box. "
    "These are explained in detail in the help.</li>"
    "</ul></div>");

} // namespace

NotesDialog::NotesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Important Notes on Usage of Listwright"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lblNotes"));
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // About as wide as the notes were set for; as tall as the text then needs.
    text_->setFixedWidth(std::max(510, text_->fontMetrics().averageCharWidth() * 85));
    fillText();
    layout->addWidget(text_);
    layout->addWidget(okButton(this), 0, Qt::AlignHCenter);
}

void NotesDialog::fillText()
{
    text_->setText(tr(kNotesHtml).arg(text_->palette().color(QPalette::Link).name()));
}

// A new skin brings a new link colour.
void NotesDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (text_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        fillText();
}

} // namespace lw
