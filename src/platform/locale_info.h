#pragma once

#include <string>

namespace lw {

// Everything locale-dependent that listings use, read once from the system or built by a
// test. Patterns are in Qt's letter convention ("M/d/yy", "h:mm:ss AP"), as QLocale gives them.
struct LocaleInfo {
    std::string shortDatePattern = "M/d/yyyy";
    std::string longTimePattern = "h:mm:ss AP";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string thousandsSeparator = ",";
    std::string decimalSeparator = ".";
    // ICU locale name used for the locale-aware name and path order.
    std::string collationLocale = "en_US";

    static LocaleInfo fromSystem();
    // A locale by its name ("ar_EG"), as Qt knows it.
    static LocaleInfo named(const std::string& name);
};

} // namespace lw
