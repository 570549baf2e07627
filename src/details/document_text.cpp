#include "details/document_text.h"

namespace lw {

std::string documentLineText(const std::string& title, const std::string& subject, const std::string& author)
{
    const auto present = [](const std::string& text) { return text > std::string(" "); };
    std::string text;
    if (present(title))
        text = title + " - ";
    if (present(subject))
        text += subject + " - ";
    if (present(author))
        text += author;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "- ") == 0)
        text.erase(text.size() - 2);
    return text;
}

} // namespace lw
