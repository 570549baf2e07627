#pragma once

#include <string>

#include "platform/shown_text.h"

namespace lw {

// The language the command line speaks, from the first of LC_ALL, LC_MESSAGES and LANG that
// is set ("de_DE", "pt_BR"), as gettext chooses it. Empty for English: unset, "C" or "POSIX".
std::string messagesLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// Makes the command line's translation the one every layer's messages take (lw::translate),
// and lets the C library name its errors (strerror) in the user's language too. The
// translation is loaded on the first message, and only for another language than English, so
// a run in English costs no more than the look-up of the environment.
void useCommandLineLanguage();

} // namespace lw
