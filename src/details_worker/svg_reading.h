#pragma once

#include <optional>

#include "details/media/picture_facts.h"

namespace lw {

// The size of an SVG drawing from its root element alone: width and height in pixels (CSS
// units at 96 px to the inch), else its viewBox; nothing is drawn, no entity beyond Qt's
// expansion limit is expanded and nothing outside the file is fetched. Nothing for a file
// whose first element is no SVG root, or whose size is neither stated nor a positive number.
std::optional<PictureFacts> readSvgFacts(int fileDescriptor);

} // namespace lw
