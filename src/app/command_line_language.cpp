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
    QString translated = QString::fromStdString(pattern);
    std::vector<QString> values;
    for (const std::string& argument : arguments)
        values.push_back(QString::fromStdString(argument));
    switch (values.size()) {
    case 0: break;
    case 1: translated = translated.arg(values[0]); break;
    case 2: translated = translated.arg(values[0], values[1]); break;
    case 3: translated = translated.arg(values[0], values[1], values[2]); break;
    default:
        for (const QString& value : values)
            translated = translated.arg(value);
    }
    return translated.toStdString();
}

} // namespace lw
