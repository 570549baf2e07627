/*
 * Shows a fixed rich text in a small dialog with an OK button. The constructor does all the work;
 * the controls stand at absolute positions without a layout, which is why the size is fixed too.
 */
#include "ui/notes_dialog.h"

#include <QLabel>

#include "ui/placed_controls.h"

namespace lw {
namespace {

// Option names in blue, so the reader finds them in the main window.
const char* const kNotesHtml =
    "<div style=\"font-family: Arial; font-size: 9pt; color: #000000\" align=\"left\">"
    "<p>We strongly suggest that you read the Listwright help documentation at least once. It is quite short "
    "but provides valuable information and tips on using the program. However, since many people do not like "
    "reading manuals, we would like to mention two key points that are sometimes not apparent to users.</p>"
    "<ul>"
    "<li>When you select <font color=\"#0000FF\">List directories only (no files)</font>, the options in the "
    "<font color=\"#0000FF\">File Information</font> box and the sorting options are ignored. This format lists "
    "the directories in alphabetical order with the total number and size of files included. If you want to sort "
    "the directories by size, export to a comma-delimited file then open this file in Excel or another spreadsheet "
    "and sort it there.<br></li>"
    "<li>The 2-column and 4-column formats are supported only when printing, not when exporting, and have "
    "limitations based on which items are selected in the <font color=\"#0000FF\">File Information</font> box. "
    "These are explained in detail in the help.</li>"
    "</ul></div>";

} // namespace

// CustomizeWindowHint drops the default title bar hints, so just the title and the close button
// named here are asked for.
NotesDialog::NotesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The dialog deletes itself once closed, so it has to be created with new, and a caller must
    // not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Important Notes on Usage of Listwright"));
    setFixedSize(530, 265);

    auto* text = new QLabel(this);
    text->setTextFormat(Qt::RichText);
    text->setText(QString::fromLatin1(kNotesHtml));
    // Without wrapping, the long paragraphs would run past the label's right edge.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The text ends at 8 + 211 = 219, which leaves 9 pixels above the button at 228. A longer text
    // needs this height, the button's position and the dialog's height changed together.
    text->setGeometry(10, 8, 510, 211);

    okButton(this, 228, 228, 75, 27);
}

} // namespace lw
