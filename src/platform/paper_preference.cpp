#include "platform/paper_preference.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

#include "platform/regular_file.h"

namespace lw {
namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The first word of the file that is not in a comment ("#" to the line's end).
std::string firstWordOf(const std::string& path)
{
    const RegularFile file(path);
    if (!file.isOpen())
        return {};
    // A paper name is a word; the line it is on comes within the first few lines.
    std::string text(4096, '\0');
    text.resize(file.readAt(0, text.data(), text.size()));
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        line = line.substr(0, line.find('#'));
        const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
        const auto last = std::find_if(first, line.end(), isBlank);
        if (first != last)
            return std::string(first, last);
        at = end + 1;
    }
    return {};
}

} // namespace

PaperConfiguration PaperConfiguration::fromEnvironment()
{
    PaperConfiguration where;
    where.papersizeVariable = variable("PAPERSIZE");
    where.paperconfVariable = variable("PAPERCONF");
    return where;
}

std::string configuredPaperName(const PaperConfiguration& where)
{
    if (!where.papersizeVariable.empty())
        return lowerCase(where.papersizeVariable);
    return lowerCase(firstWordOf(where.paperconfVariable.empty() ? where.systemFile : where.paperconfVariable));
}

std::string localePaperName(const std::string& localeName)
{
    const locale_t locale = ::newlocale(LC_MEASUREMENT_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return "a4";
    // 1 is metric, 2 is the US customary system.
    const bool inches = ::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale)[0] == 2;
    ::freelocale(locale);
    return inches ? "letter" : "a4";
}

} // namespace lw
