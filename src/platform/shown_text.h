#pragma once

#include <QtGlobal> // QT_TRANSLATE_NOOP, which marks a text translated where it is shown
#include <initializer_list>
#include <string>

namespace lw {

// Messages that the layers below the window and the command line compose for the user (a
// settings file that cannot be read, an export or a library that failed) are written in
// English and put into the user's language here, through the translation the program chose
// as it started. The texts that files and scripts read never come through here.
using ShownTextTranslation = std::string (*)(const char* context, const char* text);

// Chosen once, before anything runs on another thread. Without one, the translations installed
// in the Qt application, if there is one, are used; else the English text stays.
void useShownTextTranslation(ShownTextTranslation translation);
// The one chosen, to hand on to a module that holds its own copy of this layer.
ShownTextTranslation shownTextTranslation();

// `text` of `context` in the user's language. lupdate finds the texts by this call's name.
std::string translate(const char* context, const char* text);

// `pattern` with its %1 to %9 replaced by `arguments`, in one pass: a "%2" inside a file
// name stays as it is.
std::string withArguments(const std::string& pattern, std::initializer_list<std::string> arguments);

} // namespace lw
