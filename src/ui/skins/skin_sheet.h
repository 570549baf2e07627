#pragma once

#include <QString>

namespace lw {

struct SkinScheme;

// The text of a skin file made from `scheme`: its palette in a leading comment, then the
// style sheet (empty for a scheme that only colours).
QString skinFileText(const SkinScheme& scheme);

// The style sheet `scheme` gives, whether or not the scheme asks for one.
QString skinStyleSheet(const SkinScheme& scheme);

} // namespace lw
