/*
 * Passes each message through one atomically held function pointer, then fills in its values.
 * Because placeholders are numbered, a translation may put them in another order.
 */
#include "platform/shown_text.h"

#include <QCoreApplication>
#include <atomic>
#include <vector>

namespace lw {
namespace {

std::string applicationTranslation(const char* context, const char* text)
{
    if (QCoreApplication::instance() == nullptr)
        return text;
    return QCoreApplication::translate(context, text).toStdString();
}

std::atomic<ShownTextTranslation> chosenTranslation {applicationTranslation};

} // namespace

void useShownTextTranslation(ShownTextTranslation translation)
{
    // Null brings back the default, so the stored pointer can always be called.
    chosenTranslation.store(translation ? translation : applicationTranslation);
}

ShownTextTranslation shownTextTranslation()
{
    return chosenTranslation.load();
}

std::string translate(const char* context, const char* text)
{
    return chosenTranslation.load()(context, text);
}

std::string withArguments(const std::string& pattern, std::initializer_list<std::string> arguments)
{
    const std::vector<std::string> values(arguments);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t number = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
        // A number without an argument stays as written: "%1 %3" with the single value "a%2" gives
        // "a%2 %3". Only one digit is read, so "%10" is the first value followed by "0".
        if (pattern[i] == '%' && number >= 1 && number <= values.size()) {
            text += values[number - 1];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace lw
