#pragma once

#include <string>

namespace lw {

// Where the system keeps its choice of paper, in the order libpaper reads it: the PAPERSIZE
// variable, else the file that PAPERCONF names, else /etc/papersize.
struct PaperConfiguration {
    std::string papersizeVariable; // empty when unset
    std::string paperconfVariable; // empty when unset
    std::string systemFile = "/etc/papersize";

    static PaperConfiguration fromEnvironment();
};

// The paper the configuration names, in lower case ("a4", "letter"): the variable, or the
// first word of the file that is not in a comment. Empty when none is set.
std::string configuredPaperName(const PaperConfiguration& where);

// The paper of a locale's measurement system: "letter" where it measures in inches (as
// en_US does), "a4" where it is metric or the locale is not installed. An empty name is
// the process's locale as its environment sets it (LC_ALL, LC_MEASUREMENT, LANG).
std::string localePaperName(const std::string& localeName = {});

} // namespace lw
