/*
 * Looks the error up in a "C" locale made on first use and kept, or through strerror if newlocale
 * fails.
 */
#include "platform/written_error_text.h"

#include <clocale>
#include <cstring>
#include <locale.h>

namespace lw {

std::string writtenErrorText(int error)
{
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return english != static_cast<locale_t>(nullptr) ? ::strerror_l(error, english) : std::strerror(error);
}

} // namespace lw
