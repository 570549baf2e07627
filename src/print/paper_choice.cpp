/*
 * Maps paper choices and paper names to Qt page sizes, and picks the system's paper from the
 * configuration first and the locale second.
 */
#include "print/paper_choice.h"

#include <string_view>

namespace lw {
namespace {

struct NamedPaper {
    std::string_view name;
    QPageSize::PageSizeId id;
};

// libpaper's names of the sheets a desktop printer takes.
constexpr NamedPaper kNamedPapers[] = {
    {"a3", QPageSize::A3},        {"a4", QPageSize::A4},         {"a5", QPageSize::A5},
    {"b4", QPageSize::B4},        {"b5", QPageSize::B5},         {"letter", QPageSize::Letter},
    {"legal", QPageSize::Legal},  {"executive", QPageSize::Executive}, {"ledger", QPageSize::Ledger},
    {"tabloid", QPageSize::Tabloid},
};

} // namespace

QPageSize pageSizeOf(PaperSize paper)
{
    switch (paper) {
    case PaperSize::A4:
        return QPageSize(QPageSize::A4);
    case PaperSize::Legal:
        return QPageSize(QPageSize::Legal);
    // Letter shares the return below, which also serves any value outside the listed ones.
    case PaperSize::Letter:
        break;
    }
    return QPageSize(QPageSize::Letter);
}

QPageSize pageSizeNamed(const std::string& name)
{
    for (const NamedPaper& paper : kNamedPapers) {
        // The match is exact and case-sensitive: "a4" is found, "A4" is not.
        if (paper.name == name)
            return QPageSize(paper.id);
    }
    return {};
}

QPageSize configuredOrLocalePaper(const PaperConfiguration& where, const std::string& localeName)
{
    const QPageSize configured = pageSizeNamed(configuredPaperName(where));
    // The result can still be invalid, when the locale's paper name is not in the table either, so
    // callers should check isValid().
    return configured.isValid() ? configured : pageSizeNamed(localePaperName(localeName));
}

} // namespace lw
