/*
 * Turns the command-line option table into the text of a bash script. One pass over the table
 * fills two strings: the flags offered for a word that begins with "-", and the case branches
 * chosen by the word before the cursor. Both are spliced into fixed script text whose helper
 * functions the branches call. Each branch returns, so the script gets to its flag and folder
 * completion only when the previous word takes no value.
 */
#include "app/bash_completion.h"

#include "app/command_line_options.h"

namespace lw {
namespace {

std::string words(std::span<const std::string_view> names)
{
    std::string text;
    for (const auto name : names)
        text.append(text.empty() ? "" : " ").append(name);
    return text;
}

// Joins both spellings into one case pattern, such as "--output|-o", so a single branch serves
// either.
std::string patternOf(const CommandLineOption& option)
{
    std::string pattern(option.flag);
    if (!option.alias.empty())
        pattern.append("|").append(option.alias);
    return pattern;
}

} // namespace

std::string bashCompletion()
{
    std::string flags;
    std::string cases;
    for (const CommandLineOption& option : commandLineOptions()) {
        if (!option.listed)
            continue;
        // Only the long flag is offered as a completion; an alias still works as the previous word
        // through patternOf.
        flags.append(flags.empty() ? "" : " ").append(option.flag);
        switch (option.valueKind) {
        // No branch is written, so the word after such an option is completed as a flag or a
        // folder.
        case ValueKind::None:
            break;
        case ValueKind::OneOf:
            cases += "        " + patternOf(option) + ")\n            COMPREPLY=($(compgen -W \"" + words(option.choices) +
                     "\" -- \"$cur\"))\n            return ;;\n";
            break;
        // With "size,da" typed, the prefix is "size," and the item "da", which completes to
        // "size,date".
        case ValueKind::ListOf:
            // Completes the item after the last comma and keeps what comes before it.
            cases += "        " + patternOf(option) + ")\n            _listwright_list \"" + words(option.choices) +
                     "\"\n            return ;;\n";
            break;
        case ValueKind::File:
            cases += "        " + patternOf(option) + ")\n            _listwright_paths -f\n            return ;;\n";
            break;
        // The branch returns with COMPREPLY still empty: free text and dates get no suggestions,
        // where falling through would offer folders.
        case ValueKind::Text:
        case ValueKind::Date:
            cases += "        " + patternOf(option) + ")\n            return ;;\n";
            break;
        }
    }
    // _listwright_paths splits compgen's output at newlines only, so a name with spaces stays one
    // suggestion.
    return "# bash completion for listwright                          -*- shell-script -*-\n"
           "# Made from the program's option table when it was built.\n\n"
           "_listwright_list()\n"
           "{\n"
           "    local prefix=\"\" item=\"$cur\"\n"
           "    if [[ $cur == *,* ]]; then\n"
           "        prefix=\"${cur%,*},\"\n"
           "        item=\"${cur##*,}\"\n"
           "    fi\n"
           "    COMPREPLY=($(compgen -P \"$prefix\" -W \"$1\" -- \"$item\"))\n"
           "    compopt -o nospace 2>/dev/null\n"
           "}\n\n"
           "# compgen itself, not the bash-completion package's helpers, so the script also works alone.\n"
           "_listwright_paths()\n"
           "{\n"
           "    compopt -o filenames 2>/dev/null\n"
           "    local IFS=$'\\n'\n"
           "    COMPREPLY=($(compgen \"$1\" -- \"$cur\"))\n"
           "}\n\n"
           "_listwright()\n"
           "{\n"
           "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
           "    COMPREPLY=()\n"
           "    case $prev in\n" +
           cases +
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"" + flags + "\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    _listwright_paths -d\n"
           "}\n\n"
           "complete -F _listwright listwright\n";
}

} // namespace lw
