/*
 * Records canvas calls page by page, and replays a recorded page on another canvas. Font changes
 * go both to the measuring font and into the page, so widths asked for during layout match the
 * style that the replay will draw with.
 */
#include "print/page_recorder.h"

namespace lw {

// A page does not restate the font in force from earlier pages, so pages must be replayed in order
// on one canvas.
void replayPage(const RecordedPage& page, Canvas& canvas)
{
    for (const CanvasCall& call : page) {
        switch (call.kind) {
        case CanvasCall::Kind::Font:
            canvas.setFont(call.text, call.x);
            break;
        case CanvasCall::Kind::Bold:
            canvas.setBold(call.bold);
            break;
        case CanvasCall::Kind::Text:
            canvas.drawText(call.x, call.y, call.text);
            break;
        case CanvasCall::Kind::Fill:
            canvas.fillRect(call.x, call.y, call.right, call.bottom, call.rgb);
            break;
        }
    }
    canvas.newPage();
}

PageRecorder::PageRecorder(const PageMetrics& metrics, PageDone pageDone) : metrics_(metrics), pageDone_(std::move(pageDone)) {}

void PageRecorder::setFont(const std::string& family, int pointSize)
{
    font_.set(family, pointSize, metrics_.dpiY);
    page_.push_back({CanvasCall::Kind::Font, pointSize, 0, 0, 0, 0, false, family});
}

void PageRecorder::setBold(bool bold)
{
    // A repeated style is left out of the page once a font is set.
    if (bold == font_.bold() && font_.isSet())
        return;
    font_.setBold(bold);
    page_.push_back({CanvasCall::Kind::Bold, 0, 0, 0, 0, 0, bold, {}});
}

void PageRecorder::drawText(int x, int y, const std::string& text)
{
    page_.push_back({CanvasCall::Kind::Text, x, y, 0, 0, 0, false, text});
    drawn_ = true;
}

void PageRecorder::fillRect(int left, int top, int right, int bottom, std::uint32_t rgb)
{
    page_.push_back({CanvasCall::Kind::Fill, left, top, right, bottom, rgb, false, {}});
    drawn_ = true;
}

void PageRecorder::newPage()
{
    // Font changes on a page with nothing drawn carry over to the next page, as they do
    // on a painted canvas.
    if (!drawn_)
        return;
    pageDone_(std::move(page_));
    // The receiver gets only an rvalue reference and may not have emptied the list, so it is
    // cleared before the next page.
    page_.clear();
    drawn_ = false;
}

} // namespace lw
