#pragma once

namespace lw {

// The sheets a PDF listing can be laid out on.
enum class PaperSize { Letter, A4, Legal };

} // namespace lw
