#include "app/command_line_language.h"

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/manual_lookup.h"
#include "app/translation_lookup.h"

namespace lw {
namespace {

const char* environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Made at the first message: the command line makes no application object, and a
// translator asked directly needs none.
const QTranslator* commandLineTranslator()
{
    static const std::unique_ptr<QTranslator> translator = []() -> std::unique_ptr<QTranslator> {
        const std::string language =
            messagesLanguage(environmentValue("LC_ALL"), environmentValue("LC_MESSAGES"), environmentValue("LANG"));
        if (language.empty())
            return nullptr;
        const auto folder = findTranslations(executableFolder());
        auto loaded = std::make_unique<QTranslator>();
        if (!folder || !loaded->load(QLocale(QString::fromStdString(language)), QStringLiteral("listwright"),
                                     QStringLiteral("_"), QString::fromStdString(*folder)))
            return nullptr;
        return loaded;
    }();
    return translator.get();
}

} // namespace

std::string messagesLanguage(const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* chosen = lcAll ? lcAll : lcMessages ? lcMessages : lang;
    if (chosen == nullptr)
        return {};
    // "de_DE.UTF-8@euro": the character set and modifier do not change the language.
    std::string language(chosen);
    language = language.substr(0, language.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX" || language == "en" || language.starts_with("en_"))
        return {};
    return language;
}

std::string translate(const char* context, const char* text)
{
    QString translated;
    if (const QTranslator* translator = commandLineTranslator())
        translated = translator->translate(context, text);
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}

std::string withArguments(const std::string& pattern, std::initializer_list<std::string> arguments)
{
    const std::vector<std::string> values(arguments);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t number = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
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
