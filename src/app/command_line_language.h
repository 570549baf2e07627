#pragma once

#include <initializer_list>
#include <string>

namespace lw {

// The language the command line speaks, from the first of LC_ALL, LC_MESSAGES and LANG that
// is set ("de_DE", "pt_BR"), as gettext chooses it. Empty for English: unset, "C" or "POSIX".
std::string messagesLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// `text` of `context` in the user's language. The translation is loaded on the first call and
// only for another language than English, so a run in English costs no more than the look-up
// of the environment.
std::string translate(const char* context, const char* text);

// `pattern` with its %1 to %9 replaced by `arguments`, in one pass: a "%2" inside a file
// name stays as it is.
std::string withArguments(const std::string& pattern, std::initializer_list<std::string> arguments);

} // namespace lw
