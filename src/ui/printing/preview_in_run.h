#pragma once

#include <QPrinter>

#include "print/picture_document.h"

class QWidget;

namespace lw {

class RunHost;

// Shows the laid-out document in the preview window as the last part of a print run: thousands
// of pages take seconds to draw into the preview, so that is done with the run's progress and
// Cancel before the window opens. The preview's Print goes through the print dialog. Returns
// false, the status bar saying so, when the user cancelled before the window showed.
bool showPreviewInRun(const PictureDocument& document, QPrinter& printer, bool landscape, RunHost& host, QWidget* parent);

// The end of a print or preview run: `laidOut` false when the user cancelled while the pages
// were laid out, which the status bar says; otherwise the preview or the print dialog, then the
// status bar cleared.
void endPrintRun(bool laidOut, bool preview, const PictureDocument& document, QPrinter& printer, bool landscape, RunHost& host,
                 QWidget* parent);

} // namespace lw
