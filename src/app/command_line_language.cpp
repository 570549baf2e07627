#include "app/command_line_language.h"

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <libintl.h>
#include <memory>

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

std::string commandLineTranslation(const char* context, const char* text)
{
    QString translated;
    if (const QTranslator* translator = commandLineTranslator())
        translated = translator->translate(context, text);
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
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

void useCommandLineLanguage()
{
    useShownTextTranslation(commandLineTranslation);
    // Only the messages' category: numbers, dates and sorting keep the C library's defaults
    // that the listings are written with. The codeset is named because LC_CTYPE stays "C".
    std::setlocale(LC_MESSAGES, "");
    ::bind_textdomain_codeset("libc", "UTF-8");
}

} // namespace lw
