#pragma once

#include <QPainter>

#include "print/canvas.h"

namespace lw {

// Where painted pages go: a recorded document, a PDF file, a printer.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    virtual PageMetrics metrics() const = 0;
    // Starts the next page (the first one on the first call) and gives its painter.
    virtual QPainter& beginPage() = 0;
    // Ends the page begun last.
    virtual void endPage() = 0;
};

} // namespace lw
