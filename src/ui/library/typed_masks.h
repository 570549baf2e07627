#pragma once

#include <QString>
#include <string>

namespace lw {

// The masks a search box's text stands for. A typed part without wildcards finds every name
// that holds it, as a search box is expected to; parts with wildcards keep the listing's
// mask rules.
std::string masksFor(const QString& typed);

} // namespace lw
